/*
 * Sends the loaded documents as one enviNFe batch and reads the answer, which is either a receipt
 * to poll later or the protocol itself. Executar applies the batch limits before the base class
 * sends; GerarDadosMsg builds the message and keeps an uncompressed copy for the file.
 * TratarResposta decides through m_respostaSincrona whether the answer counts as synchronous, and
 * the name of the response file follows from that flag and Recibo. A protocol reaches a document
 * only after Conferir has accepted it.
 */
#include "TNFeAutorizacao.h"

#include "FxDFeException.h"
#include "Gzip.h"
#include "LeituraResposta.h"
#include "ProtocoloDocumento.h"
#include "RespostaSoap.h"
#include "ServicosDoDono.h"
#include "TConfiguracoesNFe.h"
#include "TFxXmlDocument.h"
#include "TNFe.h"
#include "TNotasFiscais.h"
#include "XmlDeclaration.h"

#include <QRegularExpression>

namespace {
const QString CRLF = QStringLiteral("\r\n");
// The authorities refuse data messages above 500 KB.
constexpr int TamanhoMaximo = 512000;

TDescricaoServico descricao() {
    TDescricaoServico d;
    d.NomeClasse = QStringLiteral("TNFeAutorizacao");
    d.Status = stNFeRecepcao;
    d.ChaveServico = QStringLiteral("NfeAutorizacao");
    d.ServicoPadrao = QStringLiteral("NFeAutorizacao4");
    d.AcaoPadrao = QStringLiteral("nfeAutorizacaoLote");
    d.ElementosResposta = {QStringLiteral("nfeAutorizacaoLoteResult"),
                           QStringLiteral("nfeAutorizacaoResult"),
                           QStringLiteral("nfeAutorizacaoLoteZipResult"),
                           QStringLiteral("nfeResultMsg"),
                           QStringLiteral("nfeResultMsgZip"),
                           QStringLiteral("nfeRecepcaoLote2Result")};
    d.ElementoRet = QStringLiteral("retEnviNFe");
    d.SufixoEnvio = QStringLiteral("env-lot");
    d.SufixoResposta = QStringLiteral("rec");
    d.Schema = QStringLiteral("enviNFe");
    d.NomeServico = QStringLiteral("Envio de Lote");
    return d;
}
} // namespace

TNFeAutorizacao::TNFeAutorizacao(TWebServices &owner) : TNFeWebService(owner, descricao()) {}

// Resets what an answer fills in. The inputs Lote, Sincrono and Zipado keep their values, so they
// survive a Clear before sending.
void TNFeAutorizacao::Clear() {
    TNFeWebService::Clear();
    Recibo.clear();
    Protocolo.clear();
    dhRecbto = 0;
    TMed = 0;
    ProtNFe = TProtocoloNFe();
    m_dadosXml.clear();
    m_respostaSincrona = false;
}

// The first document decides for the whole batch; the configured model counts only while no
// document is loaded.
bool TNFeAutorizacao::modeloNFCe() const {
    const TNotasFiscais &notas = Dono().Documentos();
    if (notas.Count() > 0)
        return notas.Items(0).NFe.Ide.modelo == 65;
    return Dono().ConfiguracoesNFe().Geral.ModeloDF == moNFCe;
}

bool TNFeAutorizacao::Executar() {
    ServicosDoDono &engine = Dono();
    const TNotasFiscais &notas = engine.Documentos();
    const int quantidade = notas.Count();
    if (quantidade <= 0) {
        // Each refusal in this method is followed by return false, so nothing is sent even if
        // GerarException returns instead of throwing.
        engine.GerarException(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
        return false;
    }
    if (modeloNFCe()) {
        // An NFC-e is answered at once: one document, never a receipt.
        Sincrono = true;
        if (quantidade > 1) {
            engine.GerarException(QStringLiteral("ERRO: Conjunto de NFC-e transmitidas (máximo "
                                                 "de 1 NFC-e) excedido. Quantidade atual: ") +
                                  QString::number(quantidade));
            return false;
        }
    } else if (quantidade > 50) {
        engine.GerarException(QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 "
                                             "NF-e) excedido. Quantidade atual: ") +
                              QString::number(quantidade));
        return false;
    }
    const TFxTipoAmbiente ambiente = engine.ConfiguracoesNFe().WebServices.Ambiente;
    // One document of the other environment stops the whole batch, because the batch goes to a
    // single address.
    for (int i = 0; i < quantidade; ++i)
        if (notas.Items(i).NFe.Ide.tpAmb != ambiente) {
            engine.GerarException(
                QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                               "(Configuracoes.WebServices.Ambiente)"));
            return false;
        }
    return TNFeWebService::Executar();
}

void TNFeAutorizacao::DefinirLocal(QString &modelo, QString &uf, TFxTipoAmbiente &ambiente) {
    // The base class fills all three values first; then the first document replaces modelo and uf,
    // and ambiente stays as the base set it.
    TNFeWebService::DefinirLocal(modelo, uf, ambiente);
    LocalDoPrimeiroDocumento(modelo, uf);
}

QByteArray TNFeAutorizacao::GerarDadosMsg() {
    TNotasFiscais &notas = Dono().Documentos();
    QByteArray xml = "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" +
                     VersaoServicoTexto().toUtf8() + "\"><idLote>" + QByteArray::number(Lote) +
                     "</idLote><indSinc>" + (Sincrono ? "1" : "0") + "</indSinc>";
    for (int i = 0; i < notas.Count(); ++i) {
        // ElementoNFe drops the XML declaration and any nfeProc wrapper, neither of which may
        // appear inside the batch.
        const QByteArray nfe = ProtocoloDocumento::ElementoNFe(notas.Items(i).GetXMLAssinado());
        // A document without an NFe element aborts the batch instead of being left out, so what is
        // sent always matches the loaded collection.
        if (nfe.isEmpty())
            throw EFxNFeException(QStringLiteral("NFe não encontrada no XML"));
        xml += nfe;
    }
    xml += "</enviNFe>";
    // Kept before compression so that DadosMsgParaArquivo can supply readable XML when the sent
    // data is base64.
    m_dadosXml = xml;

    // The compressed text is a document of its own and gets a declaration; the plain one is
    // embedded in the envelope and does not. Base64 is needed because gzip bytes cannot stand in
    // XML text.
    const QByteArray dados =
        Zipado ? Gzip::Compactar(QByteArray(XmlDeclaration::Utf8) + xml).toBase64() : xml;
    // The limit applies to the data as sent, after compression and base64: 384000 gzip bytes
    // become 512000 characters and just pass. At 512001 the message is refused, and the text shows
    // 512001 / 1024 = 500.
    const qsizetype tamanho = QString::fromUtf8(dados).size();
    if (tamanho > TamanhoMaximo)
        throw EFxNFeException(
            QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
            QString::number(tamanho / 1024) + QStringLiteral(" Kbytes"));
    return dados;
}

QString TNFeAutorizacao::AcaoEnvio() const {
    return Zipado ? SoapAction + QStringLiteral("Zip") : SoapAction;
}

QByteArray TNFeAutorizacao::DadosMsgParaArquivo() const {
    return m_dadosXml.isEmpty() ? DadosMsg : m_dadosXml;
}

bool TNFeAutorizacao::TratarResposta() {
    using namespace LeituraResposta;
    // Starts from what was requested; the receipt case below may still turn it off.
    m_respostaSincrona = Sincrono;
    TFxXmlDocument doc;
    const TFxXmlNode ret = LerCabecalhoResposta(doc);
    cUF = Inteiro(ret, QStringLiteral("cUF"));
    dhRecbto = DataHora(ret, QStringLiteral("dhRecbto"));
    // The receipt names the exchange files: nothing but its 15 digits is taken.
    const QString recibo = Texto(ret, QStringLiteral("infRec/nRec"));
    // Texto has already trimmed the value. An empty receipt is accepted, since a synchronous
    // answer may have none.
    static const QRegularExpression quinzeDigitos(QStringLiteral("^[0-9]{15}$"));
    if (!recibo.isEmpty() && !quinzeDigitos.match(recibo).hasMatch())
        Recusar(QStringLiteral("recibo (nRec) inválido"));
    Recibo = recibo;
    TMed = Inteiro(ret, QStringLiteral("infRec/tMed"));
    Msg = xMotivo;

    // An authority that cannot answer at once gives a receipt even to a synchronous request; the
    // batch then goes on as an asynchronous one.
    if (Sincrono && cStat == 103 && !Recibo.isEmpty())
        m_respostaSincrona = false;
    // For an asynchronous answer, success means just that the batch was received; no document is
    // changed here.
    if (!m_respostaSincrona)
        return cStat == 103;

    // The batch status is saved because the protocol's own status overwrites cStat. With batch 104
    // and protocol 100, cStat ends as 100 while the test below still sees 104.
    const int cStatLote = cStat;
    const TFxXmlNode prot = No(ret, QStringLiteral("protNFe"));
    if (!prot.isNull()) {
        // The protocol's text is cut from the raw answer because its signature is checked against
        // it and it goes into the nfeProc unchanged. Serialising the parsed node is only the
        // fallback.
        const QList<QByteArray> textos = RespostaSoap::Elementos(RetWS, QStringLiteral("protNFe"));
        ProtNFe = TProtocoloNFe::Ler(prot, textos.isEmpty() ? prot.OuterXml() : textos.first());
        cStat = ProtNFe.cStat;
        xMotivo = ProtNFe.xMotivo;
        Msg = xMotivo;
    }
    if (cStatLote != 104 || prot.isNull())
        return false;

    // The protocol counts only for the document it names, and only once it proves to be its.
    NotaFiscal *nota = ProtocoloDocumento::Localizar(Dono().Documentos(), ProtNFe.chNFe);
    const QString erro = nota ? ProtocoloDocumento::Conferir(*nota, ProtNFe, false)
                              : QStringLiteral("Protocolo da chave ") + ProtNFe.chNFe +
                                    QStringLiteral(" não pertence a nenhum documento do lote.");
    // A protocol that fails the checks is logged and reported through Msg instead of thrown, and
    // the document stays untouched.
    if (!erro.isEmpty()) {
        Msg = erro;
        Dono().GerarLog(QStringLiteral("ERRO: ") + erro);
        return false;
    }
    // On a rejection cStat and xMotivo already hold the protocol's reason, so the caller can show
    // it.
    if (!ProtNFe.Autorizado())
        return false;
    // Anexar repeats Conferir and may throw, also when writing the file fails. Protocolo is
    // therefore set afterwards and stays empty if attaching did not complete.
    ProtocoloDocumento::Anexar(*nota, ProtNFe, VersaoServicoTexto(), false, true);
    Protocolo = ProtNFe.nProt;
    return true;
}

// The request is always named by the batch number. The response takes the receipt number only when
// it is synchronous and carries one.
QString TNFeAutorizacao::PrefixoArquivo(bool resposta) {
    if (resposta && m_respostaSincrona && !Recibo.isEmpty())
        return Recibo;
    return QString::number(Lote);
}

QString TNFeAutorizacao::SufixoResposta() const {
    // With batch 7, a synchronous answer without a receipt combines "7" with pro-lot; with a
    // receipt, the receipt number goes with pro-rec. An asynchronous answer keeps the base suffix.
    if (!m_respostaSincrona)
        return TNFeWebService::SufixoResposta();
    return Recibo.isEmpty() ? QStringLiteral("pro-lot") : QStringLiteral("pro-rec");
}

QString TNFeAutorizacao::GerarMsgLog() const {
    return TNFeWebService::GerarMsgLog() + CRLF + QStringLiteral("Recibo: ") + Recibo + CRLF +
           QStringLiteral("Tempo Médio: ") + QString::number(TMed);
}
