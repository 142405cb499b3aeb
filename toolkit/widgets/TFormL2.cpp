/*
 * Shows a search list and, on a choice, copies the chosen row's leading fields into the parameters
 * of the query behind UnL2::DsL and re-opens that query. Showing the form replays the title click
 * of the process-wide search column; a choice ends it through accept and done. DsL has to lead to
 * a TFDQuery before a choice can take effect.
 */
#include "TFormL2.h"

#include "Eventos.h"

#include <QShowEvent>
#include <QTableView>

namespace UnL2 {
TFormL2 *FormL2 = nullptr;
int TipoCampo = 0;
TDataSource *DsL = nullptr;
} // namespace UnL2

TFormL2::TFormL2(QWidget *parent)
    : TFormListaBusca(QStringLiteral("FormL2"), QStringLiteral("Pesquisar"), QSize(734, 448),
                      parent) {}

int &TFormL2::tipoCampo() {
    return UnL2::TipoCampo;
}

QString TFormL2::direcaoTitulo(const QString &sql, int coluna) const {
    // The clicked column is compared with the search column of the previous click, since
    // DBGridBTitleClick stores the new one only after the rewrite.
    return DirecaoTituloL2(sql, coluna == Eventos::ColAntDBGridBL);
}

QColor TFormL2::corDaLinha(int linha) const {
    if (!usaDestaque || !QueryLoc.Active() || QueryLoc.IsEmpty())
        return {};
    TField *f = QueryLoc.FindField(campo);
    const QString valor = f ? f->textOf(QueryLoc.valueAt(linha, f->Index())) : QString();
    for (size_t i = 0; i < arrayCondicoes.size() && !arrayCondicoes[i].isEmpty(); ++i)
        if (arrayCondicoes[i] == valor)
            return arrayCores[i];
    // Black is a valid colour, so rows matching no condition still go through the delegate's
    // colouring; an invalid colour would leave them to the grid.
    return QColor(Qt::black);
}

void TFormL2::DBGridBDblClick() {
    if (!QueryLoc.Active() || QueryLoc.IsEmpty() || !UnL2::DsL || !UnL2::DsL->DataSet())
        return;
    auto *destino = dynamic_cast<TFDQuery *>(UnL2::DsL->DataSet());
    if (!destino)
        return;
    const bool ok = Executar([&] {
        destino->Close();
        // Pairs by position up to the shorter side: two parameters and a row of five fields take
        // fields 0 and 1.
        for (int i = 0; i < destino->ParamCount() && i < QueryLoc.FieldCount(); ++i)
            destino->Params(i).setValue(QueryLoc.Fields(i)->Value());
        destino->Open();
    });
    if (ok)
        accept();
}

void TFormL2::showEvent(QShowEvent *event) {
    TFormListaBusca::showEvent(event);
    if (event->spontaneous())
        return;
    RebuscarNaColunaAnterior(0);
    FlashCaption();
    if (!ConfigPV)
        return;
    struct Layout {
        Qt::Alignment alinhamento;
        int largura;
    };
    static const Layout colunas[] = {
        {Qt::AlignLeft, 37},    {Qt::AlignLeft, 24},     {Qt::AlignLeft, 232},
        {Qt::AlignLeft, 112},   {Qt::AlignLeft, 100},    {Qt::AlignRight, 105},
        {Qt::AlignHCenter, 62}, {Qt::AlignHCenter, 116}, {Qt::AlignLeft, 169},
        {Qt::AlignLeft, 22},
    };
    for (int i = 0; i < 10 && i < DBGridB->model()->columnCount(); ++i) {
        DBGridB->setColumnWidth(i, colunas[i].largura);
        setAlinhamentoColuna(i, colunas[i].alinhamento);
    }
}

void TFormL2::done(int resultado) {
    Decrescente = false;
    TFormListaBusca::done(resultado);
}
