/*
 * Lists the correction letters still without a recorded status, sends the selected one, stores the
 * reply and prints it, or prints again from the stored XML. The current row of m_cce is the
 * selected letter and feeds the sending, the update and the reprint, so it must not move until the
 * update is done. The engine's EventoNFe is the other shared state: sending or LerXML fills it
 * before ImprimirEvento is called. Failures while sending or printing are shown to the operator
 * instead of being raised.
 */
#include "CartaCorrecao.h"

#include "ContextoAcoes.h"
#include "EventosCampo.h"
#include "Exception.h"
#include "ExecutarLinhas.h"
#include "ListaNF.h"
#include "MensagemDeErro.h"
#include "OperadorAcao.h"
#include "TDateTime.h"
#include "TFDQuery.h"
#include "TFxNFe.h"
#include "TNFeConsulta.h"
#include "TNotasFiscais.h"
#include "TWebServices.h"

namespace {

// Two selects with the same column order, one for nfe and one for nfeserv. The union takes its
// column names from the first, so nfeservnfnum comes out as nfnum and one filter on a.nfnum covers
// both; a column added to one half must be added to the other. translate deletes the letters N, F
// and e, so a key "NFe35..." becomes "35...". The left join keeps letters that have no nfccei row.
const char *const kListagem[] = {
    "select * from ( ",
    "select",
    "cast(translate(nfechave,'NFe','') as varchar) as nfechave",
    ",e.parcnpjcpf as  parcnpjcpf",
    ",c.pardes as clienterazao",
    ",nfnum,nfccecod,nfccenfcod,nfcceseq,cast(nfcceidescricao as character(254)) as "
    "nfcceidescricao,nfcceiseq,ufcodibge",
    "from nfcce",
    "left join nfccei on nfccecod=nfcceinfccecod",
    "join nfe on nfccenfcod=nfenfcod",
    "join nf on nfenfcod=nfcod",
    "join par e on nfempparcod=e.parcod",
    "join par c on nfparcod = c.parcod",
    "join mun on e.parmuncod=muncod",
    "join uf on munufsigla = ufsigla",
    "where nfccecstat is null",
    "union",
    "select",
    "cast(translate(nfeservchave,'NFe','') as varchar) as nfechave",
    ",e.parcnpjcpf as  parcnpjcpf",
    ",c.pardes as clienterazao",
    ",nfeservnfnum,nfccecod,nfeservservcod,nfcceseq,cast(nfcceidescricao as character(254)) as "
    "nfcceidescricao,nfcceiseq,ufcodibge",
    "from nfcce",
    "left join nfccei on nfccecod=nfcceinfccecod",
    "join nfeserv on nfcceservcod=nfeservservcod",
    "join par e on nfeservnfempparcod=e.parcod",
    "join par c on nfeservnfparcod = c.parcod",
    "join mun on e.parmuncod=muncod",
    "join uf on munufsigla = ufsigla",
    "where nfccecstat is null",
    ") as a",
};

} // namespace

CartaCorrecao::CartaCorrecao(ContextoAcoes &ctx, TFDQuery &cce, std::function<QString()> numeroNF)
    : m_ctx(ctx), m_cce(cce), m_numeroNF(std::move(numeroNF)) {}

QString CartaCorrecao::campo(const char *nome) const {
    return TextoDoCampo(m_cce, QString::fromLatin1(nome));
}

// Active is tested first because the list may not have been opened yet.
bool CartaCorrecao::temLetra() const {
    return m_cce.Active() && !m_cce.IsEmpty();
}

void CartaCorrecao::bbSelecionarCCeClick() {
    // The statement is rebuilt on every call, and m_numeroNF is asked anew each time. A number of
    // 1234 adds "where a.nfnum=1234"; 0 adds no filter and lists everything pending.
    m_cce.Close();
    m_cce.SQL.Clear();
    for (const char *linha : kListagem)
        m_cce.SQL.Add(QString::fromLatin1(linha));
    // A number typed by the operator reaches the statement only as a whole number.
    if (const int numero = CodigoDoFiltro(m_numeroNF()))
        m_cce.SQL.Add(QStringLiteral("where a.nfnum=") + QString::number(numero));
    m_cce.SQL.Add(QStringLiteral("order by a.nfccecod"));
    m_cce.Open();
}

void CartaCorrecao::DBGrid2DblClick() {
    m_ctx.Operador.Mensagem(campo("nfcceidescricao"), tmInformacao);
}

void CartaCorrecao::bbEnviarCCeClick() {
    if (!temLetra()) {
        m_ctx.Operador.Mensagem(QStringLiteral("Nenhuma carta de correção selecionada."),
                                tmInformacao);
        return;
    }
    // Any answer other than 6 leaves without sending.
    if (m_ctx.Operador.Mensagem(
            QStringLiteral("Tem certeza que deseja enviar essa carta de correção?"),
            tmConfirmacao) != 6)
        return;
    TFxNFe &fx = m_ctx.Engine;
    try {
        // A document an earlier action left loaded would make the engine refuse a letter of
        // another invoice; the letter needs none.
        fx.NotasFiscais.Clear();
        // Leaves a single event in the list, so first() below is this letter.
        fx.EventoNFe.Evento.clear();
        TInfEvento &evento = fx.EventoNFe.New().InfEvento;
        evento.chNFe = campo("nfechave");
        evento.CNPJ = campo("parcnpjcpf");
        evento.dhEvento = DateTimeUtil::now();
        evento.tpEvento = teCCe;
        // The sequence number comes from the letter's row; registroAnterior later uses it to
        // recognise the same letter.
        evento.nSeqEvento = campo("nfcceseq").toInt();
        evento.detEvento.xCorrecao = campo("nfcceidescricao");
        fx.EnviarEvento(1);

        const TRetEventoNFe &resposta = fx.WebServices->EnvEvento.EventoRetorno;
        // The reply may hold no event at all; an empty record then stands in, as first() needs a
        // non-empty list.
        TRetInfEvento registro =
            resposta.retEvento.isEmpty() ? TRetInfEvento() : resposta.retEvento.first();
        QByteArray xml = fx.EventoNFe.Evento.first().RetInfEvento.XML;
        // A duplicate may be this very letter, registered by an earlier attempt whose answer was
        // not recorded. If the consultation finds it, registro and xml are replaced by the
        // registered ones and 135 is set, so the letter is stored as a success.
        if (registro.cStat == 573 && registroAnterior(registro, xml))
            registro.cStat = 135;
        if (registro.cStat == 135) {
            // Stored before the message and the print, so a failing print cannot keep the reply
            // from being recorded. Other codes store nothing: nfccecstat stays null and the letter
            // remains in the list.
            gravarRegistro(registro, xml);
            m_ctx.Operador.Mensagem(
                QStringLiteral("Carta de Correção Eletrônica enviada com sucesso."), tmInformacao);
            try {
                m_ctx.ImprimirEvento();
            } catch (const std::exception &e) {
                // The letter is registered and recorded; only its print failed.
                m_ctx.Operador.Mensagem(MensagemDeErro(e), tmAdvertencia);
            }
            // Comes last because it replaces the current row that gravarRegistro reads. The letter
            // just recorded now has a status and drops out of the list.
            bbSelecionarCCeClick();
        } else if (registro.cStat == 573) {
            // Reached when registroAnterior found no matching letter, so the duplicate stands as a
            // refusal.
            m_ctx.Operador.Mensagem(QStringLiteral("Carta de Correção Eletrônica não enviada.(") +
                                        QString::number(registro.cStat) +
                                        QStringLiteral(") - DUPLICIDADE DE CARTA DE CORREÇÃO"),
                                    tmInformacao);
        } else {
            m_ctx.Operador.Mensagem(QStringLiteral("Carta de Correção Eletrônica não enviada.(") +
                                        QString::number(registro.cStat) + QStringLiteral(")"),
                                    tmInformacao);
        }
    } catch (const std::exception &e) {
        m_ctx.Operador.Mensagem(MensagemDeErro(e), tmAdvertencia);
    }
}

// The values follow the placeholders :0 to :13 by position, so a new column means renumbering both
// lists. The key and nfccecod come from the selected row, not from the reply.
void CartaCorrecao::gravarRegistro(const TRetInfEvento &registro, const QByteArray &xml) {
    ExecutarLinhas(m_ctx.ExecutarSQL,
                   {"update nfcce set", "nfccetpamb=:0,", "nfcceveraplic=:1,", "nfccecorgao=:2,",
                    "nfccecstat=:3,", "nfccexmotivo=:4,", "nfcceinfevento_id=:5,", "nfccechnfe=:6,",
                    "nfccetpevento=:7,", "nfccexevento=:8,", "nfccenseqevento=:9,",
                    "nfccedhregevento=:10,", "nfccenprot=:11,", "nfcce_texto_xml=:12",
                    "where nfccecod=:13"},
                   {registro.tpAmb == taHomologacao ? 2 : 1, registro.verAplic, registro.cOrgao,
                    registro.cStat, m_ctx.Engine.WebServices->EnvEvento.xMotivo, registro.Id,
                    campo("nfechave"), registro.tpEvento, registro.xEvento, registro.nSeqEvento,
                    DateTimeUtil::toQDateTime(registro.dhRegEvento), registro.nProt,
                    QString::fromUtf8(xml), campo("nfccecod").toInt()});
}

// Looks among the invoice's registered events for the letter just sent. True means that both
// arguments and the engine's event now hold the registered one; on false the arguments are
// unchanged.
bool CartaCorrecao::registroAnterior(TRetInfEvento &registro, QByteArray &xml) {
    TFxNFe &fx = m_ctx.Engine;
    TEventoNFe enviado;
    // The comparison uses the XML that was sent, read back into a separate object, rather than the
    // row's fields.
    if (!enviado.LerXML(fx.EventoNFe.XmlEnvio))
        return false;
    const TInfEvento &carta = enviado.Evento.first().InfEvento;
    TNFeConsulta &consulta = fx.WebServices->Consulta;
    try {
        consulta.Clear();
        consulta.setNFeChave(carta.chNFe);
        consulta.Executar();
    } catch (const std::exception &) {
        // No answer: the duplicate stays what SEFAZ said.
        return false;
    }
    for (const TProcEventoNFe &e : std::as_const(consulta.procEventoNFe)) {
        // Type and sequence must match and the event must have been accepted with 135.
        if (e.tpEvento != carta.TipoEvento() || e.nSeqEvento != carta.nSeqEvento || e.cStat != 135)
            continue;
        TEventoNFe registrado;
        // The text must match too: a registered letter with sequence 2 but other wording is a
        // different letter, and the duplicate stays a refusal.
        if (!registrado.LerXML(e.XML) ||
            registrado.Evento.first().InfEvento.detEvento.xCorrecao != carta.detEvento.xCorrecao)
            continue;
        registro = registrado.Evento.first().RetInfEvento;
        // The declaration is added when the event's XML lacks one, because this text is stored in
        // the database as a document of its own.
        xml = e.XML.startsWith("<?xml")
                  ? e.XML
                  : QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + e.XML;
        // Replaces the refused event in the engine, so the print that follows works on the
        // registered one.
        fx.EventoNFe.LerXML(xml);
        return true;
    }
    return false;
}

void CartaCorrecao::bbImprimirCartaClick() {
    if (!temLetra())
        return;
    TFDQuery &sql = m_ctx.ExecutarSQL;
    sql.Close();
    sql.SQL.Clear();
    // coalesce turns a null XML into length 0, and trim does the same for one made of blanks; both
    // then leave without a message.
    sql.SQL.Add(QStringLiteral("select coalesce(length(trim(nfcce_texto_xml)),0) as "
                               "tam_xml,nfcce_texto_xml from nfcce where nfccecod=:0"));
    sql.Params(0).setValue(campo("nfccecod").toInt());
    sql.Open();
    const int tamanho = sql.IsEmpty() ? 0 : sql.FieldByName(QStringLiteral("tam_xml"))->AsInteger();
    // Read before Close, while the row is still available.
    const QByteArray xml =
        tamanho > 0 ? sql.FieldByName(QStringLiteral("nfcce_texto_xml"))->AsString().toUtf8()
                    : QByteArray();
    sql.Close();
    if (tamanho <= 0)
        return;
    try {
        // Raised inside the try so that XML without an event is reported by the same message path
        // as a failed print.
        if (!m_ctx.Engine.EventoNFe.LerXML(xml))
            throw Exception(QStringLiteral("O XML gravado da carta de correção não contém um "
                                           "evento de NF-e."));
        m_ctx.ImprimirEvento();
    } catch (const std::exception &e) {
        m_ctx.Operador.Mensagem(MensagemDeErro(e), tmAdvertencia);
    }
}
