/*
 * Asks the authority to void a range of invoice numbers and keeps the proof. Executar checks the
 * ranges of the inputs and hands over to the base class, for which the overrides here supply the
 * destination, the signed request and the reading of the answer. GerarDadosMsg leaves ID and
 * m_inutAssinado behind, and gerarProcInutNFe later needs both, together with RetWS, to build the
 * processed document. The inputs must therefore stay unchanged until the answer has been handled,
 * as conferirFaixa compares it with them.
 */
#include "TNFeInutilizacao.h"

#include "FxDFeException.h"
#include "FxValidador.h"
#include "ServicosDoDono.h"
#include "TConfiguracoesNFe.h"
#include "TDFeSSL.h"
#include "TWebServices.h"
#include "TinutNFe.h"
#include "XmlDeclaration.h"

namespace {
const QString CRLF = QStringLiteral("\r\n");

TDescricaoServico descricao() {
    TDescricaoServico d;
    d.NomeClasse = QStringLiteral("TNFeInutilizacao");
    d.Status = stNFeInutilizacao;
    d.ChaveServico = QStringLiteral("NfeInutilizacao");
    d.ServicoPadrao = QStringLiteral("NFeInutilizacao4");
    d.AcaoPadrao = QStringLiteral("nfeInutilizacaoNF");
    d.ElementosResposta = {QStringLiteral("nfeInutilizacaoNF2Result"),
                           QStringLiteral("nfeInutilizacaoNFResult"),
                           QStringLiteral("nfeResultMsg")};
    d.ElementoRet = QStringLiteral("retInutNFe");
    d.SufixoEnvio = QStringLiteral("ped-inu");
    d.SufixoResposta = QStringLiteral("inu");
    d.Schema = QStringLiteral("inutNFe");
    d.NomeServico = QStringLiteral("Inutilização de numeração");
    return d;
}
} // namespace

TNFeInutilizacao::TNFeInutilizacao(TWebServices &owner) : TNFeWebService(owner, descricao()) {}

// Clears results only. CNPJ, model, series, year, numbers and justification are inputs and survive
// for the next call.
void TNFeInutilizacao::Clear() {
    TNFeWebService::Clear();
    ID.clear();
    dhRecbto = 0;
    Protocolo.clear();
    XML_ProcInutNFe.clear();
    NomeArquivo.clear();
    RetInutNFe = TRetInutNFe();
    m_inutAssinado.clear();
}

bool TNFeInutilizacao::Executar() {
    // What the authority would refuse is refused here, before anything is signed or sent.
    auto recusar = [](const QString &motivo) {
        // Throws, so the first failed check ends Executar and the later ones are not reached.
        throw EFxNFeException(QStringLiteral("Inutilização recusada: ") + motivo);
    };
    // Keeping to one century also lets the two-digit year of the answer identify the year asked
    // without doubt.
    if (Ano < 2000 || Ano > 2099)
        recusar(QStringLiteral("ano ") + QString::number(Ano) +
                QStringLiteral(" fora de 2000 a 2099."));
    if (Serie < 0 || Serie > 999)
        recusar(QStringLiteral("série ") + QString::number(Serie) +
                QStringLiteral(" fora de 0 a 999."));
    // The lower bound of 1 also catches numbers never set, since both fields start at 0.
    for (const int numero : {NumeroInicial, NumeroFinal})
        if (numero < 1 || numero > 999999999)
            recusar(QStringLiteral("número ") + QString::number(numero) +
                    QStringLiteral(" fora de 1 a 999999999."));
    // Equal ends are allowed: 7 to 7 voids the single number 7.
    if (NumeroInicial > NumeroFinal)
        recusar(QStringLiteral("número inicial ") + QString::number(NumeroInicial) +
                QStringLiteral(" maior que o final ") + QString::number(NumeroFinal) +
                QLatin1Char('.'));
    return TNFeWebService::Executar();
}

void TNFeInutilizacao::DefinirLocal(QString &modelo, QString &uf, TFxTipoAmbiente &ambiente) {
    // The range belongs to the configured state and the given model; contingency authorities do
    // not void numbers.
    const TWebServicesConfNFe &ws = Dono().ConfiguracoesNFe().WebServices;
    // The base class's choice is not called at all; the model comes from the Modelo input and not
    // from a loaded document.
    if (Modelo == 55)
        modelo = QStringLiteral("NFe");
    else if (Modelo == 65)
        modelo = QStringLiteral("NFCe");
    else
        throw EFxNFeException(QStringLiteral("Modelo Inválido: ") + QString::number(Modelo));
    uf = ws.UF();
    ambiente = ws.Ambiente;
}

// Fills the request from configuration and inputs, signs its infInut element and returns the
// signed XML.
QByteArray TNFeInutilizacao::GerarDadosMsg() {
    const TWebServicesConfNFe &ws = Dono().ConfiguracoesNFe().WebServices;
    TinutNFe inut;
    inut.tpAmb = ws.Ambiente;
    inut.cUF = ws.UFCodigo();
    inut.ano = Ano;
    inut.CNPJ = FxValidador::ApenasNumeros(CNPJ);
    inut.modelo = Modelo;
    inut.serie = Serie;
    inut.nNFIni = NumeroInicial;
    inut.nNFFin = NumeroFinal;
    inut.xJust = Justificativa;
    inut.Versao = VersaoServicoTexto();

    QByteArray assinado;
    // Any standard exception raised while generating or signing becomes one EFxNFeException with a
    // fixed opening, so callers meet a single type.
    try {
        assinado = Dono().DFeSSL().Assinar(inut.GerarXML(), QStringLiteral("inutNFe"),
                                           QStringLiteral("infInut"));
    } catch (const std::exception &e) {
        // The library's own exceptions give their text as a QString; for others the bytes of
        // what() are decoded with the local encoding.
        const auto *ex = dynamic_cast<const Exception *>(&e);
        throw EFxNFeException(QStringLiteral("Falha ao assinar Inutilização Nota Fiscal "
                                             "Eletrônica ") +
                              CRLF + (ex ? ex->Message() : QString::fromLocal8Bit(e.what())));
    }
    // Set only after signing succeeded. The file prefix and the name of the processed document are
    // both taken from it.
    ID = inut.ID();
    // The declaration has to go because this text is later placed inside another document, and XML
    // allows a declaration only at the very start.
    m_inutAssinado = XmlDeclaration::remove(assinado).trimmed();
    return assinado;
}

// Environment and range are checked before any result is copied, so a refused answer leaves cStat,
// Protocolo and the other fields as they were, though RetInutNFe already holds what was read.
bool TNFeInutilizacao::TratarResposta() {
    RetInutNFe.LerXml(RetWS);
    VerificarAmbiente(RetInutNFe.tpAmbTexto);
    conferirFaixa();
    versao = RetInutNFe.versao;
    tpAmb = RetInutNFe.tpAmb;
    verAplic = RetInutNFe.verAplic;
    cStat = RetInutNFe.cStat;
    xMotivo = RetInutNFe.xMotivo;
    cUF = RetInutNFe.cUF;
    dhRecbto = RetInutNFe.dhRecbto;
    Protocolo = RetInutNFe.nProt;
    Msg = xMotivo;
    // 563: the range was voided before; the processed voiding of this request still documents it.
    if (cStat == 102 || cStat == 563)
        gerarProcInutNFe();
    // For 563 the document above is built, yet the call still returns false, so callers must look
    // at cStat to tell it from a plain refusal.
    return cStat == 102;
}

void TNFeInutilizacao::conferirFaixa() const {
    // Only an answer that voids (or voided) a range records anything; it must be the range asked.
    if (RetInutNFe.cStat != 102 && RetInutNFe.cStat != 563)
        return;
    const TRetInutNFe &r = RetInutNFe;
    const QString pedido = FxValidador::ApenasNumeros(CNPJ);
    // The answer carries a two-digit year, so 2024 is compared as 24. Both CNPJ values are
    // compared by digits, which makes punctuation in the input harmless.
    const bool mesma = FxValidador::ApenasNumeros(r.CNPJ) == pedido && r.ano == Ano % 100 &&
                       r.Modelo == Modelo && r.Serie == Serie && r.nNFIni == NumeroInicial &&
                       r.nNFFin == NumeroFinal;
    if (!mesma)
        Recusar(QStringLiteral("faixa respondida (CNPJ ") + r.CNPJ + QStringLiteral(", ano ") +
                QString::number(r.ano) + QStringLiteral(", modelo ") + QString::number(r.Modelo) +
                QStringLiteral(", série ") + QString::number(r.Serie) + QStringLiteral(", ") +
                QString::number(r.nNFIni) + QStringLiteral(" a ") + QString::number(r.nNFFin) +
                QStringLiteral(") difere da solicitada"));
}

// Wraps the signed request and the answer in one ProcInutNFe element. Needs ID and m_inutAssinado
// from GerarDadosMsg of the same request.
void TNFeInutilizacao::gerarProcInutNFe() {
    ServicosDoDono &engine = Dono();
    const QByteArray v = VersaoServicoTexto().toUtf8();
    // The parts are joined as bytes and not parsed and written again, since a change in the signed
    // content would invalidate its signature.
    XML_ProcInutNFe = QByteArray(XmlDeclaration::Utf8) + "<ProcInutNFe versao=\"" + v +
                      "\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + m_inutAssinado +
                      XmlDeclaration::remove(RetWS).trimmed() + "</ProcInutNFe>";
    TArquivosConfNFe &arquivos = engine.ConfiguracoesNFe().Arquivos;
    const QString pasta =
        arquivos.GetPathInu(FxValidador::ApenasNumeros(CNPJ), QString(), 0, Modelo);
    // The name is set even when saving is off, so a filled NomeArquivo does not prove that the
    // file exists.
    NomeArquivo = pasta + QLatin1Char('/') + FxValidador::ApenasNumeros(ID) +
                  QStringLiteral("-procInutNFe.xml");
    if (arquivos.Salvar)
        engine.Gravar(NomeArquivo, XML_ProcInutNFe);
}

// Uses the digits of ID, so it is empty until GerarDadosMsg has signed a request.
QString TNFeInutilizacao::PrefixoArquivo(bool) {
    return FxValidador::ApenasNumeros(ID);
}

QString TNFeInutilizacao::GerarMsgLog() const {
    return TNFeWebService::GerarMsgLog() + CRLF + QStringLiteral("Protocolo: ") + Protocolo;
}
