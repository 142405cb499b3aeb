/*
 * Polls the authority for the outcome of a batch sent earlier, known by its receipt number Recibo,
 * and hands the protocols to the loaded documents. Executar drives two nested loops: its own
 * repeats while the batch is still being processed (105), and the one in consultar repeats an
 * exchange that failed. Each answer passes through TratarResposta, which records the batch code in
 * m_cStatLote and, at 104, attaches the protocols. finalizar then turns the state of the documents
 * into the return value and message.
 */
#include "TNFeRetAutorizacao.h"

#include "FxDFeException.h"
#include "LeituraResposta.h"
#include "NotaFiscal.h"
#include "ProtocoloDocumento.h"
#include "RespostaSoap.h"
#include "ServicosDoDono.h"
#include "TConfiguracoesNFe.h"
#include "TFxXmlDocument.h"
#include "TNFe.h"
#include "TNotasFiscais.h"
#include "TWebServices.h"

#include <QThread>

namespace {
const QString CRLF = QStringLiteral("\r\n");

TDescricaoServico descricao() {
    TDescricaoServico d;
    d.NomeClasse = QStringLiteral("TNFeRetAutorizacao");
    d.Status = stNFeRetRecepcao;
    d.ChaveServico = QStringLiteral("NfeRetAutorizacao");
    d.ServicoPadrao = QStringLiteral("NFeRetAutorizacao4");
    d.AcaoPadrao = QStringLiteral("nfeRetAutorizacaoLote");
    d.ElementosResposta = {QStringLiteral("nfeRetAutorizacaoResult"),
                           QStringLiteral("nfeRetAutorizacaoLoteResult"),
                           QStringLiteral("nfeResultMsg"), QStringLiteral("nfeRetRecepcao2Result")};
    d.ElementoRet = QStringLiteral("retConsReciNFe");
    d.SufixoEnvio = QStringLiteral("ped-rec");
    d.SufixoResposta = QStringLiteral("pro-rec");
    d.Schema = QStringLiteral("consReciNFe");
    d.NomeServico = QStringLiteral("Retorno de Lote");
    return d;
}
} // namespace

TNFeRetAutorizacao::TNFeRetAutorizacao(TWebServices &owner) : TNFeWebService(owner, descricao()) {}

// Recibo is left alone: Executar calls Clear first and still needs the receipt afterwards.
void TNFeRetAutorizacao::Clear() {
    TNFeWebService::Clear();
    ChaveNFe.clear();
    Protocolo.clear();
    dhRecbto = 0;
    cMsg = 0;
    xMsg.clear();
    ProtNFe.clear();
    Requisicoes = 0;
    m_cStatLote = 0;
}

// The base class fills all three values, then the first document may replace model and state; the
// environment stays as the base set it.
void TNFeRetAutorizacao::DefinirLocal(QString &modelo, QString &uf, TFxTipoAmbiente &ambiente) {
    TNFeWebService::DefinirLocal(modelo, uf, ambiente);
    LocalDoPrimeiroDocumento(modelo, uf);
}

bool TNFeRetAutorizacao::Executar() {
    Clear();
    ServicosDoDono &engine = Dono();
    const TWebServicesConfNFe &ws = engine.ConfiguracoesNFe().WebServices;
    engine.GerarLog(QStringLiteral("Inicio ") + Descricao().NomeClasse);
    // Lives until Executar returns or throws, and so spans the waits as well as the exchanges.
    StatusDuranteServico status(engine, Descricao().Status);

    if (ws.AguardarConsultaRet > 0)
        QThread::msleep(ulong(ws.AguardarConsultaRet));
    consultar();
    // The first poll is not counted as an attempt: with Tentativas() at 5 and a batch that stays
    // at 105, consultar runs 6 times.
    for (int novas = 0; m_cStatLote == 105 && novas < ws.Tentativas(); ++novas) {
        // The wait is never below one second, even when the configured interval is 0.
        QThread::msleep(ulong(qMax(1000, ws.IntervaloTentativas())));
        consultar();
    }
    return finalizar();
}

void TNFeRetAutorizacao::consultar() {
    // The batch was received; a lost answer to one poll says nothing about its outcome, so the
    // poll is repeated (a few times) before the polling gives up.
    const int intervalo = qMax(1000, Dono().ConfiguracoesNFe().WebServices.IntervaloTentativas());
    // The count of failures starts anew with each call, and RepeticoesPorFalha repeats are allowed
    // after the first try. A value of 2 would mean 3 exchanges before the exception goes on to the
    // caller.
    for (int falhas = 0;; ++falhas) {
        // Counted before the exchange, so failed exchanges are included.
        ++Requisicoes;
        try {
            // The result is ignored on purpose of the loop in Executar, which goes by m_cStatLote;
            // false here can simply mean 105.
            ExecutarTroca();
            return;
        } catch (const EFxDFeException &) {
            if (falhas >= RepeticoesPorFalha)
                throw;
        }
        QThread::msleep(ulong(intervalo));
    }
}

// The request is unsigned and holds just the environment and the receipt.
QByteArray TNFeRetAutorizacao::GerarDadosMsg() {
    TFxXmlDocument doc;
    TFxXmlNode raiz = doc.CreateRoot(QStringLiteral("consReciNFe"),
                                     QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
    raiz.SetAttribute(QStringLiteral("versao"), VersaoServicoTexto());
    raiz.AddChild(QStringLiteral("tpAmb"), Dono().ConfiguracoesNFe().WebServices.AmbienteCodigo());
    raiz.AddChild(QStringLiteral("nRec"), Recibo);
    return doc.Xml();
}

// Returns true only for a processed batch (104). For any other code the protocols are read into
// ProtNFe but no document is touched.
bool TNFeRetAutorizacao::TratarResposta() {
    using namespace LeituraResposta;
    TFxXmlDocument doc;
    const TFxXmlNode ret = LerCabecalhoResposta(doc);
    // Kept apart because finalizar overwrites cStat with the code of a single protocol, while the
    // batch code is still needed to steer the polling.
    m_cStatLote = cStat;
    cUF = Inteiro(ret, QStringLiteral("cUF"));
    dhRecbto = DataHora(ret, QStringLiteral("dhRecbto"));
    cMsg = Inteiro(ret, QStringLiteral("cMsg"));
    xMsg = Texto(ret, QStringLiteral("xMsg"));
    Msg = xMotivo;
    // An answer about another batch says nothing about this one.
    const QString recibo = Texto(ret, QStringLiteral("nRec"));
    if (recibo != Recibo)
        Recusar(QStringLiteral("recibo (nRec) \"") + recibo +
                QStringLiteral("\" difere do consultado (") + Recibo + QStringLiteral(")"));

    // Every poll replaces the list, so protocols of an earlier answer do not pile up.
    ProtNFe.clear();
    const QList<TFxXmlNode> protocolos = ret.Children(QStringLiteral("protNFe"));
    const QList<QByteArray> textos = RespostaSoap::Elementos(RetWS, QStringLiteral("protNFe"));
    // The text cut from RetWS is preferred because it keeps the protocol as received. Texts and
    // nodes are paired by index, which holds only when both counts agree; otherwise the node is
    // written out again.
    for (qsizetype i = 0; i < protocolos.size(); ++i)
        ProtNFe << TProtocoloNFe::Ler(protocolos[i], textos.size() == protocolos.size()
                                                         ? textos[i]
                                                         : protocolos[i].OuterXml());
    if (m_cStatLote != 104)
        return false;

    // The last answer of the polling: each protocol goes to its document, and a protocol that
    // fails its checks leaves only its own document without an outcome.
    TNotasFiscais &notas = Dono().Documentos();
    for (const TProtocoloNFe &protocolo : std::as_const(ProtNFe)) {
        NotaFiscal *nota = ProtocoloDocumento::Localizar(notas, protocolo.chNFe);
        if (!nota) {
            Dono().GerarLog(QStringLiteral("ERRO: Protocolo da chave ") + protocolo.chNFe +
                            QStringLiteral(" não pertence a nenhum documento do lote."));
            continue;
        }
        const QString erro = ProtocoloDocumento::Conferir(*nota, protocolo, false);
        if (!erro.isEmpty()) {
            Dono().GerarLog(QStringLiteral("ERRO: ") + erro);
            // The reset leaves chNFe empty, and finalizar relies on that to pass over this
            // document's protocol when it picks the one to report.
            nota->NFe.procNFe = TProcNFe();
            nota->NFe.procNFe.xMotivo = erro;
            continue;
        }
        ProtocoloDocumento::Anexar(*nota, protocolo, VersaoServicoTexto(), false, false);
    }
    return true;
}

// Reports one protocol in the public fields, then goes through all loaded documents, including
// those for which no protocol came.
bool TNFeRetAutorizacao::finalizar() {
    // Also reached when the attempts ran out at 105; cStat and Msg then still describe the last
    // batch answer.
    if (m_cStatLote != 104)
        return false;
    // The first protocol that one of the documents took.
    TNotasFiscais &notas = Dono().Documentos();
    for (const TProtocoloNFe &protocolo : std::as_const(ProtNFe)) {
        const NotaFiscal *nota = ProtocoloDocumento::Localizar(notas, protocolo.chNFe);
        if (!nota || nota->NFe.procNFe.chNFe.isEmpty())
            continue;
        ChaveNFe = protocolo.chNFe;
        Protocolo = protocolo.nProt;
        // From here cStat speaks of a document and no longer of the batch, for instance 100 where
        // it was 104.
        cStat = protocolo.cStat;
        xMotivo = protocolo.xMotivo;
        Msg = xMotivo;
        break;
    }

    bool algumaConfirmada = false;
    QString pendentes;
    for (int i = 0; i < notas.Count(); ++i) {
        const NotaFiscal &nota = notas.Items(i);
        if (nota.Confirmada()) {
            algumaConfirmada = true;
            continue;
        }
        // Gives one line per document: number 12 with code 204 starts as "12->204-", followed by
        // its message.
        pendentes += QString::number(nota.NFe.Ide.nNF) + QStringLiteral("->") +
                     QString::number(nota.cStat()) + QLatin1Char('-') + nota.Msg() + CRLF;
    }
    if (!pendentes.isEmpty())
        Msg = QStringLiteral("Nota(s) não confirmadas:") + CRLF + pendentes;
    // One confirmed document is enough for true, even if others are pending, so a caller that
    // needs them all must read Msg or check each document.
    return algumaConfirmada;
}

// Request and answer files share the receipt as prefix and differ by the suffixes ped-rec and
// pro-rec.
QString TNFeRetAutorizacao::PrefixoArquivo(bool) {
    return Recibo;
}

// Counts the protocols of the last answer read, whether or not a document took them.
QString TNFeRetAutorizacao::GerarMsgLog() const {
    return TNFeWebService::GerarMsgLog() + CRLF + QStringLiteral("Recibo: ") + Recibo + CRLF +
           QStringLiteral("Protocolos: ") + QString::number(ProtNFe.size());
}
