/*
 * A list dialog whose query carries the result: a choice leaves QueryLoc open on the chosen row,
 * and closing without one closes it, so the caller tests Active() after exec().
 */
#include "TFormL.h"

#include "Eventos.h"

#include <QShowEvent>
#include <QTableView>

namespace UnL {
TFormL *FormL = nullptr;
int TipoCampo = 0;
} // namespace UnL

TFormL::TFormL(QWidget *parent)
    : TFormListaBusca(QStringLiteral("FormL"), QStringLiteral("Buscar"), QSize(674, 449), parent) {}

int &TFormL::tipoCampo() {
    return UnL::TipoCampo;
}

QString TFormL::direcaoTitulo(const QString &sql, int coluna) const {
    return DirecaoTitulo(sql, coluna == ColAntDBGridBL);
}

QColor TFormL::corDaLinha(int linha) const {
    return corDeDestaqueDaLinha(linha, usaDestaque, campo, condicaoCampo, corDeDestaque);
}

void TFormL::TrocaTextoDaSQL(const QString &p_campo) {
    // The new text is built from the current SQL, so it must be complete before Clear empties it.
    const QString novo =
        ReescreverSqlLista(QueryLoc.SQL.Text(), p_campo, QString(), VarianteReescrita::Filtro);
    QueryLoc.SQL.Clear();
    QueryLoc.SQL.setText(novo);
}

void TFormL::DBGridBDblClick() {
    if (!QueryLoc.Active() || QueryLoc.IsEmpty())
        return;
    // Must be set before accept, which calls done, where an unset flag closes the query.
    Escolheu = true;
    accept();
}

void TFormL::showEvent(QShowEvent *event) {
    TFormListaBusca::showEvent(event);
    if (event->spontaneous() || !buscaNovamenteOnShow)
        return;
    RebuscarNaColunaAnterior(0);
}

void TFormL::done(int resultado) {
    if (!Escolheu)
        Executar([this] { QueryLoc.Close(); });
    Decrescente = false;
    TFormListaBusca::done(resultado);
}
