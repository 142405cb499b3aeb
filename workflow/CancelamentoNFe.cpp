/*
 * Cancels the marked invoices by handing EnvioNFe a set of callbacks that work on the current row.
 * verificar refuses early, requisitar asks for the reason, records the request and sends the
 * event, and concluir turns the reply into a print, guidance or an error. The callbacks share
 * m_notaEntrada and the engine's event list, so verificar has to run before requisitar, and
 * concluir after it. Refusals the operator has already been told about leave as EAbort.
 */
#include "CancelamentoNFe.h"

#include "ContextoAcoes.h"
#include "EnvioNFe.h"
#include "EventosBanco.h"
#include "Exception.h"
#include "ExecutarLinhas.h"
#include "MensagemDeErro.h"
#include "OperadorAcao.h"
#include "TDateTime.h"
#include "TEventoNFe.h"
#include "TFDQuery.h"
#include "TFxNFe.h"

#include <QDateTime>

namespace {
// The event takes 15 to 255 characters; the ERP's request record (nfecancmotivo) holds 254.
constexpr int kTamanhoMinimo = 15;
constexpr int kTamanhoMaximo = 254;

// The reply codes taken as a registered event. concluir uses them both to decide on the print and
// to accept a reply without raising.
bool registrado(int cStat) {
    return cStat == 135 || cStat == 136 || cStat == 155;
}
} // namespace

CancelamentoNFe::CancelamentoNFe(ContextoAcoes &ctx, EnvioNFe &envio)
    : m_ctx(ctx), m_envio(envio) {}

void CancelamentoNFe::bbCancelarClick() {
    const PassosTratamento passos{
        [this] { verificar(); },
        [this] { requisitar(); },
        [this] { return m_notaEntrada > 0 ? QList<int>{m_notaEntrada} : QList<int>{}; },
        [this] { concluir(); },
    };
    // On false the closing step, the change of tab and the new selection are all skipped.
    if (!m_envio.TratarMarcadas(QStringLiteral("CANCELAR"), passos))
        return;
    m_envio.EncerrarMarcadas();
    m_ctx.Operador.AtivarAba(1);
    m_ctx.Reselecionar();
}

void CancelamentoNFe::verificar() {
    // Reset before any check can leave, otherwise the entry invoice agreed to for one invoice
    // would still be set for the next.
    m_notaEntrada = 0;
    const QString situacao = m_ctx.Campo("nfesituacao");
    if (situacao != QLatin1String("AUTORIZADO")) {
        m_ctx.Operador.Mensagem(QStringLiteral("NFe com situação \"") + situacao +
                                    QStringLiteral("\" e portanto não pode ser cancelado!"),
                                tmInformacao);
        throw EAbort();
    }
    if (!PodeCancelarNFe()) {
        m_ctx.Operador.Mensagem(QStringLiteral("Usuário sem permissão para cancelar NF-e."),
                                tmAdvertencia);
        throw EAbort();
    }
}

// The query finds a row only when the privilege is assigned to the current employee, so an empty
// value means no permission.
bool CancelamentoNFe::PodeCancelarNFe() {
    return !EncontraValor(QStringLiteral("select privespacao from privesp where privespacao = "
                                         "'PERMITIR_CANCELAR_NF' and privespusucod = :0"),
                          m_ctx.Funcionario)
                .toString()
                .trimmed()
                .isEmpty();
}

bool CancelamentoNFe::SolicitarJustificativaCancelamento(QString &justificativa) {
    // Declared outside the loop so that a refused text comes back in the dialog. The suggested
    // text has 38 characters and is accepted unchanged.
    QString texto = QStringLiteral("Cancelamento devido a erro de operação");
    for (;;) {
        if (!m_ctx.Operador.PedirTexto(QStringLiteral("Cancelamento"),
                                       QStringLiteral("Informe o motivo do CANCELAMENTO da NFe:"),
                                       texto))
            return false;
        // The event carries the text without surrounding blanks, and only so many characters: a
        // text outside that would be refused by the event's schema or the request record after
        // the request had begun. The operator corrects it with what was typed still in the dialog.
        const QString aparado = texto.trimmed();
        // The length is measured after trimming: ten typed characters of which six are outer
        // blanks count as 4 and are refused. The output argument is written just here, so giving
        // up leaves it untouched.
        if (aparado.size() >= kTamanhoMinimo && aparado.size() <= kTamanhoMaximo) {
            justificativa = aparado;
            return true;
        }
        m_ctx.Operador.Mensagem(QStringLiteral("O motivo do cancelamento deve ter de %1 a %2 "
                                               "caracteres (informados: %3).")
                                    .arg(kTamanhoMinimo)
                                    .arg(kTamanhoMaximo)
                                    .arg(aparado.size()),
                                tmInformacao);
    }
}

void CancelamentoNFe::requisitar() {
    QString justificativa;
    // Giving up aborts before the request row is updated or an event is created.
    if (!SolicitarJustificativaCancelamento(justificativa))
        throw EAbort();
    // The transfer check has to precede the sending, because it can still abort while nothing has
    // been recorded.
    if (m_ctx.Campo("opnftopnfcod") == QLatin1String("TF"))
        guardarTransferencia();
    EnviarCancelamentoNFe(justificativa);
}

void CancelamentoNFe::guardarTransferencia() {
    // The branch that received the transfer records it as an entry invoice under the transfer's
    // number and series, issued by this company: that row, not the transfer itself, is the one
    // whose state decides.
    TFDQuery &sql = m_ctx.ExecutarSQL;
    // This query object is shared: AtualizarDadosCancelamentoNFe runs its update through the same
    // one.
    sql.Close();
    sql.SQL.Clear();
    for (const char *linha :
         {"select nfcod,nfsta ", "from nf ", "where nfnum = :0 ", "and nfserie = :1 ",
          "and nfparcod = :2 ", "and nfempparcod = :3 ", "and nfcod <> :4 ",
          "and nfsta in ('NA','SA') ",
          "and nfopnfcod in (select opnfcod from opnf where opnftopnfcod = 'TF' and opnfnat = "
          "'E')",
          "order by nfcod"})
        sql.SQL.Add(QString::fromLatin1(linha));
    // The parties are swapped against the current row: this company goes in as nfparcod and the
    // row's clicod as nfempparcod. The last parameter keeps the transfer itself out of the result.
    sql.Params(0).setValue(m_ctx.Campo("nfnum").toInt());
    sql.Params(1).setValue(m_ctx.Campo("nfserie"));
    sql.Params(2).setValue(m_ctx.Empresa);
    sql.Params(3).setValue(m_ctx.Campo("clicod").toInt());
    sql.Params(4).setValue(m_ctx.Campo("nfcod").toInt());
    sql.Open();
    // Without a row nfsta stays empty and entrada 0, so neither test below applies and the
    // transfer is cancelled alone. Both values are copied out before the query is closed.
    const bool achou = !sql.IsEmpty();
    const QString nfsta = achou ? sql.FieldByName(QStringLiteral("nfsta"))->AsString() : QString();
    const int entrada = achou ? sql.FieldByName(QStringLiteral("nfcod"))->AsInteger() : 0;
    sql.Close();
    if (nfsta == QLatin1String("SA")) {
        m_ctx.Operador.Mensagem(
            QStringLiteral("Existe uma NF-e de entrada já atualizada referente a esta NF-e.\r\n"
                           "Para cancelar essa NF-e, primeiramente exclua a NF-e de entrada."),
            tmInformacao);
        throw EAbort();
    }
    if (nfsta == QLatin1String("NA") &&
        m_ctx.Operador.Mensagem(
            QStringLiteral("Existe uma NF-e de entrada referente a esta NF-e.\r\n"
                           "Cancelar esse NF-e também cancelará a NF-e de entrada.\r\n"
                           "Cancelar mesmo assim?"),
            tmConfirmacao) == 6)
        m_notaEntrada = entrada;
}

void CancelamentoNFe::AtualizarDadosCancelamentoNFe(const QString &justificativa) {
    // The values follow the placeholders :0 to :3 by position. The time is this computer's local
    // time, and the row is found by the current invoice's nfcod.
    ExecutarLinhas(m_ctx.ExecutarSQL,
                   {"update nfe set", "nfecancusuparcod = :0,", "nfecancdthorario = :1,",
                    "nfecancmotivo = :2", "where nfenfcod = :3"},
                   {m_ctx.Funcionario, QDateTime::currentDateTime(), justificativa,
                    m_ctx.Campo("nfcod").toInt()});
}

void CancelamentoNFe::EnviarCancelamentoNFe(const QString &justificativa) {
    // Recorded before the event is built, so the update has already been run if the sending
    // raises.
    AtualizarDadosCancelamentoNFe(justificativa);
    TFxNFe &fx = m_ctx.Engine;
    // Old events are dropped so that the list holds just this one; concluir relies on that when it
    // reads the first entry as the reply.
    fx.EventoNFe.Evento.clear();
    fx.EventoNFe.idLote = 1;
    // No invoice key is set here, unlike in CartaCorrecao: the event is meant for the document
    // loaded in the engine.
    TInfEvento &evento = fx.EventoNFe.New().InfEvento;
    evento.dhEvento = DateTimeUtil::now();
    evento.tpEvento = teCancelamento;
    evento.detEvento.xJust = justificativa;
    fx.EnviarEvento(1);
    // Must follow the sending: concluir judges by the situation that EnvioNFe holds after the
    // consultation.
    m_envio.ProtocolarNFe();
}

void CancelamentoNFe::imprimirEvento() {
    try {
        m_ctx.ImprimirEvento();
    } catch (const std::exception &e) {
        // The cancellation is registered and recorded; only its print failed.
        m_ctx.Operador.Mensagem(MensagemDeErro(e), tmAdvertencia);
    }
}

void CancelamentoNFe::concluir() {
    // A refused event inside a processed batch raises nothing: unless the consultation found the
    // invoice cancelled anyway, SEFAZ's refusal is this invoice's outcome.
    const QList<TInfEventoCollectionItem> &eventos = m_ctx.Engine.EventoNFe.Evento;
    // With no event in the list there is no reply to judge, and first() below needs an entry.
    if (eventos.isEmpty())
        return;
    const TRetInfEvento &resposta = eventos.first().RetInfEvento;
    // The invoice's situation outranks the reply. If it is cancelled and this event was refused,
    // say with 221, the method returns without an error and without a print; the print is for an
    // event registered by this request.
    if (m_envio.UltimaSituacao().Cancelado) {
        if (registrado(resposta.cStat))
            imprimirEvento();
        return;
    }
    // The event was registered although the consultation does not show the invoice as cancelled:
    // neither an error nor a print.
    if (registrado(resposta.cStat))
        return;
    // This refusal has its own way out: it is logged with the invoice number and the operator gets
    // guidance, so no exception follows.
    if (resposta.cStat == 221) {
        m_ctx.Operador.Log(QStringLiteral("--> ") + m_ctx.Campo("nfnum") + QStringLiteral(": ") +
                           resposta.xMotivo);
        m_envio.OrientarManifestacao();
        m_ctx.Operador.AtivarAba(1);
        return;
    }
    // Keeps the message readable when the reply brought no reason: a cStat of 0 with an empty
    // xMotivo gives "0 - Cancelamento não registrado pela SEFAZ."
    const QString motivo = resposta.xMotivo.isEmpty()
                               ? QStringLiteral("Cancelamento não registrado pela SEFAZ.")
                               : resposta.xMotivo;
    throw Exception(QStringLiteral("%1 - %2").arg(resposta.cStat).arg(motivo));
}
