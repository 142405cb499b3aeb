/*
 * Lets the user mark rows of a search list with an X and leave with the marked set. Marks are
 * ordinary edits of the field check, posted by marcar, which works on the query's current row.
 * Escolher sees to it that at least one row is marked, raises UnLAvanc::Escolheu and accepts; done
 * reads that flag to decide whether QueryLoc stays open for the caller.
 */
#include "TFormLAvanc.h"

#include "Eventos.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QTableView>

namespace UnLAvanc {
TFormLAvanc *FormLAvanc = nullptr;
int TipoCampo = 0;
bool Escolheu = false;
} // namespace UnLAvanc

namespace {
const QString kMarca = QStringLiteral("X");
const QString kFiltroMarcadas = QStringLiteral(" check = 'X' ");
} // namespace

TFormLAvanc::TFormLAvanc(QWidget *parent)
    : TFormListaBusca(QStringLiteral("FormLAvanc"), QStringLiteral("Busca"), QSize(734, 448),
                      parent) {
    UnLAvanc::Escolheu = false;
    // Marks are kept in the form's rows only: nothing is ever written.
    QueryLoc.setCachedUpdates(true);
    QueryLoc.OnUpdateRecord = [](TRecordChange &) {};
    QFont fonte = DBGridB->horizontalHeader()->font();
    fonte.setBold(true);
    DBGridB->horizontalHeader()->setFont(fonte);
    DBGridB->horizontalHeader()->setSectionsClickable(false);
}

int &TFormLAvanc::tipoCampo() {
    return UnLAvanc::TipoCampo;
}

QString TFormLAvanc::direcaoTitulo(const QString &sql, int coluna) const {
    return DirecaoTitulo(sql, coluna == Eventos::ColAntDBGridBL);
}

QColor TFormLAvanc::corDaLinha(int linha) const {
    return corDeDestaqueDaLinha(linha, usaDestaque, campo, condicaoCampo, corDeDestaque);
}

void TFormLAvanc::marcar(const QString &valor) {
    TField *check = QueryLoc.FieldByName(QStringLiteral("check"));
    check->setReadOnly(false);
    QueryLoc.Edit();
    check->setAsString(valor);
    QueryLoc.Post();
}

bool TFormLAvanc::tituloTratado(int coluna) {
    TField *f = CampoDaColuna(coluna);
    if (!f || f->Index() != 0)
        return false;
    // The title doubles as the state of the whole column: an X there turns to empty and clears the
    // rows, while any other title turns to X and marks them.
    const QString titulo = TituloColuna(coluna) == kMarca ? QString() : kMarca;
    setTituloColuna(coluna, titulo);
    Executar([&] {
        QueryLoc.DisableControls();
        QueryLoc.First();
        while (!QueryLoc.Eof()) {
            marcar(titulo);
            QueryLoc.Next();
        }
        QueryLoc.First();
        QueryLoc.EnableControls();
    });
    return true;
}

bool TFormLAvanc::teclaTratada(QChar tecla) {
    if (tecla == QLatin1Char(' ') && ColunaSelecionada() == 0) {
        DBGridBDblClick();
        return true;
    }
    // Enter is taken here because the base class would pass it to DBGridBDblClick, which in this
    // form only toggles a mark.
    if (tecla == QChar(13)) {
        Escolher();
        return true;
    }
    return false;
}

void TFormLAvanc::DBGridBDblClick() {
    if (!QueryLoc.Active() || QueryLoc.IsEmpty())
        return;
    Executar([this] {
        const bool marcada = QueryLoc.FieldByName(QStringLiteral("check"))->AsString() == kMarca;
        marcar(marcada ? QString() : kMarca);
    });
}

void TFormLAvanc::Escolher() {
    if (!QueryLoc.Active() || QueryLoc.IsEmpty())
        return;
    const bool ok = Executar([this] {
        // The bookmark is taken before filtering, which can move the current row. With 3 of 40
        // rows marked the filter leaves 3 and nothing more happens; with none marked it leaves 0,
        // so the filter is lifted, the bookmarked row gets the X and filtering again leaves 1.
        const TBookmark atual = QueryLoc.GetBookmark();
        QueryLoc.setFilter(kFiltroMarcadas);
        QueryLoc.setFiltered(true);
        if (QueryLoc.IsEmpty()) {
            QueryLoc.setFiltered(false);
            QueryLoc.GotoBookmark(atual);
            marcar(kMarca);
            QueryLoc.setFiltered(true);
        }
    });
    if (!ok)
        return;
    // Set before accept, because accept runs done, and done closes QueryLoc while the flag is
    // false.
    UnLAvanc::Escolheu = true;
    accept();
    QueryLoc.setFiltered(false);
}

void TFormLAvanc::showEvent(QShowEvent *event) {
    TFormListaBusca::showEvent(event);
    if (event->spontaneous())
        return;
    // The mark column is never the searched one.
    RebuscarNaColunaAnterior(1);
    SelecionarColuna(0);
}

void TFormLAvanc::done(int resultado) {
    if (!UnLAvanc::Escolheu)
        Executar([this] { QueryLoc.Close(); });
    Decrescente = false;
    TFormListaBusca::done(resultado);
}
