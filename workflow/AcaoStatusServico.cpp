/*
 * Runs the status service and shows one message whatever happens: the service's own text, or the
 * caught exception's text after textoDoErro has shortened the known cases.
 */
#include "AcaoStatusServico.h"

#include "Exception.h"
#include "OperadorAcao.h"
#include "TFxNFe.h"
#include "TWebServices.h"
#include "TextosSefaz.h"

namespace {
QString textoDoErro(const QString &erro) {
    const auto contem = [&](const char *padrao) {
        return erro.contains(QString::fromUtf8(padrao), Qt::CaseInsensitive);
    };
    // The tests run in order and ignore case. The patterns hold accented letters, hence the
    // fromUtf8 above.
    if (contem("o conjunto de chaves não está definido") || contem("Certificado Série"))
        return QStringLiteral("Certificado não encontrado.");
    if (contem("Argument out of range"))
        return QStringLiteral("Verifique as configurações de certificado.");
    if (TextosSefaz::SefazInalcancavel(erro))
        return TextosSefaz::SefazInoperante();
    // A text that matches nothing is shown as it came.
    return erro;
}
} // namespace

void ConsultarStatusServico(TFxNFe &engine, OperadorAcao &operador) {
    QString texto;
    try {
        TNFeStatusServico &servico = engine.WebServices->StatusServico;
        servico.Executar();
        texto = servico.Msg;
    } catch (const Exception &e) {
        texto = textoDoErro(e.Message());
    } catch (const std::exception &e) {
        texto = textoDoErro(QString::fromUtf8(e.what()));
    }
    operador.Mensagem(texto, tmInformacao);
}
