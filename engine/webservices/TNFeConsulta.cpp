/*
 * Asks the authority for the current state of one access key and applies the answer to the loaded
 * document with that key, if there is one. setNFeChave must succeed first, because the key
 * supplies the model, the state, the message and the file names. TratarResposta gathers the
 * authorisation protocol, the older cancellation answer and the events, and settles on one
 * protocol number and date for the key. atualizarDocumento then changes the document, and
 * gravarEventos writes the event files from the updated XML.
 */
#include "TNFeConsulta.h"

#include "ChaveNFe.h"
#include "FxDFeException.h"
#include "FxValidador.h"
#include "LeituraResposta.h"
#include "NotaFiscal.h"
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

TDescricaoServico descricao() {
    TDescricaoServico d;
    d.NomeClasse = QStringLiteral("TNFeConsulta");
    d.Status = stNFeConsulta;
    d.ChaveServico = QStringLiteral("NfeConsultaProtocolo");
    d.ServicoPadrao = QStringLiteral("NFeConsultaProtocolo4");
    d.AcaoPadrao = QStringLiteral("nfeConsultaNF");
    d.ElementosResposta = {QStringLiteral("NfeConsultaNF2Result"),
                           QStringLiteral("NfeConsultaNFResult"), QStringLiteral("nfeResultMsg")};
    d.ElementoRet = QStringLiteral("retConsSitNFe");
    d.SufixoEnvio = QStringLiteral("ped-sit");
    d.SufixoResposta = QStringLiteral("sit");
    d.Schema = QStringLiteral("consSitNFe");
    d.NomeServico = QStringLiteral("Consulta Protocolo");
    return d;
}

bool eventoDeCancelamento(const QString &tpEvento) {
    // Cancellation, and cancellation by substitution (NFC-e).
    return tpEvento == QStringLiteral("110111") || tpEvento == QStringLiteral("110112");
}

// The layout's key check, limited to the two models these services serve.
bool chaveValida(const QString &chave) {
    // Index 20 and 21 of the key hold the model. On a shorter text mid returns what is there or
    // nothing, so the test fails without reading out of range.
    const QString modelo = chave.mid(20, 2);
    return ChaveNFe::Valida(chave) &&
           (modelo == QStringLiteral("55") || modelo == QStringLiteral("65"));
}
} // namespace

TNFeConsulta::TNFeConsulta(TWebServices &owner) : TNFeWebService(owner, descricao()) {}

// The key and ExtrairEventos are not reset, so a key set earlier still holds after Clear.
void TNFeConsulta::Clear() {
    TNFeWebService::Clear();
    Protocolo.clear();
    DhRecbto = 0;
    protNFe = TProtocoloNFe();
    retCancNFe = TRetCancNFe();
    procEventoNFe.clear();
    Cancelado = false;
}

// The key is stripped to digits before the check, and the error quotes it as it was given. A
// refused key throws before the assignment, so the previous one stays in place.
void TNFeConsulta::setNFeChave(const QString &chave) {
    const QString limpa = FxValidador::ApenasNumeros(chave);
    if (!chaveValida(limpa))
        throw EFxNFeException(QStringLiteral("Chave \"") + chave + QStringLiteral("\" inválida."));
    m_nfeChave = limpa;
}

// GerarDadosMsg and DefinirLocal both use this, so the tpAmb in the message agrees with the
// environment of the address. A loaded document takes precedence over the configuration.
TFxTipoAmbiente TNFeConsulta::ambienteConsulta() const {
    const TNotasFiscais &notas = Dono().Documentos();
    return notas.Count() > 0 ? notas.Items(0).NFe.Ide.tpAmb
                             : Dono().ConfiguracoesNFe().WebServices.Ambiente;
}

void TNFeConsulta::DefinirLocal(QString &modelo, QString &uf, TFxTipoAmbiente &ambiente) {
    // The base values are overwritten below: model and state come from the key, so a key from
    // another state is asked of that state's authority and not of the configured one.
    TNFeWebService::DefinirLocal(modelo, uf, ambiente);
    if (m_nfeChave.isEmpty())
        throw EFxNFeException(QStringLiteral("Chave \"\" inválida."));
    modelo = m_nfeChave.mid(20, 2) == QStringLiteral("65") ? QStringLiteral("NFCe")
                                                           : QStringLiteral("NFe");
    uf = AutoridadeContingencia(FxValidador::CodigoParaUF(m_nfeChave.left(2).toInt()));
    ambiente = ambienteConsulta();
}

QByteArray TNFeConsulta::GerarDadosMsg() {
    TFxXmlDocument doc;
    TFxXmlNode raiz = doc.CreateRoot(QStringLiteral("consSitNFe"),
                                     QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
    raiz.SetAttribute(QStringLiteral("versao"), VersaoServicoTexto());
    raiz.AddChild(QStringLiteral("tpAmb"), EnumToStr(ambienteConsulta()));
    raiz.AddChild(QStringLiteral("xServ"), QStringLiteral("CONSULTAR"));
    raiz.AddChild(QStringLiteral("chNFe"), m_nfeChave);
    return doc.Xml();
}

bool TNFeConsulta::TratarResposta() {
    using namespace LeituraResposta;
    TFxXmlDocument doc;
    const TFxXmlNode ret = LerCabecalhoResposta(doc);
    cUF = Inteiro(ret, QStringLiteral("cUF"));
    DhRecbto = DataHora(ret, QStringLiteral("dhRecbto"));
    Msg = xMotivo;
    // An answer about another key says nothing about this one.
    const QString chaveResposta = Texto(ret, QStringLiteral("chNFe"));
    // An answer without a key is let through here; a different key is refused before any result
    // field beyond the header data is filled.
    if (!chaveResposta.isEmpty() && chaveResposta != m_nfeChave)
        Recusar(QStringLiteral("chave \"") + chaveResposta +
                QStringLiteral("\" difere da consultada (") + m_nfeChave + QStringLiteral(")"));

    const TFxXmlNode prot = No(ret, QStringLiteral("protNFe"));
    if (!prot.isNull()) {
        const QList<QByteArray> textos = RespostaSoap::Elementos(RetWS, QStringLiteral("protNFe"));
        QByteArray texto = textos.isEmpty() ? prot.OuterXml() : textos.first();
        // Some authorities quote attributes with apostrophes; the processed document uses quotes.
        texto.replace('\'', '"');
        protNFe = TProtocoloNFe::Ler(prot, texto);
        // Stricter than the check above: a protocol that names no key is refused as well.
        if (protNFe.chNFe != m_nfeChave)
            Recusar(QStringLiteral("protocolo da chave \"") + protNFe.chNFe +
                    QStringLiteral("\" na consulta da chave ") + m_nfeChave);
    }

    // The older form of cancellation, given directly in the answer. It is read before the events,
    // so when both are present its number and date stay in force.
    const TFxXmlNode canc = No(ret, QStringLiteral("retCancNFe"));
    if (!canc.isNull()) {
        const TFxXmlNode inf = No(canc, QStringLiteral("infCanc"));
        retCancNFe.cStat = Inteiro(inf, QStringLiteral("cStat"));
        retCancNFe.xMotivo = Texto(inf, QStringLiteral("xMotivo"));
        retCancNFe.nProt = Texto(inf, QStringLiteral("nProt"));
        retCancNFe.dhRecbto = DataHora(inf, QStringLiteral("dhRecbto"));
        const QList<QByteArray> textos =
            RespostaSoap::Elementos(RetWS, QStringLiteral("retCancNFe"));
        retCancNFe.XML = textos.isEmpty() ? canc.OuterXml() : textos.first();
        Cancelado = true;
        Protocolo = retCancNFe.nProt;
        DhRecbto = retCancNFe.dhRecbto;
    }

    // Each event is read from two places: what was requested comes from evento, and what the
    // authority registered comes from retEvento.
    const QList<TFxXmlNode> eventos = ret.Children(QStringLiteral("procEventoNFe"));
    const QList<QByteArray> textosEventos =
        RespostaSoap::Elementos(RetWS, QStringLiteral("procEventoNFe"));
    for (qsizetype i = 0; i < eventos.size(); ++i) {
        const TFxXmlNode evento = No(eventos[i], QStringLiteral("evento/infEvento"));
        const TFxXmlNode retorno = No(eventos[i], QStringLiteral("retEvento/infEvento"));
        TProcEventoNFe e;
        e.tpEvento = Texto(evento, QStringLiteral("tpEvento"));
        e.nSeqEvento = Inteiro(evento, QStringLiteral("nSeqEvento"));
        e.chNFe = Texto(evento, QStringLiteral("chNFe"));
        e.dhEvento = DataHora(evento, QStringLiteral("dhEvento"));
        e.cStat = Inteiro(retorno, QStringLiteral("cStat"));
        e.xMotivo = Texto(retorno, QStringLiteral("xMotivo"));
        e.nProt = Texto(retorno, QStringLiteral("nProt"));
        e.dhRegEvento = DataHora(retorno, QStringLiteral("dhRegEvento"));
        // Raw texts and parsed nodes are paired by position, which holds only when both lists have
        // the same length. Otherwise the node is serialised, so that no event receives the XML of
        // another.
        e.XML = textosEventos.size() == eventos.size() ? textosEventos[i] : eventos[i].OuterXml();
        // Events of other keys are not this key's history; the type names files, so it must be
        // one.
        static const QRegularExpression seisDigitos(QStringLiteral("^[0-9]{6}$"));
        // The sequence range keeps the two-digit field in the event's file name at two digits. A
        // skipped event is also left out of the cancellation test below.
        if (FxValidador::ApenasNumeros(e.chNFe) != m_nfeChave ||
            !seisDigitos.match(e.tpEvento).hasMatch() || e.nSeqEvento < 0 || e.nSeqEvento > 99)
            continue;
        procEventoNFe << e;
        // Cancelled by event: the event's registration is the cancellation protocol, as the
        // former cancellation answer's was.
        if (eventoDeCancelamento(e.tpEvento) && !Cancelado) {
            Cancelado = true;
            Protocolo = e.nProt;
            DhRecbto = e.dhRegEvento;
        }
    }

    // The authorisation protocol becomes the key's protocol only when nothing above showed a
    // cancellation.
    if (!Cancelado && !protNFe.nProt.isEmpty()) {
        Protocolo = protNFe.nProt;
        DhRecbto = protNFe.dhRecbto;
        Msg = protNFe.xMotivo;
    }

    // cStat is still the status from the answer's header. Unlike in TNFeAutorizacao, the
    // protocol's own status is not copied over it, so a cancelled key is judged by its present
    // state.
    const bool sucesso = cStat == 100 || cStat == 150 || cStat == 101 || cStat == 135 ||
                         cStat == 151 || cStat == 155;

    NotaFiscal *nota = ProtocoloDocumento::Localizar(Dono().Documentos(), m_nfeChave);
    if (nota)
        atualizarDocumento(*nota);
    // Runs after atualizarDocumento because the combined file embeds the document's XML as it
    // stands after the update. The events are handled even when no document matches and nota is
    // null.
    gravarEventos(nota);
    return sucesso;
}

void TNFeConsulta::atualizarDocumento(NotaFiscal &nota) {
    ServicosDoDono &engine = Dono();
    const bool atualizarCancelado = engine.ConfiguracoesNFe().Geral.AtualizarXMLCancelado;
    const bool temProtocolo = !protNFe.XML.isEmpty();
    // An authorised protocol always leads to an update. Any other protocol does so when the key is
    // not cancelled or AtualizarXMLCancelado is on. For a cancelled key with that setting off and
    // a protocol that is not authorised, just the status is noted.
    const bool atualizar =
        (temProtocolo && (!Cancelado || atualizarCancelado)) || protNFe.Autorizado();
    if (!atualizar) {
        nota.NFe.procNFe.cStat = cStat;
        return;
    }

    // The cancelled form: procNFe receives the header's status and the cancellation's number and
    // date instead of those of the authorisation.
    if (Cancelado && atualizarCancelado) {
        // Throws on a mismatch before procNFe is touched. Letter case in the digest is ignored
        // here, as it is in the Anexar call below.
        if (temProtocolo)
            ProtocoloDocumento::VerificarDigest(nota, protNFe, true);
        TProcNFe &proc = nota.NFe.procNFe;
        proc.tpAmb = tpAmb;
        proc.verAplic = verAplic;
        proc.chNFe = m_nfeChave;
        proc.cStat = cStat;
        proc.xMotivo = xMotivo;
        proc.nProt = Protocolo;
        proc.dhRecbto = DhRecbto;
        // Without a protocol in the answer, the digest already in the model is kept.
        if (temProtocolo)
            proc.digVal = protNFe.digVal;
        // The XML is generated once procNFe is complete, and the file is written after that.
        nota.GerarXML();
        ProtocoloDocumento::GravarArquivo(nota);
        return;
    }

    // Reached for a key that is not cancelled, or for a cancelled one with AtualizarXMLCancelado
    // off and an authorised protocol. The final false limits the nfeProc to authorised protocols,
    // so another status leaves the document's XML alone.
    ProtocoloDocumento::Anexar(nota, protNFe, VersaoServicoTexto(), true, false);
    // The document shows what the authority says of the key now (a cancelled key keeps its
    // authorisation protocol but is cancelled).
    nota.NFe.procNFe.cStat = cStat;
}

void TNFeConsulta::gravarEventos(NotaFiscal *nota) {
    if (procEventoNFe.isEmpty())
        return;
    ServicosDoDono &engine = Dono();
    TArquivosConfNFe &arquivos = engine.ConfiguracoesNFe().Arquivos;
    // The combined file needs both a loaded document and the Salvar setting; the single event
    // files below depend on neither.
    if (nota && arquivos.Salvar) {
        // The document's XML declaration is removed because the text is placed inside another
        // element.
        QByteArray conteudo =
            "<NFeDFe><procNFe>" + XmlDeclaration::remove(nota->XMLOriginal()) + "</procNFe>";
        for (const TProcEventoNFe &e : std::as_const(procEventoNFe))
            conteudo += e.XML;
        conteudo += "</NFeDFe>";
        engine.Gravar(m_nfeChave + QStringLiteral("-NFeDFe.xml"), conteudo,
                      nota->CalcularPathArquivo());
    }
    if (!ExtrairEventos)
        return;
    // The 14 characters from index 6 of the key are the issuer's CNPJ, used to choose the event
    // folder.
    const QString cnpj = m_nfeChave.mid(6, 14);
    for (const TProcEventoNFe &e : std::as_const(procEventoNFe)) {
        // Type 110111 with sequence 1 gives "110111", the key, "01" and "-procEventoNFe.xml".
        // Padding to two digits keeps the length of the names constant.
        const QString nome = e.tpEvento + m_nfeChave +
                             QStringLiteral("%1").arg(e.nSeqEvento, 2, 10, QLatin1Char('0')) +
                             QStringLiteral("-procEventoNFe.xml");
        engine.Gravar(nome, e.XML, arquivos.GetPathEvento(e.tpEvento, cnpj));
    }
}

// Request and response share the key as prefix; their suffixes, ped-sit and sit, tell the files
// apart.
QString TNFeConsulta::PrefixoArquivo(bool) {
    return m_nfeChave;
}

QString TNFeConsulta::GerarMsgLog() const {
    // The protocol shown is the one TratarResposta settled on, so for a cancelled key it is the
    // cancellation's. The event count covers the accepted events, not those skipped.
    return TNFeWebService::GerarMsgLog() + CRLF + QStringLiteral("Chave Acesso: ") + m_nfeChave +
           CRLF + QStringLiteral("Protocolo: ") + Protocolo + CRLF + QStringLiteral("Cancelada: ") +
           (Cancelado ? QStringLiteral("Sim") : QStringLiteral("Não")) + CRLF +
           QStringLiteral("Eventos: ") + QString::number(procEventoNFe.size());
}
