/*
 * Sends a batch of fiscal events and spreads the authority's answer over the caller's items.
 * DefinirLocal picks the destination from the first event, GerarDadosMsg copies the caller's batch
 * into m_envio and returns the signed message, and TratarResposta reads RetWS into EventoRetorno.
 * The two batches are paired by index: item i of the caller's batch is item i of m_envio, so the
 * caller's list must keep its order from the building of the message until the answer is handled.
 * Answers are matched by content instead, since their order is not relied on.
 */
#include "TNFeEnvEvento.h"

#include "AssinaturaAutoridade.h"
#include "FxDFeException.h"
#include "FxValidador.h"
#include "ProcEventoNFe.h"
#include "ServicosDoDono.h"
#include "TConfiguracoesNFe.h"

namespace {
const QString CRLF = QStringLiteral("\r\n");

// Several result element names are listed because the element that wraps the answer may carry any
// of them, while the element inside it is retEnvEvento.
TDescricaoServico descricao() {
    TDescricaoServico d;
    d.NomeClasse = QStringLiteral("TNFeEnvEvento");
    d.Status = stNFeEvento;
    d.ChaveServico = QStringLiteral("RecepcaoEvento");
    d.ServicoPadrao = QStringLiteral("NFeRecepcaoEvento4");
    d.AcaoPadrao = QStringLiteral("nfeRecepcaoEvento");
    d.ElementosResposta = {QStringLiteral("nfeRecepcaoEventoResult"),
                           QStringLiteral("nfeRecepcaoEventoNFResult"),
                           QStringLiteral("nfeResultMsg")};
    d.ElementoRet = QStringLiteral("retEnvEvento");
    d.SufixoEnvio = QStringLiteral("ped-eve");
    d.SufixoResposta = QStringLiteral("eve");
    d.Schema = QStringLiteral("envEvento");
    d.NomeServico = QStringLiteral("Evento");
    return d;
}

// These codes alone lead to a processed event. An item with another code keeps its code and reason
// but gets no procEventoNFe.
bool registrado(int cStat) {
    return cStat == 135 || cStat == 136 || cStat == 155;
}

// The answer to a sent event: the one that names its key, type and sequence, all three; an
// answer about another event of the key is no answer to this one.
qsizetype respostaDoEvento(const QList<TRetInfEvento> &respostas, const TInfEvento &enviado) {
    // Both keys are reduced to digits before comparing, so a key typed with spaces or a prefix
    // still matches the plain one in the answer.
    const QString chave = FxValidador::ApenasNumeros(enviado.chNFe);
    for (qsizetype j = 0; j < respostas.size(); ++j) {
        const TRetInfEvento &r = respostas[j];
        if (FxValidador::ApenasNumeros(r.chNFe) == chave && r.tpEvento == enviado.TipoEvento() &&
            r.nSeqEvento == enviado.nSeqEvento)
            return j;
    }
    // TratarResposta takes -1 as unanswered and leaves the item with the empty result it has just
    // been given.
    return -1;
}
} // namespace

TNFeEnvEvento::TNFeEnvEvento(TWebServices &owner) : TNFeWebService(owner, descricao()) {}

// idLote stays, being an input. m_envio stays too, as GerarDadosMsg replaces it before each
// message.
void TNFeEnvEvento::Clear() {
    TNFeWebService::Clear();
    CNPJ.clear();
    EventoRetorno = TRetEventoNFe();
}

// The whole batch goes to one address, so only the first event decides model and state. Later
// events for another state or model are not looked at here.
void TNFeEnvEvento::DefinirLocal(QString &modelo, QString &uf, TFxTipoAmbiente &ambiente) {
    TNFeWebService::DefinirLocal(modelo, uf, ambiente);
    const TEventoNFe &lote = Dono().LoteEventos();
    // An empty batch must stop here, because first() below and in GerarDadosMsg needs at least one
    // event.
    if (lote.Evento.isEmpty())
        throw EFxNFeException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    const TInfEvento &primeiro = lote.Evento.first().InfEvento;
    const QString chave = FxValidador::ApenasNumeros(primeiro.chNFe);
    // The model sits at positions 20 and 21 of the key, after state (2), year and month (4) and
    // CNPJ (14). A key with "65" there goes to the NFCe service, and any other value goes to NFe.
    modelo =
        chave.mid(20, 2) == QLatin1String("65") ? QStringLiteral("NFCe") : QStringLiteral("NFe");
    // The recipient's manifestation is the national environment's, whatever the emission form.
    if (TabelaEventos::Manifestacao(primeiro.tpEvento))
        uf = QStringLiteral("AN");
    else
        uf = AutoridadeContingencia(FxValidador::CodigoParaUF(chave.left(2).toInt()));
    ambiente = Dono().ConfiguracoesNFe().WebServices.Ambiente;
}

// Appends one copy per caller item, in the same order, which keeps the indexes of both batches
// equal. Only the detail fields that belong to the event type are carried over, so leftovers of
// another type in the caller's item do not reach the message.
void TNFeEnvEvento::copiarItens(TEventoNFe &envio) const {
    const TFxTipoAmbiente ambiente = Dono().ConfiguracoesNFe().WebServices.Ambiente;
    for (const TInfEventoCollectionItem &item : Dono().LoteEventos().Evento) {
        const TInfEvento &origem = item.InfEvento;
        TInfEvento &copia = envio.New().InfEvento;
        // The configured environment wins over whatever tpAmb the caller's item holds.
        copia.tpAmb = ambiente;
        copia.CNPJ = origem.CNPJ;
        // An item without cOrgao gets the state code that opens its key: a key starting with 35
        // gives 35.
        copia.cOrgao = origem.cOrgao != 0
                           ? origem.cOrgao
                           : FxValidador::ApenasNumeros(origem.chNFe).left(2).toInt();
        copia.chNFe = origem.chNFe;
        copia.dhEvento = origem.dhEvento;
        copia.tpEvento = origem.tpEvento;
        // Zero means not set and is sent as 1. The caller's item keeps its 0, so answers have to
        // be matched against m_envio, which holds the 1.
        copia.nSeqEvento = origem.nSeqEvento == 0 ? 1 : origem.nSeqEvento;
        copia.versaoEvento = origem.versaoEvento;
        const TDetEvento &det = origem.detEvento;
        switch (origem.tpEvento) {
        case teCCe:
            copia.detEvento.xCorrecao = det.xCorrecao;
            copia.detEvento.setxCondUso(det.xCondUso());
            break;
        case teCancSubst:
            copia.detEvento.cOrgaoAutor = det.cOrgaoAutor;
            copia.detEvento.verAplic = det.verAplic;
            copia.detEvento.chNFeRef = det.chNFeRef;
            // A cancellation by substitution also carries the protocol and justification of a
            // plain cancellation, so it goes on into that case.
            [[fallthrough]];
        case teCancelamento:
            copia.detEvento.nProt = det.nProt;
            copia.detEvento.xJust = det.xJust;
            break;
        case teManifDestOperNaoRealizada:
            copia.detEvento.xJust = det.xJust;
            break;
        default:
            // The other manifestations say nothing beyond their description.
            break;
        }
    }
}

// Rebuilds m_envio, signs it through MontarMensagem and returns the message to send. CNPJ and
// tpAmb are taken from the copied first event, not from the caller's item.
QByteArray TNFeEnvEvento::GerarDadosMsg() {
    ServicosDoDono &engine = Dono();
    const TConfiguracoesNFe &conf = engine.ConfiguracoesNFe();
    TEventoNFe &lote = engine.LoteEventos();

    // Starting from an empty batch matters because copiarItens only appends; events of an earlier
    // send would otherwise go out again and shift the indexes.
    m_envio = TEventoNFe();
    m_envio.idLote = idLote;
    m_envio.Versao = VersaoServicoTexto();
    m_envio.Opcoes.FormatoAlerta = conf.Geral.FormatoAlerta;
    m_envio.Opcoes.RetirarAcentos = conf.Geral.RetirarAcentos;
    m_envio.Opcoes.RetirarEspacos = conf.Geral.RetirarEspacos;
    m_envio.Opcoes.IdentarXML = conf.Geral.IdentarXML;
    m_envio.Opcoes.QuebraLinha = conf.WebServices.QuebradeLinha;
    m_envio.TimeZoneConf = conf.WebServices.TimeZoneConf;
    // The caller's batch gets the same output options, replacing those it had.
    lote.Opcoes = m_envio.Opcoes;
    copiarItens(m_envio);

    const TInfEvento &primeiro = m_envio.Evento.first().InfEvento;
    CNPJ = primeiro.CNPJ;
    tpAmb = primeiro.tpAmb;

    // XmlEnvio takes the generated batch text, and the message returned below comes from
    // MontarMensagem.
    lote.XmlEnvio = m_envio.GerarXML();
    const QByteArray mensagem =
        m_envio.MontarMensagem(engine.DFeSSL(), [this, &engine](const QString &nome) {
            return engine.GerarNomeArqSchema(nome, VersaoServico);
        });
    // Runs only once MontarMensagem has returned, so if it raises, the caller's items keep their
    // earlier ids.
    for (qsizetype i = 0; i < lote.Evento.size(); ++i)
        lote.Evento[i].InfEvento.id = m_envio.Evento[i].InfEvento.id;
    return mensagem;
}

// Copies the batch result first, then settles each item by itself, so a bad answer to one event
// does not stop the others. The return value depends on the batch code alone.
bool TNFeEnvEvento::TratarResposta() {
    EventoRetorno.LerXml(RetWS);
    // A batch answer without tpAmb is let through at this point; conferir still demands the right
    // environment of every event answer that is matched to an item.
    if (!EventoRetorno.tpAmbTexto.isEmpty())
        VerificarAmbiente(EventoRetorno.tpAmbTexto);
    versao = EventoRetorno.versao;
    tpAmb = EventoRetorno.tpAmb;
    verAplic = EventoRetorno.verAplic;
    cUF = EventoRetorno.cOrgao;
    cStat = EventoRetorno.cStat;
    xMotivo = EventoRetorno.xMotivo;
    Msg = xMotivo;

    TEventoNFe &lote = Dono().LoteEventos();
    // The second bound protects the access to m_envio should the caller have added items since the
    // send.
    for (qsizetype i = 0; i < lote.Evento.size() && i < m_envio.Evento.size(); ++i) {
        TInfEventoCollectionItem &item = lote.Evento[i];
        // An answer from an earlier send no longer describes this item.
        item.RetInfEvento = TRetInfEvento();
        const qsizetype j = respostaDoEvento(EventoRetorno.retEvento, m_envio.Evento[i].InfEvento);
        if (j < 0)
            continue;
        TRetInfEvento &resposta = EventoRetorno.retEvento[j];
        const QString erro = conferir(resposta);
        if (!erro.isEmpty()) {
            Dono().GerarLog(QStringLiteral("ERRO: ") + erro);
            // Only the reason is filled in. The code and protocol stay as in a new TRetInfEvento,
            // so the refused answer's values cannot be mistaken for a result.
            item.RetInfEvento.xMotivo = erro;
            continue;
        }
        item.RetInfEvento.tpAmb = resposta.tpAmb;
        item.RetInfEvento.nProt = resposta.nProt;
        item.RetInfEvento.dhRegEvento = resposta.dhRegEvento;
        item.RetInfEvento.cStat = resposta.cStat;
        item.RetInfEvento.xMotivo = resposta.xMotivo;
        if (registrado(resposta.cStat))
            registrarProcessado(item, i, resposta);
    }
    return cStat == 128;
}

// Compares the environment as text, so an answer with no tpAmb is refused as well, before its
// signature is looked at.
QString TNFeEnvEvento::conferir(const TRetInfEvento &resposta) {
    if (resposta.tpAmbTexto != EnumToStr(AmbienteEsperado()))
        return QStringLiteral("Resposta do evento ") + resposta.tpEvento +
               QStringLiteral(" da chave ") + resposta.chNFe +
               QStringLiteral(" em ambiente (tpAmb) diferente do solicitado.");
    const QString assinatura =
        AssinaturaAutoridade::Erro(Dono().DFeSSL(), resposta.XMLElementoRetorno);
    if (!assinatura.isEmpty())
        return QStringLiteral("Assinatura da resposta do evento ") + resposta.tpEvento +
               QStringLiteral(" da chave ") + resposta.chNFe + QStringLiteral(" inválida: ") +
               assinatura;
    return {};
}

// Joins the signed event at this index with its answer. resposta refers to the entry inside
// EventoRetorno, so the XML and file name set here appear both there and in the caller's item.
void TNFeEnvEvento::registrarProcessado(TInfEventoCollectionItem &item, qsizetype indice,
                                        TRetInfEvento &resposta) {
    // Without a signed event at this index there is nothing to join, and the item keeps its result
    // without XML.
    if (indice >= m_envio.EventosAssinados.size())
        return;
    ServicosDoDono &engine = Dono();
    const QByteArray xml =
        ProcEventoNFe::Gerar(m_envio.Versao, m_envio.EventosAssinados[indice], resposta.XMLRetorno);
    TArquivosConfNFe &arquivos = engine.ConfiguracoesNFe().Arquivos;
    // Saving is optional: with SalvarEvento off the XML is still kept in memory, but NomeArquivo
    // is not set.
    if (arquivos.SalvarEvento) {
        const TInfEvento &enviado = m_envio.Evento[indice].InfEvento;
        const QString pasta =
            arquivos.GetPathEvento(enviado.TipoEvento(), FxValidador::ApenasNumeros(enviado.CNPJ));
        const QString nome = pasta + QLatin1Char('/') + FxValidador::ApenasNumeros(enviado.id) +
                             QStringLiteral("-procEventoNFe.xml");
        engine.Gravar(nome, xml);
        resposta.NomeArquivo = nome;
        item.RetInfEvento.NomeArquivo = nome;
    }
    resposta.XML = xml;
    item.RetInfEvento.XML = xml;
}

// Request and answer share the batch number as prefix; the suffixes ped-eve and eve tell them
// apart.
QString TNFeEnvEvento::PrefixoArquivo(bool) {
    return QString::number(idLote);
}

// The number of events logged is that of the answers received, which can differ from the number
// sent.
QString TNFeEnvEvento::GerarMsgLog() const {
    return TNFeWebService::GerarMsgLog() + CRLF + QStringLiteral("Lote: ") +
           QString::number(idLote) + CRLF + QStringLiteral("Eventos: ") +
           QString::number(EventoRetorno.retEvento.size());
}
