/*
 * Turns the NF-e model into JSON by sending a visitor through the model's own Visit methods, which
 * hand over each field with its name. Filled values go into the visitor's object, while groups and
 * list items are walked by a visitor of their own whose object is then nested in the parent. A
 * flag raised along the way tells the parent whether a group is worth showing.
 */
#include "ModelJson.h"

#include "XmlDecimal.h"

#include <QJsonArray>
#include <type_traits>

namespace {
class JsonVisitor {
public:
    QJsonObject objeto;
    bool preenchido = false;

    void field(const char *nome, QString &v) {
        if (!v.isEmpty())
            put(nome, v);
    }
    void field(const char *nome, int &v) {
        if (v != 0)
            put(nome, v);
    }
    void field(const char *nome, double &v) {
        if (v != 0)
            put(nome, v);
    }
    void field(const char *nome, fixed4 &v) {
        if (v.count() != 0)
            put(nome, v.toDouble());
    }
    void field(const char *nome, decimal10 &v) {
        if (v.toDouble() != 0)
            put(nome, v.toDouble());
    }
    // An enum value with an empty code is left out altogether.
    template <typename E> std::enable_if_t<std::is_enum_v<E>> field(const char *nome, E &v) {
        const QString code = EnumToStr(v);
        if (code.isEmpty())
            return;
        // A first member is also what an untouched field holds: it shows, but does not make its
        // group count as filled on its own.
        objeto.insert(QLatin1String(nome), code);
        // A group holding nothing but first-member codes is thus dropped by its parent, while one
        // with any later member is kept.
        if (int(v) != 0)
            preenchido = true;
    }
    void date(const char *nome, TDateTime &v) {
        if (v != 0)
            put(nome,
                DateTimeUtil::toWallClock(v).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
    }
    template <class G> void group(const char *nome, G &g) {
        JsonVisitor sub;
        g.Visit(sub);
        if (sub.preenchido)
            put(nome, sub.objeto);
    }
    template <class L> void list(const char *nome, L &lista) {
        QJsonArray itens;
        for (auto &item : lista) {
            // Strings have no Visit, so the choice must be made at compile time; an ordinary if
            // would not compile for them.
            if constexpr (std::is_same_v<std::decay_t<decltype(item)>, QString>) {
                itens.append(item);
            } else {
                JsonVisitor sub;
                item.Visit(sub);
                // Items are added even when blank, which keeps array positions equal to those in
                // the model.
                itens.append(sub.objeto);
            }
        }
        if (!itens.isEmpty())
            put(nome, itens);
    }

private:
    // Inserting and raising the flag belong together: a value inserted without it could vanish
    // along with its group.
    void put(const char *nome, const QJsonValue &v) {
        objeto.insert(QLatin1String(nome), v);
        preenchido = true;
    }
};
} // namespace

namespace ModelJson {
// The parameter is not const because Visit passes fields by plain reference; this visitor only
// reads them.
QJsonObject toJson(TNFe &nfe) {
    JsonVisitor v;
    nfe.Visit(v);
    return v.objeto;
}
} // namespace ModelJson
