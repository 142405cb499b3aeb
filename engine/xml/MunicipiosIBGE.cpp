/*
 * Keeps one in-memory municipality list per folder and answers lookups from code to name and from
 * name plus state to code. Loading and lookup build their keys with the same function, so both
 * sides match under the same spelling rules.
 */
#include "MunicipiosIBGE.h"

#include "XmlTextFilter.h"

#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <map>

QString MunicipiosIBGE::chave(const QString &nome, const QString &uf) {
    // Names match without accents, case or extra blanks: the ERP's spelling varies.
    return XmlTextFilter::filtrar(nome, true, true, QStringLiteral(" ")).toUpper() + u'/' +
           uf.toUpper();
}

const MunicipiosIBGE &MunicipiosIBGE::Carregar(const QString &folder) {
    static QMutex mutex;
    // Map entries never move, so references already handed out stay valid when another folder is
    // loaded.
    static std::map<QString, MunicipiosIBGE> loaded;
    QMutexLocker lock(&mutex);
    auto found = loaded.find(folder);
    if (found != loaded.end())
        return found->second;
    // The entry is created before the file is opened, so a failed open is remembered as an empty
    // list and not retried.
    MunicipiosIBGE &list = loaded[folder];
    QFile file(folder + QStringLiteral("/FxIBGE.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return list;
    static const QRegularExpression separators(QStringLiteral("[;|\\t]"));
    while (!file.atEnd()) {
        const QStringList parts = QString::fromUtf8(file.readLine()).trimmed().split(separators);
        int codigo = 0;
        QString uf;
        QString nome;
        // Each part is recognised by its shape, not its position: "3550308;São Paulo;SP" gives the
        // code 3550308, then the name, then the state SP.
        for (const QString &raw : parts) {
            const QString part = raw.trimmed();
            bool ok = false;
            const int n = part.toInt(&ok);
            if (ok && part.size() == 7)
                codigo = n;
            else if (part.size() == 2 && part.at(0).isLetter() && part.at(1).isLetter())
                uf = part.toUpper();
            else if (!part.isEmpty())
                nome = part;
        }
        if (codigo == 0 || uf.isEmpty() || nome.isEmpty())
            continue;
        list.m_codigos.insert(chave(nome, uf), codigo);
        list.m_nomes.insert(codigo, nome);
    }
    return list;
}

int MunicipiosIBGE::Codigo(const QString &nome, const QString &uf) const {
    return m_codigos.value(chave(nome, uf), 0);
}

QString MunicipiosIBGE::Nome(int codigo) const {
    return m_nomes.value(codigo);
}
