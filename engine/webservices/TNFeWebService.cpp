/*
 * Runs one SOAP exchange from the address lookup to the saved answer, leaving the service's own
 * parts to virtual methods. Executar clears the fields and sets the engine's status, then
 * ExecutarTroca does the work in a fixed order, because each step reads fields the earlier ones
 * filled: endpoint, data message, envelope, raw answer, extracted answer. The configuration, the
 * log and the file writing are reached through the engine that Dono returns. Failures from any of
 * these steps meet in the handlers of ExecutarTroca, which log and rethrow them or hand them to
 * the engine's GerarException.
 */
#include "TNFeWebService.h"

#include "EFxDFeTimeOut.h"
#include "EFxXmlException.h"
#include "EnvelopeSoap.h"
#include "FxValidador.h"
#include "LeituraResposta.h"
#include "RespostaSoap.h"
#include "ServicosDoDono.h"
#include "TConfiguracoesNFe.h"
#include "TDFeSSL.h"
#include "TFxXmlDocument.h"
#include "TNFe.h"
#include "TNotasFiscais.h"
#include "TServicosIni.h"
#include "TWebServices.h"
#include "TransporteSoap.h"

#include <QDeadlineTimer>
#include <QDir>

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QString NamespaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
} // namespace

TNFeWebService::StatusDuranteServico::StatusDuranteServico(ServicosDoDono &engine,
                                                           TStatusFxNFe status)
    : m_engine(engine) {
    m_engine.SetStatus(status);
}

TNFeWebService::StatusDuranteServico::~StatusDuranteServico() {
    m_engine.SetStatus(stIdle);
}

TNFeWebService::TNFeWebService(TWebServices &owner, TDescricaoServico descricao)
    : m_owner(owner), m_descricao(std::move(descricao)) {}

TNFeWebService::~TNFeWebService() = default;

ServicosDoDono &TNFeWebService::Dono() const {
    return m_owner.Dono();
}

QString TNFeWebService::VersaoServicoTexto() const {
    return QString::number(VersaoServico, 'f', 2);
}

void TNFeWebService::Clear() {
    cStat = 0;
    xMotivo.clear();
    Msg.clear();
    versao.clear();
    // Starts as the configured environment, so the log summary of an answer refused for its tpAmb
    // shows this one and not the refused value.
    tpAmb = Dono().ConfiguracoesNFe().WebServices.Ambiente;
    verAplic.clear();
    cUF = 0;
    DadosMsg.clear();
    Envelope.clear();
    RetornoWS.clear();
    RetWS.clear();
}

bool TNFeWebService::Executar() {
    Clear();
    Dono().GerarLog(QStringLiteral("Inicio ") + m_descricao.NomeClasse);
    // Lives until the return, so the status goes back to idle after the exchange even when
    // ExecutarTroca raises.
    StatusDuranteServico status(Dono(), m_descricao.Status);
    return ExecutarTroca();
}

QString TNFeWebService::AutoridadeContingencia(const QString &uf) const {
    switch (Dono().ConfiguracoesNFe().Geral.FormaEmissao) {
    case teSVCAN:
        return QStringLiteral("SVC-AN");
    case teSVCRS:
        return QStringLiteral("SVC-RS");
    default:
        return uf;
    }
}

void TNFeWebService::LocalDoPrimeiroDocumento(QString &modelo, QString &uf) const {
    const TNotasFiscais &notas = Dono().Documentos();
    // The caller's values stay as they were; if they are empty, definirServicoEURL raises on them.
    if (notas.Count() == 0)
        return;
    const TNFe &primeira = notas.Items(0).NFe;
    // Only model 65 selects the NFCe sections; any other number falls to NFe.
    modelo = primeira.Ide.modelo == 65 ? QStringLiteral("NFCe") : QStringLiteral("NFe");
    uf = AutoridadeContingencia(FxValidador::CodigoParaUF(primeira.Ide.cUF));
}

void TNFeWebService::DefinirLocal(QString &modelo, QString &uf, TFxTipoAmbiente &ambiente) {
    const TConfiguracoesNFe &conf = Dono().ConfiguracoesNFe();
    modelo = ConfiguracoesTypes::ModeloDFToPrefixo(conf.Geral.ModeloDF);
    uf = AutoridadeContingencia(conf.WebServices.UF());
    ambiente = conf.WebServices.Ambiente;
}

void TNFeWebService::definirServicoEURL() {
    QString modelo;
    QString uf;
    TFxTipoAmbiente ambiente = taHomologacao;
    DefinirLocal(modelo, uf, ambiente);
    if (modelo.trimmed().isEmpty())
        throw EFxDFeException(QStringLiteral("ModeloDFe não pode ser vazio"));
    if (uf.trimmed().isEmpty())
        throw EFxDFeException(QStringLiteral("UF não pode ser vazia"));

    ServicosDoDono &engine = Dono();
    const double desejada =
        ConfiguracoesTypes::VersaoDFToDouble(engine.ConfiguracoesNFe().Geral.VersaoDF);
    // For example NFe, SP and homologation give "NFe_SP_H"; under teSVCAN the default DefinirLocal
    // gives "NFe_SVC-AN_H" instead.
    const QString secao = modelo + QLatin1Char('_') + uf + QLatin1Char('_') +
                          (ambiente == taProducao ? QLatin1Char('P') : QLatin1Char('H'));
    const TEnderecoServico endereco =
        m_owner.Servicos().LerServico(secao, m_descricao.ChaveServico, desejada);
    URL = endereco.URL;
    // A table entry without a positive version falls back to the configured one. This value is
    // also the starting point of the schema lookup below.
    VersaoServico = endereco.Versao > 0 ? endereco.Versao : desejada;

    // The schema folder has the last word on the version, never raising it above what the table
    // offers. A folder without schemas leaves the table's version (the status service needs none).
    const QString pastaSchemas = engine.ConfiguracoesNFe().Arquivos.PathSchemas();
    if (!m_descricao.Schema.isEmpty() &&
        !QDir(pastaSchemas).entryList({QStringLiteral("*.xsd")}, QDir::Files).isEmpty()) {
        // Stays 0 unless the lookup reports a version, and 0 leaves VersaoServico alone.
        double doSchema = 0;
        engine.GerarNomeArqSchema(m_descricao.Schema, VersaoServico, &doSchema);
        if (doSchema > 0)
            VersaoServico = doSchema;
    }

    Servico = endereco.Servico;
    // The namespace must be settled before the action, whose default is built from it:
    // NFeStatusServico4 with nfeStatusServicoNF gives an action ending in
    // "/wsdl/NFeStatusServico4/nfeStatusServicoNF". Values from the table win over both defaults.
    if (Servico.isEmpty() && !m_descricao.ServicoPadrao.isEmpty())
        Servico = NamespaceNFe + QStringLiteral("/wsdl/") + m_descricao.ServicoPadrao;
    SoapAction = endereco.SoapAction;
    if (SoapAction.isEmpty() && !Servico.isEmpty() && !m_descricao.AcaoPadrao.isEmpty())
        SoapAction = Servico + QLatin1Char('/') + m_descricao.AcaoPadrao;

    // Checked after the defaults, so these errors mean that neither the table nor the description
    // supplied a value. The URL has no default and must come from the table.
    if (URL.isEmpty())
        throw EFxDFeException(QStringLiteral("URL não definida para: ") + m_descricao.NomeClasse);
    if (Servico.isEmpty())
        throw EFxDFeException(QStringLiteral("Servico não definido para: ") +
                              m_descricao.NomeClasse);
    if (SoapAction.isEmpty())
        throw EFxDFeException(QStringLiteral("SoapAction não definido para: ") +
                              m_descricao.NomeClasse);
}

void TNFeWebService::verificarValidadeCertificado() {
    ServicosDoDono &engine = Dono();
    const TDFeSSL &ssl = engine.DFeSSL();
    // Any one of the four sources counts as a configured certificate. With none, the check is
    // skipped and the exchange goes on.
    const bool configurado = !ssl.NumeroSerie().isEmpty() || !ssl.ArquivoPFX().isEmpty() ||
                             !ssl.DadosPFX().isEmpty() || !ssl.URLPFX().isEmpty();
    if (!configurado || !engine.ConfiguracoesNFe().Certificados.VerificarValidade)
        return;
    const TDateTime vencimento = engine.DFeSSL().CertDataVenc();
    if (vencimento < DateTimeUtil::now())
        throw EFxDFeException(
            QStringLiteral("Data de Validade do Certificado já expirou: ") +
            DateTimeUtil::toQDate(vencimento).toString(QStringLiteral("dd/MM/yyyy")));
}

namespace {
// An exchange file's name stays inside the save folder, whatever a value in it came from.
bool nomeSimples(const QString &prefixo) {
    // The tested name already carries its suffix: "123-ped-sta" passes, while "../123-ped-sta"
    // fails on both the slash and the leading dot.
    return !prefixo.isEmpty() && !prefixo.contains(QLatin1Char('/')) &&
           !prefixo.contains(QLatin1Char('\\')) && !prefixo.contains(QLatin1Char(':')) &&
           !prefixo.startsWith(QLatin1Char('.'));
}
} // namespace

void TNFeWebService::salvarEnvio() {
    ServicosDoDono &engine = Dono();
    const QString prefixo = PrefixoArquivo(false) + QLatin1Char('-') + m_descricao.SufixoEnvio;
    // Tested even when both save options are off, so a bad name stops the exchange before anything
    // is posted.
    if (!nomeSimples(prefixo))
        throw EFxDFeException(QStringLiteral("Nome de arquivo de troca inválido: ") + prefixo);
    if (engine.ConfiguracoesNFe().Geral.Salvar)
        engine.Gravar(prefixo + QStringLiteral(".xml"), DadosMsgParaArquivo());
    if (engine.ConfiguracoesNFe().WebServices.Salvar)
        engine.Gravar(prefixo + QStringLiteral("-soap.xml"), Envelope);
}

void TNFeWebService::salvarResposta() {
    ServicosDoDono &engine = Dono();
    const QString prefixo = PrefixoArquivo(true) + QLatin1Char('-') + SufixoResposta();
    if (!nomeSimples(prefixo)) {
        // Logged and not raised, unlike for the request: this also runs while a reading error is
        // being handled, and a new exception would replace that error.
        engine.GerarLog(QStringLiteral("ERRO: Nome de arquivo de troca inválido: ") + prefixo);
        return;
    }
    if (engine.ConfiguracoesNFe().Geral.Salvar && !RetWS.isEmpty())
        engine.Gravar(prefixo + QStringLiteral(".xml"), RetWS);
    if (engine.ConfiguracoesNFe().WebServices.Salvar && !RetornoWS.isEmpty())
        engine.Gravar(prefixo + QStringLiteral("-soap.xml"), RetornoWS);
}

QString TNFeWebService::GerarMsgLog() const {
    return m_descricao.NomeClasse + CRLF + QStringLiteral("Versão Layout: ") + versao + CRLF +
           QStringLiteral("Ambiente: ") + EnumToStr(tpAmb) + CRLF +
           QStringLiteral("Versão Aplicativo: ") + verAplic + CRLF + QStringLiteral("Status: ") +
           QString::number(cStat) + CRLF + QStringLiteral("Motivo: ") + xMotivo;
}

// Neither clears the fields nor sets the status, so a client that repeats the exchange must do
// both itself where it needs them.
bool TNFeWebService::ExecutarTroca() {
    ServicosDoDono &engine = Dono();
    try {
        // Comes first because the message may carry VersaoServico and the envelope needs Servico,
        // both resolved here.
        definirServicoEURL();
        DadosMsg = GerarDadosMsg();
        Envelope = EnvelopeSoap::Montar(DadosMsg, Servico, Compactado());
        // Saved before the certificate check and the post, so the request files exist even when
        // either of those fails.
        salvarEnvio();
        verificarValidadeCertificado();

        // "*" in the table: the service wants no action at all.
        const QString acao = SoapAction == QStringLiteral("*") ? QString() : AcaoEnvio();
        // A time-out of zero or less becomes 1 ms below; QDeadlineTimer would take -1 as never
        // expiring.
        const TWebServicesConfNFe &ws = engine.ConfiguracoesNFe().WebServices;
        // The time-out bounds the whole exchange, the reading of the answer included.
        const QDeadlineTimer prazo(qMax(1, ws.TimeOut()));
        RetornoWS = TransporteSoap(engine.DFeSSL(), ws.CaBundle, ws.TamanhoMaximoResposta)
                        .Enviar(Envelope, URL, acao);
        // Done before the deadline test, so a late answer is still left in RetornoWS and RetWS,
        // though it is neither read into the fields nor saved to files.
        extrairResposta();
        if (prazo.hasExpired())
            throw EFxDFeTimeOut(QStringLiteral("Connection Time Out"));

        // The summary and the answer files are kept even when the answer cannot be read.
        bool sucesso = false;
        try {
            sucesso = TratarResposta();
        } catch (...) {
            engine.GerarLog(GerarMsgLog());
            salvarResposta();
            // Goes on to the outer handlers, where an XML error becomes the service's standard
            // text and an EFxDFeException keeps its own.
            throw;
        }
        engine.GerarLog(GerarMsgLog());
        salvarResposta();
        return sucesso;
    } catch (const EFxXmlException &e) {
        // An answer that does not read as XML is the authority's fault, reported like any other
        // unexpected failure of the service.
        engine.GerarException(erroInesperado(), &e);
    } catch (const EFxDFeException &e) {
        // The exception already has a text for the operator, so it is logged and passed on
        // unchanged.
        engine.GerarLog(QStringLiteral("ERRO: ") + e.Message());
        throw;
    } catch (const std::exception &e) {
        engine.GerarException(erroInesperado(), &e);
    }
    // Reached only if GerarException returns; the exchange then counts as unsuccessful.
    return false;
}

void TNFeWebService::extrairResposta() {
    if (RetornoWS.isEmpty())
        throw EFxDFeException(QStringLiteral("Erro ao obter resposta do webservice."));
    try {
        // RetWS is assigned only when the extraction succeeds; a refused answer leaves its former
        // content, and the raw text remains in RetornoWS.
        RetWS = RespostaSoap::ExtrairVerificado(RetornoWS, Servico, m_descricao.ElementosResposta,
                                                m_descricao.ElementoRet);
    } catch (const ERespostaRecusada &e) {
        // The raw answer stays out of the text: it may be anything, of any size.
        throw ERespostaRecusada(QStringLiteral("Erro ao obter resposta do webservice.") + CRLF +
                                e.Message());
    }
}

TFxTipoAmbiente TNFeWebService::AmbienteEsperado() const {
    return Dono().ConfiguracoesNFe().WebServices.Ambiente;
}

void TNFeWebService::VerificarAmbiente(const QString &tpAmbResposta) const {
    const QString esperado = EnumToStr(AmbienteEsperado());
    // Compared as text before any conversion: with "2" expected, " 2 " passes, while "1" or an
    // empty text is refused.
    if (tpAmbResposta.trimmed() != esperado)
        Recusar(QStringLiteral("ambiente (tpAmb) \"") + tpAmbResposta.trimmed() +
                QStringLiteral("\" difere do solicitado (") + esperado + QStringLiteral(")"));
}

void TNFeWebService::Recusar(const QString &motivo) {
    throw ERespostaRecusada(QStringLiteral("Resposta do webservice recusada: ") + motivo);
}

QString TNFeWebService::erroInesperado() const {
    return QStringLiteral("WebService ") + m_descricao.NomeServico + QStringLiteral(":") + CRLF +
           QStringLiteral("- Inativo ou Inoperante tente novamente.");
}

TFxXmlNode TNFeWebService::LerCabecalhoResposta(TFxXmlDocument &doc) {
    using namespace LeituraResposta;
    doc.LoadFromXml(RetWS);
    const TFxXmlNode ret = doc.Root();
    versao = ret.Attribute(QStringLiteral("versao"));
    // Must precede the fields below: a refused answer sets versao only, and its cStat and xMotivo
    // never reach the caller as a result.
    VerificarAmbiente(Texto(ret, QStringLiteral("tpAmb")));
    tpAmb = StrToEnum<TFxTipoAmbiente>(Texto(ret, QStringLiteral("tpAmb")));
    verAplic = Texto(ret, QStringLiteral("verAplic"));
    cStat = Inteiro(ret, QStringLiteral("cStat"));
    xMotivo = Texto(ret, QStringLiteral("xMotivo"));
    return ret;
}
