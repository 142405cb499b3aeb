/*
 * Ties each editor to one field in both directions through a Ligacao that the editor owns. Signals
 * from the data source lead to atualizar, which hands the field, or null when there is no row, to
 * the editor's Mostrar function. The editor's own change signal leads to gravar, which puts a
 * browsing dataset into edit mode and sets the field. Two guards keep the directions from feeding
 * each other: the Mostrar functions block the editor's signals, and m_gravando makes atualizar do
 * nothing during a write.
 */
#include "DBControles.h"

#include "EventosCampo.h"
#include "Exception.h"
#include "TDataSource.h"
#include "TField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <functional>

namespace {
// One editor's tie to its field. Lives as a child of the editor.
class Ligacao : public QObject {
public:
    using Mostrar = std::function<void(const TField *field)>;

    Ligacao(QWidget *editor, TDataSource &fonte, QString campo, Mostrar mostrar)
        : QObject(editor), m_fonte(&fonte), m_campo(std::move(campo)),
          m_mostrar(std::move(mostrar)) {
        // A null field stands for a change not tied to one field, so it refreshes too; a change of
        // some other field is ignored.
        connect(&fonte, &TDataSource::dataChanged, this, [this](TField *f) {
            if (!f || f == this->campo())
                atualizar();
        });
        for (auto sinal : {&TDataSource::dataSetChanged, &TDataSource::stateChanged})
            connect(&fonte, sinal, this, &Ligacao::atualizar);
        connect(&fonte, &TDataSource::scrolled, this, &Ligacao::atualizar);
        atualizar();
    }

    // Looked up on each call rather than cached, so a source that is gone, a dataset that was
    // swapped or closed, or an unknown field name all give null.
    TField *campo() const {
        TDataSet *d = m_fonte ? m_fonte->DataSet() : nullptr;
        return d && d->Active() ? d->FindField(m_campo) : nullptr;
    }

    // Writes valor into the field, entering edit mode; false when the field refused it.
    bool gravar(const QVariant &valor) {
        TField *f = campo();
        if (!f)
            return false;
        TDataSet *d = m_fonte->DataSet();
        // An empty dataset that is only browsing has no row to edit. One that is already in
        // another state, such as inserting its first row, goes on.
        if (d->IsEmpty() && d->State() == dsBrowse)
            return false;
        // Edit and setValue can make the source signal while the operator is typing. Without this
        // flag atualizar would rewrite the editor in the middle of the change.
        m_gravando = true;
        bool ok = true;
        try {
            if (d->State() == dsBrowse)
                d->Edit();
            f->setValue(valor);
        } catch (const Exception &) {
            ok = false;
        }
        m_gravando = false;
        return ok;
    }

    void atualizar() {
        if (m_gravando)
            return;
        const TField *f = campo();
        // An open but empty dataset still has its fields, so the row is tested as well; the editor
        // then shows blank.
        const bool comLinha = f && !m_fonte->DataSet()->IsEmpty();
        m_mostrar(comLinha ? f : nullptr);
    }

private:
    QPointer<TDataSource> m_fonte;
    QString m_campo;
    Mostrar m_mostrar;
    bool m_gravando = false;
};

// The number columns of the toolkit's classification (integer and numeric columns are among them).
bool numerico(const TField *f) {
    return f && IsNumberFieldType(f->DataType());
}

QString textoDe(const TField *f) {
    return f && !f->IsNull() ? f->AsString() : QString();
}

void marcarInvalido(QWidget *w, bool invalido) {
    w->setStyleSheet(invalido ? QStringLiteral("background-color: #ffd0d0;") : QString());
    w->setToolTip(invalido ? QStringLiteral("Valor inválido: digite um número.") : QString());
}
} // namespace

namespace DBControles {

void ligar(QLineEdit *edit, TDataSource &fonte, const QString &campo) {
    auto *l = new Ligacao(edit, fonte, campo, [edit](const TField *f) {
        const QSignalBlocker b(edit);
        edit->setText(textoDe(f));
        marcarInvalido(edit, false);
    });
    // textChanged, not textEdited: a value set by an assistive tool is the operator's too; the
    // link's own updates are made with the editor's signals blocked.
    QObject::connect(edit, &QLineEdit::textChanged, l, [l, edit](const QString &texto) {
        const TField *f = l->campo();
        QVariant valor = texto;
        if (numerico(f)) {
            // "1,5" reaches the field as "1.5". Blank text becomes a null value, so emptying the
            // editor empties the field instead of being refused as a number.
            QString t = texto.trimmed();
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            valor = t.isEmpty() ? QVariant() : QVariant(t);
        }
        marcarInvalido(edit, !l->gravar(valor) && numerico(f));
    });
}

void ligar(QPlainTextEdit *memo, TDataSource &fonte, const QString &campo) {
    auto *l = new Ligacao(memo, fonte, campo, [memo](const TField *f) {
        const QSignalBlocker b(memo);
        // setPlainText moves the cursor to the start and drops the undo history, so equal text is
        // left alone.
        if (memo->toPlainText() != textoDe(f))
            memo->setPlainText(textoDe(f));
    });
    QObject::connect(memo, &QPlainTextEdit::textChanged, l,
                     [l, memo] { l->gravar(memo->toPlainText()); });
}

void ligar(QComboBox *combo, TDataSource &fonte, const QString &campo) {
    auto *l = new Ligacao(combo, fonte, campo, [combo](const TField *f) {
        const QSignalBlocker b(combo);
        const QString valor = textoDe(f).trimmed();
        const int i = combo->findText(valor);
        // A stored value with no matching item goes into the edit text where the combo allows it.
        // Otherwise a blank value selects the blank item, and an unknown one selects nothing (-1).
        if (i >= 0)
            combo->setCurrentIndex(i);
        else if (combo->isEditable())
            combo->setEditText(valor);
        else
            combo->setCurrentIndex(valor.isEmpty() ? combo->findText(QString()) : -1);
    });
    QObject::connect(combo, &QComboBox::currentIndexChanged, l,
                     [l, combo](int) { l->gravar(combo->currentText()); });
}

void ligar(QCheckBox *caixa, TDataSource &fonte, const QString &campo, const QString &marcado,
           const QString &desmarcado) {
    auto *l = new Ligacao(caixa, fonte, campo, [caixa, marcado](const TField *f) {
        const QSignalBlocker b(caixa);
        caixa->setChecked(textoDe(f).trimmed() == marcado);
    });
    QObject::connect(caixa, &QCheckBox::toggled, l, [l, marcado, desmarcado](bool checked) {
        l->gravar(checked ? marcado : desmarcado);
    });
}

void ligar(const QList<QPair<QRadioButton *, QVariant>> &botoes, TDataSource &fonte,
           const QString &campo) {
    if (botoes.isEmpty())
        return;
    auto *l = new Ligacao(botoes.first().first, fonte, campo, [botoes](const TField *f) {
        const QString valor = textoDe(f).trimmed();
        for (const auto &[botao, valorBotao] : botoes) {
            const QSignalBlocker b(botao);
            // Qt ignores unchecking the checked button of an exclusive group, so exclusivity is
            // lifted for the change; otherwise a row without a matching value would keep the
            // previous row's button.
            botao->setAutoExclusive(false);
            botao->setChecked(f && !valor.isEmpty() && valorBotao.toString() == valor);
            botao->setAutoExclusive(true);
        }
    });
    for (const auto &[botao, valorBotao] : botoes)
        QObject::connect(botao, &QRadioButton::toggled, l, [l, v = valorBotao](bool marcado) {
            // One click toggles two buttons, the one going off and the one going on; only the
            // latter writes.
            if (marcado)
                l->gravar(v);
        });
}
} // namespace DBControles
