/*
 * Each export hands Ds and Arquivo to its writer first and calls concluida last, so a writer that
 * throws skips the completion message.
 */
#include "ExportarArquivo.h"

#include "ExportacaoGrade.h"
#include "Mensagem.h"

namespace {
void concluida(const QString &Arquivo) {
    Mensagem(QStringLiteral("Exportação Concluída!\r\nArquivo gerado: ") + Arquivo, Informacao);
}
} // namespace

void ExportarPTexto(TDataSource *Ds, const QString &Arquivo) {
    EscreverExportacaoTexto(Ds, Arquivo);
    concluida(Arquivo);
}

void ExportarPExcel(TDataSource *Ds, const QString &Arquivo) {
    EscreverExportacaoXlsx(Ds, Arquivo);
    concluida(Arquivo);
}
