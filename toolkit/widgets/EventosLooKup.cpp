/*
 * Runs a list query in a modal form and copies the chosen row into code and description edits. A
 * click prepares the SQL with TextoDaLista, opens it in the form's QueryLoc, lays out the grid
 * with montarColunas and reads the query once exec returns. ListaAberta keeps BotaoAtivo and the
 * form reference set for that time. The event steps share NaoPassouOnEnter, ConteudoDBEditAntLook
 * and ConteudoEditDes: a choice in the single-row list raises the flag, and the next OnEnterLookUp
 * records code and descriptions and lowers it.
 */
#include "EventosLooKup.h"

#include "Eventos.h"
#include "EventosNumero.h"
#include "FocusColours.h"
#include "Mensagem.h"
#include "TFormL.h"
#include "TFormLAvanc.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

namespace EventosLooKup {
// Shared by all lookups: entry i belongs to EditDes[i] of the lookup that was recorded last, and
// recording another one overwrites it.
QStringList ConteudoEditDes;
} // namespace EventosLooKup

namespace {
constexpr int kPixelsPorCaractere = 7;
// A list form's grid is as wide as the form less its border and scroll bar.
constexpr int kFolgaGrade = 22;

// Clears BotaoAtivo and the form reference, and releases the form, on every way out.
template <typename Form> class ListaAberta {
public:
    ListaAberta(Form *&referencia) : m_referencia(referencia) {
        Eventos::BotaoAtivo = true;
        m_form = std::make_unique<Form>();
        m_referencia = m_form.get();
    }
    // The body runs before m_form is destroyed, so the reference is already null while the form
    // goes away.
    ~ListaAberta() {
        Eventos::BotaoAtivo = false;
        m_referencia = nullptr;
    }
    ListaAberta(const ListaAberta &) = delete;
    ListaAberta &operator=(const ListaAberta &) = delete;
    Form &operator*() { return *m_form; }
    Form *operator->() { return m_form.get(); }

private:
    Form *&m_referencia;
    std::unique_ptr<Form> m_form;
};

void focarSeVisivel(QLineEdit *edit) {
    if (edit && edit->isVisible())
        edit->setFocus(Qt::OtherFocusReason);
}

// The display width found through Ds wins: 10 characters give 70 pixels. Without one, a field size
// from 1 to 29 counts if regraDoTamanho is set (29 gives 203), and anything else takes the default
// of the field's type.
int larguraDaColuna(TDataSource *Ds, const TField &f, bool regraDoTamanho) {
    const int exibida = BuscaDisplayWidth(Ds, f.FieldName());
    if (exibida >= 1)
        return exibida * kPixelsPorCaractere;
    if (regraDoTamanho && f.Size() >= 1 && f.Size() <= 29)
        return f.Size() * kPixelsPorCaractere;
    return RetornaWidthDefault(f.DataType()) * kPixelsPorCaractere;
}

// One grid column per field; the last one takes what is left of the grid's width.
void montarColunas(TFormListaBusca &form, TDataSource *Ds, bool regraDoTamanho, int primeiro) {
    TFDQuery &q = form.QueryLoc;
    QList<int> larguras;
    int soma = 0;
    for (int i = 0; i < q.FieldCount(); ++i) {
        // Columns before primeiro are not data columns: they get a fixed width and, below, no
        // title.
        const int l = i < primeiro ? 20 : larguraDaColuna(Ds, *q.Fields(i), regraDoTamanho);
        larguras << l;
        soma += l;
    }
    const int util = form.width() - kFolgaGrade;
    // With a form 500 wide, 478 is usable; columns of 70 and 140 become 70 and 408. When the
    // columns already fill the width, the last one keeps its own.
    if (!larguras.isEmpty() && soma < util)
        larguras.last() = util - (soma - larguras.last());
    for (int i = 0; i < q.FieldCount(); ++i) {
        const QString nome = q.Fields(i)->FieldName();
        form.AdicionarColuna(nome, i < primeiro ? QString() : BuscaDisplayLabel(Ds, nome),
                             larguras[i]);
    }
}

// An index outside the row gives empty text, so a list with fewer columns than there are edits
// blanks the surplus edits instead of failing.
QString valorDoCampo(TDataSet &ds, int indice) {
    if (indice < 0 || indice >= ds.FieldCount())
        return {};
    return FormataValorEmString(ds.Fields(indice)->Value());
}
} // namespace

QString TextoDaLista(QString sql, bool limitar) {
    // The semicolon goes first so that the limit lands inside the statement: "select a from t;"
    // becomes "select a from t limit 50;".
    if (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    if (limitar && !sql.contains(QStringLiteral(" limit ")))
        sql += QStringLiteral(" limit 50;");
    return sql;
}

void ListagemVazia(const QList<QLineEdit *> &Codigo, const QList<QLineEdit *> &EditDes) {
    Mensagem(QStringLiteral("Listagem vazia!"), Informacao);
    for (QLineEdit *c : Codigo)
        if (c)
            c->clear();
    for (QLineEdit *d : EditDes)
        if (d)
            d->clear();
    // value(0) gives null for an empty list, which focarSeVisivel accepts.
    focarSeVisivel(Codigo.value(0));
}

void FocarProximoControle(QWidget *janela) {
    QWidget *atual = janela ? janela->window()->focusWidget() : nullptr;
    if (!atual)
        return;
    // The focus chain is a ring, so coming back to the starting widget ends the search; if nothing
    // qualifies, the focus stays where it is.
    for (QWidget *w = atual->nextInFocusChain(); w && w != atual; w = w->nextInFocusChain()) {
        if (w->window() == atual->window() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
            w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool OnClickDoBotaoLook(TDataSource *Ds, const QList<QLineEdit *> &Codigo,
                        const QList<QLineEdit *> &EditDes, const QString &TextoSqlL, bool Proximo,
                        bool DispEsqDir, bool limitar, const TLookupDestaque *destaque) {
    ListaAberta<TFormL> form(UnL::FormL);
    if (destaque) {
        form->campo = destaque->fCampo;
        form->condicaoCampo = destaque->fCondicaoCampo;
        form->corDeDestaque = destaque->fCorDeDestaque;
        form->usaDestaque = true;
    }
    TFDQuery &q = form->QueryLoc;
    q.Close();
    q.SQL.setText(TextoDaLista(TextoSqlL, limitar));
    // The list text must have a parameter; "%" matches any text in a like condition.
    q.Params(0).setValue(QStringLiteral("%"));
    sql_OpenQuery(q);
    if (q.IsEmpty()) {
        ListagemVazia(Codigo, EditDes);
        return false;
    }
    montarColunas(*form, Ds, true, 0);
    form->exec();
    // The form signals a choice by leaving its query open; a closed query means none was made, and
    // the edits stay untouched.
    if (!q.Active()) {
        focarSeVisivel(Codigo.value(0));
        return false;
    }
    // The codes as they were before the copy, needed to tell the caller whether the choice changed
    // anything.
    QStringList antes;
    for (QLineEdit *c : Codigo)
        antes << (c ? c->text() : QString());
    const int nCodigos = int(Codigo.size());
    const int nDes = int(EditDes.size());
    if (Codigo.value(0)) {
        for (int i = 0; i < nCodigos; ++i) {
            // With 5 fields, 2 codes and 1 description, the left mapping takes codes from 0 and 1
            // and the description from 2; the right mapping takes codes from 2 and 3 and the
            // description from 4.
            const int campo = DispEsqDir ? i : q.FieldCount() - nCodigos - 1 + i;
            if (Codigo[i])
                Codigo[i]->setText(valorDoCampo(q, campo));
        }
    }
    // Descriptions are written after the codes: where OnChangeLookUp is hooked to a code edit,
    // setting the code empties them, and the reverse order would lose the new texts.
    if (EditDes.value(0)) {
        for (int j = 0; j < nDes; ++j) {
            const int campo = DispEsqDir ? nCodigos + j : q.FieldCount() - nDes + j;
            if (EditDes[j])
                EditDes[j]->setText(valorDoCampo(q, campo));
        }
    }
    bool mudou = false;
    for (int i = 0; i < nCodigos; ++i)
        mudou |= Codigo[i] && Codigo[i]->text() != antes[i];
    // Raised before the focus moves, so that entering the next code field already records its
    // contents.
    Eventos::NaoPassouOnEnter = true;
    if (Proximo && Codigo.value(0))
        FocarProximoControle(Codigo[0]);
    return mudou;
}

bool OnClickDoBotaoLookAvancado(TDataSource *Ds, const QList<QLineEdit *> &Codigo,
                                const QList<QLineEdit *> &EditDes, const QString &TextoSqlL,
                                bool Proximo, bool DispEsqDir, bool limitar) {
    Q_UNUSED(DispEsqDir);
    ListaAberta<TFormLAvanc> form(UnLAvanc::FormLAvanc);
    TFDQuery &q = form->QueryLoc;
    const QString palavra = QStringLiteral("select");
    const qsizetype select = TextoSqlL.indexOf(palavra);
    // The text after "select " is kept and a blank check column is put in front: "select a, b from
    // t" becomes "select cast('' as varchar(1)) as check, a, b from t". Data columns therefore
    // start at 1.
    const QString resto = TextoSqlL.mid(qMax<qsizetype>(0, select) + palavra.size() + 1);
    q.Close();
    q.SQL.setText(
        TextoDaLista(QStringLiteral("select cast('' as varchar(1)) as check, ") + resto, limitar));
    q.Params(0).setValue(QStringLiteral("%"));
    q.Open();
    if (q.IsEmpty()) {
        ListagemVazia(Codigo, EditDes);
        return false;
    }
    montarColunas(*form, Ds, false, 1);
    form->exec();
    if (!q.Active()) {
        focarSeVisivel(Codigo.value(0));
        return false;
    }
    const int nCodigos = int(Codigo.size());
    q.DisableControls();
    // Leaves only the rows marked with X, so the loops below walk the chosen rows; controls are
    // disabled so the grid does not follow the cursor.
    q.setFilter(QStringLiteral(" check = 'X' "));
    q.setFiltered(true);
    QString lista;
    for (int i = 1; i <= nCodigos; ++i) {
        QStringList valores;
        for (q.First(); !q.Eof(); q.Next())
            valores << valorDoCampo(q, i);
        lista = valores.join(QLatin1Char(','));
    }
    // The comma tells several rows from one: with a single code edit, rows 12 and 15 give "12,15",
    // while row 12 alone gives "12" and fills the edits from its own columns.
    if (lista.contains(QLatin1Char(','))) {
        if (Codigo.value(0))
            Codigo[0]->setText(QStringLiteral("VÁRIOS"));
        if (EditDes.value(0))
            EditDes[0]->setText(lista);
    } else {
        q.First();
        if (Codigo.value(0))
            Codigo[0]->setText(valorDoCampo(q, 1));
        for (int j = 0; j < int(EditDes.size()); ++j)
            if (EditDes[j])
                EditDes[j]->setText(valorDoCampo(q, nCodigos + 1 + j));
    }
    if (Proximo && Codigo.value(0))
        FocarProximoControle(Codigo[0]);
    q.setFiltered(false);
    q.EnableControls();
    return true;
}

void OnKeyPressDoDBEditLook(QLineEdit *Sender, QChar &Key, QPushButton *bb) {
    if (Key != QLatin1Char(' '))
        return;
    Key = QChar(0);
    if (Sender && !Sender->isReadOnly() && bb)
        bb->click();
}

void OnChangeLookUp(QLineEdit *Sender, const QList<QLineEdit *> &EditDes) {
    Q_UNUSED(Sender);
    // The first description stands for the whole set: while it is empty, nothing is cleared.
    if (EditDes.isEmpty() || !EditDes[0] || EditDes[0]->text().isEmpty())
        return;
    for (QLineEdit *d : EditDes)
        if (d)
            d->clear();
}

void OnEnterLookUp(QLineEdit *Sender, const QList<QLineEdit *> &EditDes) {
    OnExitDoDBEdit(Sender);
    // The flag works once per request. Entering the field again without a new request keeps the
    // earlier record, so it still holds the contents from before any typing.
    if (!Eventos::NaoPassouOnEnter)
        return;
    Eventos::ConteudoDBEditAntLook = ValorSemZerosAEsq(Sender->text());
    if (!EditDes.isEmpty())
        TratarConteudodoEditDes(EditDes, Eventos::ConteudoDBEditAntLook.isEmpty()
                                             ? QLatin1Char('l')
                                             : QLatin1Char('r'));
    Eventos::NaoPassouOnEnter = false;
}

void TratarConteudodoEditDes(const QList<QLineEdit *> &EditDes, QChar acao) {
    using EventosLooKup::ConteudoEditDes;
    // With no recorded code there is nothing to put back, so even 'p' only forgets the texts and
    // leaves the edits alone.
    if (Eventos::ConteudoDBEditAntLook.isEmpty())
        acao = QLatin1Char('l');
    if (ConteudoEditDes.size() != EditDes.size())
        ConteudoEditDes.resize(EditDes.size());
    for (int i = 0; i < EditDes.size(); ++i) {
        if (acao == QLatin1Char('l'))
            ConteudoEditDes[i].clear();
        else if (acao == QLatin1Char('r'))
            ConteudoEditDes[i] = EditDes[i] ? EditDes[i]->text() : QString();
        else if (acao == QLatin1Char('p') && EditDes[i])
            EditDes[i]->setText(ConteudoEditDes[i]);
    }
    // Putting back uses up the record; a later 'p' needs a new 'r' first.
    if (acao == QLatin1Char('p'))
        ConteudoEditDes.clear();
}
