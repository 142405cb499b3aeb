#include "TextosSefaz.h"

#include <QRegularExpression>

namespace TextosSefaz {
QString SefazInoperante() {
    return QStringLiteral("Servidor da Sefaz inativo ou inoperante, aguarde alguns segundos e "
                          "tente novamente. \r\n"
                          "Acesse site da sefaz para acompanhar status de operação e tente "
                          "novamente. \r\n"
                          "http://www.nfe.fazenda.gov.br/portal/disponibilidade.aspx)");
}

bool SefazInalcancavel(const QString &erro) {
    if (erro.contains(QStringLiteral("Time out"), Qt::CaseInsensitive))
        return true;
    // The transport's own failure lines: libcurl could not resolve the host (6) or connect (7).
    static const QRegularExpression semConexao(QStringLiteral("^Erro Interno: (6|7)\\r?$"),
                                               QRegularExpression::MultilineOption);
    return semConexao.match(erro).hasMatch();
}
} // namespace TextosSefaz
