/*
 * Sends the marked invoices to SEFAZ and records the answers in the nfe table. Each invoice is
 * locked, assembled into the engine and transmitted, unless SEFAZ turns out to hold a document
 * stored earlier; a consultation then settles the outcome and tratar records it. The steps share
 * the engine's loaded document, its Consulta answer, m_xmlCarregado and m_situacao, so assembly
 * must come before consultation and consultation before recording. The list's current row says
 * which invoice is meant, so it must not move in between. A failed send is shown, logged and ends
 * the walk through EAbort.
 */
#include "EnvioNFe.h"

#include "Etapas.h"
#include "EventosBanco.h"
#include "Exception.h"
#include "ExecutarLinhas.h"
#include "LogAcao.h"
#include "MarcasNF.h"
#include "MensagemDeErro.h"
#include "MeuAguarde.h"
#include "NotaFiscal.h"
#include "OperadorAcao.h"
#include "SaidaNFe.h"
#include "TConfiguracoesNFe.h"
#include "TFDQuery.h"
#include "TFxNFe.h"
#include "TFxNFeDANFeRL.h"
#include "TNotasFiscais.h"
#include "TWebServices.h"
#include "TextosSefaz.h"
#include "TravaNFe.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace {

// The date-time the original stores when none could be read: the zero date.
QVariant dataHoraOuZero(TDateTime valor) {
    return DateTimeUtil::toQDateTime(valor);
}

// A value of 0 means no date was read: a null of date-time type is bound, so the column stays
// empty instead of receiving the zero date.
QVariant dataHora(TDateTime valor) {
    return valor == 0 ? QVariant(QMetaType(QMetaType::QDateTime))
                      : QVariant(DateTimeUtil::toQDateTime(valor));
}

// Statuses with which SEFAZ says it holds the key: authorised, denied, or cancelled.
bool sefazTemAChave(int cStat, bool cancelado) {
    // 100 and 150 are authorisations, 110, 301 and 302 denials, 101, 151 and 155 cancellations.
    // The flag is tested too because a cancellation found in the answer file may come with another
    // cStat. Any other status, such as 217, gives false and the invoice goes on to be sent.
    return cStat == 100 || cStat == 150 || cStat == 110 || cStat == 301 || cStat == 302 ||
           cStat == 101 || cStat == 151 || cStat == 155 || cancelado;
}
} // namespace

EnvioNFe::EnvioNFe(ContextoAcoes &ctx, SaidaNFe &saida) : m_ctx(ctx), m_saida(saida) {}

// These situations close an invoice to sending. The comparison is exact, so the text must come
// without blanks; an empty situation counts as open.
bool EnvioNFe::SituacaoFinal(const QString &s) {
    return s == QLatin1String("AUTORIZADO") || s == QLatin1String("DENEGADO") ||
           s == QLatin1String("CANCELADO") || s == QLatin1String("INUTILIZADO");
}

// Follows the list's current row; an empty or non-numeric field gives 0.
int EnvioNFe::nfcod() const {
    return m_ctx.Campo("nfcod").toInt();
}

QString EnvioNFe::nfnum() const {
    return m_ctx.Campo("nfnum");
}

void EnvioNFe::log(const QString &linha) {
    m_ctx.Operador.Log(linha);
}

void EnvioNFe::separador() {
    log(LinhaSeparadora());
}

// Built from the key held in Consulta, so it is right only after the consultation has set that
// key. A key K gives K-sit.xml in the engine's save folder.
QString EnvioNFe::arquivoSituacao() const {
    return QDir(m_ctx.Engine.Configuracoes.Arquivos.PathSalvar())
        .filePath(m_ctx.Engine.WebServices->Consulta.NFeChave() + QStringLiteral("-sit.xml"));
}

// --- A. the send action -------------------------------------------------------------------------

void EnvioNFe::bbEnviarClick() {
    // Read once for the walk, so that the confirmation and the resets of all its rows agree;
    // EnviarNFe reads the options again for its own invoice.
    const OpcoesAcoes opcoes = m_ctx.Opcoes();
    // The answer 7 leaves before the walk starts, with no row touched.
    if (opcoes.GerarXML && opcoes.ConfirmarGerarXML &&
        m_ctx.Operador.Mensagem(QStringLiteral("A opção de sobrescrever XML está marcada. Tem "
                                               "certeza que deseja continuar?"),
                                tmConfirmacao) == 7)
        return;
    // The situation the last treated row had before its send, which decides the closing message:
    // if that row was already AUTORIZADO, no message is shown.
    QString ultimaSituacao;
    // Once set, the remaining rows return at once, Parar is not asked again and the interruption
    // is logged a single time.
    bool parado = false;
    const bool houve = ParaCadaMarcada(
        m_ctx.Lista,
        [&] {
            // Only between two invoices: the one in hand is always recorded whole.
            if (parado || (m_ctx.Parar && m_ctx.Parar())) {
                if (!parado)
                    log(QStringLiteral("--> Envio interrompido; as notas restantes ficam para o "
                                       "próximo envio."));
                parado = true;
                return;
            }
            ultimaSituacao = m_ctx.Campo("nfesituacao");
            // An invoice the list shows as final keeps its XML even with GerarXML on.
            if (opcoes.GerarXML && !SituacaoFinal(ultimaSituacao))
                m_ctx.ResetarXML(nfcod());
            EnviarNFe();
        },
        [&] {
            m_ctx.Operador.LimparLog();
            separador();
            log(QString());
        });
    if (!houve)
        return;
    EncerrarMarcadas();
    if (!SituacaoFinal(ultimaSituacao))
        m_ctx.Operador.Mensagem(QStringLiteral("Nota(s) enviada(s) com sucesso."), tmInformacao);
    m_ctx.Operador.AtivarAba(1);
    // Selected again last, so that the rows show the situations just recorded.
    m_ctx.Reselecionar();
}

// --- B. one invoice ----------------------------------------------------------------------------

void EnvioNFe::EnviarNFe() {
    TFxNFe &fx = m_ctx.Engine;
    // Whatever the previous invoice left in the engine goes first. An old protocol with cStat 100
    // left in Retorno could otherwise record this invoice as authorised when its own send brings
    // none.
    fx.NotasFiscais.Clear();
    fx.WebServices->Retorno.Clear();
    fx.WebServices->Consulta.Clear();
    const QString situacao = m_ctx.Campo("nfesituacao");
    if (SituacaoFinal(situacao)) {
        log(QStringLiteral("--> ") + nfnum() + QStringLiteral(" não pode ser enviado. Situação: ") +
            situacao);
        m_ctx.Operador.AtivarAba(1);
        return;
    }
    // The lock object lives until the method returns, so the second situation check, the send and
    // the recording all happen under it.
    TravaNFe trava(m_ctx.Conexao, nfcod());
    if (!trava.Obtida()) {
        log(QStringLiteral("--> ") + nfnum() +
            QStringLiteral(" em processamento em outra estação."));
        m_ctx.Operador.AtivarAba(1);
        return;
    }
    // The list may be older than what another workstation (or the automatic sending) recorded
    // meanwhile: the row's situation is read again now that the invoice is ours.
    const QString gravada =
        EncontraValor(QStringLiteral("select nfesituacao from nfe where nfenfcod = :0"), nfcod())
            .toString()
            .trimmed();
    if (SituacaoFinal(gravada)) {
        log(QStringLiteral("--> ") + nfnum() + QStringLiteral(" não pode ser enviado. Situação: ") +
            gravada);
        m_ctx.Operador.AtivarAba(1);
        return;
    }
    const OpcoesAcoes opcoes = m_ctx.Opcoes();
    try {
        // Asked before carregar, so that the answer describes the row as earlier actions left it
        // and not what this assembly may put there.
        const bool guardado = documentoGuardado();
        carregar();
        // An invoice with no stored document goes straight to the send. When the consultation
        // recovers one, tratar has already recorded it and nothing is left to do.
        if (guardado && recuperadoPorConsulta())
            return;
        // Each batch its own number, so that the exchange files of a lost batch are never
        // overwritten.
        fx.Enviar(fx.ProximoLote(), false, opcoes.Sincrono, false);
        fx.NotasFiscais.Items(0).ImprimirPDF();
        // In synchronous mode the send's own answer is not examined here: after a wait of 2000 ms
        // the consultation decides the outcome, and tratar does the recording and the printing.
        if (opcoes.Sincrono) {
            MeuAguarde(QStringLiteral("Verificando retorno Síncrono da NFe... (2s)"), 2000);
            TratarNFe(QStringLiteral("PROTOCOLAR"));
            return;
        }
        const QList<TProtocoloNFe> &protocolos = fx.WebServices->Retorno.ProtNFe;
        // Without a protocol the status is 0, which matches no case below, so the consultation
        // alone decides.
        const int cStat = protocolos.isEmpty() ? 0 : protocolos.first().cStat;
        if (cStat == 100) {
            // Recorded before printing and mailing: if either of these throws, the authorisation
            // is already in the table.
            gravarAutorizacaoEnvio();
            m_saida.MeuImprimir(m_saida.NumCopias(), opcoes.Preview);
            log(QStringLiteral("--> ") + nfnum() + QStringLiteral(" (AUTORIZADO)"));
            if (opcoes.EnviarEmail) {
                const QString para = m_ctx.Campo("email_cliente");
                m_saida.EnviarEmail(para);
                log(QStringLiteral("--> ") + nfnum() + QStringLiteral(" enviado para: ") + para);
            }
            m_ctx.Operador.AtivarAba(1);
        }
        // Only logged here; the consultation at the end stores the cancellation when the answer
        // file shows it.
        if (cStat == 218) {
            log(QStringLiteral("--> ") + nfnum() + QStringLiteral(" (CANCELADO)"));
            m_ctx.Operador.AtivarAba(1);
        }
        if (cStat == 104) {
            log(QStringLiteral("--> ") + nfnum() +
                QStringLiteral(" já autorizado na Receita. Utilize a opção \"Protocolar\" caso "
                               "necessário."));
            m_ctx.Operador.AtivarAba(1);
            return;
        }
        if (cStat == 256 || cStat == 206) {
            log(QStringLiteral("--> ") + nfnum() + QStringLiteral(" (INUTILIZADO)"));
            CancelarDoc(nfcod());
            m_ctx.Operador.AtivarAba(1);
        }
        // Reached after a 100 as well: the row is then written twice, first from the batch answer
        // and then from the consultation, which also sends the RCA message.
        TratarNFe(QStringLiteral("PROTOCOLAR"));
    } catch (const std::exception &e) {
        const QString msg = MensagemDeErro(e);
        // The error text chooses the dialogs, possibly none; the log line is written in either
        // case.
        for (const QString &dialogo : TextosSefaz::DialogosEnvio(msg))
            m_ctx.Operador.Mensagem(dialogo, tmInformacao);
        // Uses the current row's number, so it must come before the list is selected again.
        log(QStringLiteral("--> ") + nfnum() + QStringLiteral(": ") + msg);
        m_ctx.Operador.AtivarAba(1);
        // EAbort skips the end of bbEnviarClick, so the filter, the grids and the list are put
        // right here before it is thrown.
        m_ctx.TerminarLista();
        m_ctx.Reselecionar();
        throw EAbort();
    }
}

void EnvioNFe::carregar() {
    m_ctx.CarregarNFe(nfcod());
    // Kept as assembled, before the consultation works on the document. gravarCancelamento stores
    // this copy, while gravarConsulta and gravarDenegacao ask the engine for the XML when they
    // record.
    m_xmlCarregado = m_ctx.Engine.NotasFiscais.Items(0).GetXMLAssinado();
}

bool EnvioNFe::documentoGuardado() {
    const QVariantList linha =
        EncontraValor(QStringLiteral("select nfechave, coalesce(length(trim(nfe_texto_xml)),0) "
                                     "from nfe where nfenfcod = :0"),
                      nfcod())
            .toList();
    // Both the key and the XML must be there. A null or blank XML has length 0 and gives false,
    // and so does a missing row, whose list is empty.
    return !linha.value(0).toString().trimmed().isEmpty() && linha.value(1).toInt() > 0;
}

bool EnvioNFe::recuperadoPorConsulta() {
    // A document built earlier may have gone out on a send whose answer never came: SEFAZ is
    // asked before it is sent again, so that an authorisation is never asked for twice. The
    // answer is recorded as the consultation treatment records it, without asking a second time.
    TFxNFe &fx = m_ctx.Engine;
    fx.WebServices->Consulta.Clear();
    // A failure here is not caught, so EnviarNFe reports it and the invoice is not transmitted
    // while its situation at SEFAZ is unknown.
    ProtocolarNFe();
    m_situacao = SituacaoNFeXML::AnalisarArquivo(arquivoSituacao());
    if (!sefazTemAChave(fx.WebServices->Consulta.cStat, m_situacao.Cancelado))
        return false;
    log(QStringLiteral("--> ") + nfnum() +
        QStringLiteral(": situação recuperada por consulta à SEFAZ (a nota já havia sido "
                       "transmitida; não foi enviada de novo)."));
    // The true says that Consulta and m_situacao are already filled, so tratar goes straight to
    // recording them.
    tratar(QStringLiteral("PROTOCOLAR"), 0, true, {});
    return true;
}

void EnvioNFe::gravarAutorizacaoEnvio() {
    TFxNFe &fx = m_ctx.Engine;
    const TNFeRetAutorizacao &ret = fx.WebServices->Retorno;
    // Needs at least one protocol, since first() must not be called on an empty list; the caller's
    // cStat of 100 guarantees it.
    const TProtocoloNFe &p = ret.ProtNFe.first();
    NotaFiscal &nota = fx.NotasFiscais.Items(0);
    // The values follow the order of :0 to :11. Environment 2 stands for homologation and 1 for
    // anything else.
    ExecutarLinhas(m_ctx.ExecutarSQL,
                   {"update nfe set", "nfesituacao=:0,", "nfe_texto_xml=:1,", "nfe_infprot_id=:2,",
                    "nfe_infprot_nprot=:3,", "nfe_infprot_dhrecbto=:4,", "nfe_infprot_msg=:5,",
                    "nfe_infprot_tpamb=:6,", "nfe_infprot_veraplic=:7,", "nfe_infprot_digval=:8,",
                    "nfe_infprot_cstat=:9,", "nfe_infprot_recibo=:10,", "nfe_danfe='S'",
                    "where nfenfcod=:11"},
                   {QStringLiteral("AUTORIZADO"), QString::fromUtf8(nota.XMLAssinado()), p.Id,
                    p.nProt, dataHora(p.dhRecbto), p.xMotivo, ret.tpAmb == taHomologacao ? 2 : 1,
                    ret.verAplic, nota.DigestValue(), p.cStat, ret.Recibo, nfcod()});
}

// --- C. the consultation treatment ------------------------------------------------------------

void EnvioNFe::TratarNFe(const QString &acao, const PassosTratamento &passos) {
    tratar(acao, 0, false, passos);
}

void EnvioNFe::ProtocolarNFe() {
    TFxNFe &fx = m_ctx.Engine;
    const QString chave =
        EncontraValor(QStringLiteral("select nfechave from nfe where nfenfcod = :0"), nfcod())
            .toString();
    // The key comes from the table because the list's row may be older.
    fx.WebServices->Consulta.setNFeChave(chave);
    const QString digVal = m_ctx.Campo("nfe_infprot_digval");
    // Without a recorded digest the document keeps its own; the count is tested because Items(0)
    // needs a loaded document.
    if (!digVal.isEmpty() && fx.NotasFiscais.Count() > 0)
        fx.NotasFiscais.Items(0).setDigestValue(digVal);
    // Turns digest validation on again however Executar ends, by exception too. It sets true
    // whatever the value was before.
    struct DigestDesligado {
        bool &valor;
        ~DigestDesligado() { valor = true; }
    } desligado{fx.Configuracoes.Geral.ValidarDigest};
    fx.Configuracoes.Geral.ValidarDigest = false;
    fx.WebServices->Consulta.Executar();
}

// Consults unless consultado, then records what the answer says. profundidade is 0 for the
// treatment itself and 1 for its single repeat. The cases below are separate tests and not
// alternatives, so one answer can pass through more than one.
void EnvioNFe::tratar(const QString &acao, int profundidade, bool consultado,
                      const PassosTratamento &passos) {
    // The action's own steps come in through passos; acao only names it.
    Q_UNUSED(acao);
    TFxNFe &fx = m_ctx.Engine;
    try {
        if (!consultado) {
            fx.WebServices->Consulta.Clear();
            // Runs before the engine's documents are replaced, so a check that throws stops the
            // treatment with nothing assembled or requested.
            if (passos.Verificar)
                passos.Verificar();
            // Leaves the engine empty, so that Items(0) is this invoice after carregar.
            fx.NotasFiscais.Clear();
            fx.WebServices->Enviar.Clear();
            carregar();
            // A step that replaces the consultation must leave the status and the key in Consulta:
            // the answer file's name and every test below depend on them.
            if (passos.Requisitar)
                passos.Requisitar();
            else
                ProtocolarNFe();
            m_situacao = SituacaoNFeXML::AnalisarArquivo(arquivoSituacao());
        }
        // A 537 is answered with one plain consultation. If that brings 537 again, depth 1 stops a
        // further repeat and no case below matches.
        if (fx.WebServices->Consulta.cStat == 537 && profundidade == 0)
            tratar(QStringLiteral("PROTOCOLAR"), 1, false, {});
        const TNFeConsulta &c = fx.WebServices->Consulta;
        // Copied after the repeat, so that the tests see the latest answer.
        const int cStat = c.cStat;
        if (cStat == 100 || cStat == 150) {
            gravarConsulta(QStringLiteral("AUTORIZADO"));
            log(QStringLiteral("--> ") + nfnum() + QStringLiteral(": ") + c.xMotivo);
            m_ctx.Operador.AtivarAba(1);
            EnviaMsgRCA();
            // In batch mode EnviarNFe has already printed when its answer was 100, and printing
            // here would double the copies; in synchronous mode this is the only print.
            if (m_ctx.Opcoes().Sincrono)
                m_saida.MeuImprimir(m_saida.NumCopias(), m_ctx.Opcoes().Preview);
        }
        // Must stay after the authorisation: with cStat 100 and a cancellation in the answer file
        // both blocks run, and the last one written, CANCELADO, is what remains.
        if (m_situacao.Cancelado) {
            gravarCancelamento(arquivoSituacao());
            CancelarDoc(nfcod());
            // Linked invoices are cancelled in the ERP only; the nfe row updated is the current
            // invoice's.
            if (passos.NotasVinculadas)
                for (const int vinculada : passos.NotasVinculadas())
                    CancelarDoc(vinculada);
            log(QStringLiteral("--> ") + nfnum() + QStringLiteral(": ") + m_situacao.xMotivo);
            m_ctx.Operador.AtivarAba(1);
        }
        if (cStat == 110 || cStat == 301 || cStat == 302) {
            gravarDenegacao();
            CancelarDoc(nfcod());
            log(QStringLiteral("--> ") + nfnum() + QStringLiteral(": ") + c.xMotivo);
            m_ctx.Operador.AtivarAba(1);
        }
        // The invoice is still authorised and is recorded so: the recipient's confirmation is what
        // stands in the way of cancelling it, hence the guidance in the log.
        if (cStat == 221) {
            gravarConsulta(QStringLiteral("AUTORIZADO"));
            log(QStringLiteral("--> ") + nfnum() + QStringLiteral(": ") + c.xMotivo);
            OrientarManifestacao();
            m_ctx.Operador.AtivarAba(1);
        }
        // Only logged: the nfe row keeps the situation it had.
        if (cStat == 217) {
            log(QStringLiteral("--> ") + nfnum() + QStringLiteral(": ") + c.xMotivo);
            m_ctx.Operador.AtivarAba(1);
        }
        // Runs after the recording whatever the status, even one with no case above, but not when
        // an earlier step threw.
        if (passos.Concluir)
            passos.Concluir();
    } catch (const std::exception &e) {
        // The repeat hands its failure to the outer treatment, which reports it once.
        if (profundidade > 0)
            throw;
        TratarErro(e);
    }
}

// Does not return: it ends in EAbort, so what the caller wants recorded about the failure has to
// come in through registrar.
void EnvioNFe::TratarErro(const std::exception &e, const std::function<void()> &registrar) {
    const QString msg = MensagemDeErro(e);
    for (const QString &dialogo : TextosSefaz::DialogosTratamento(msg))
        m_ctx.Operador.Mensagem(dialogo, tmInformacao);
    if (registrar)
        registrar();
    log(QStringLiteral("--> ") + nfnum() + QStringLiteral(": ") + msg);
    // The consultation's own reason completes the exception's text; it may be empty when the
    // failure came before any answer.
    log(QStringLiteral("--> ") + nfnum() + QStringLiteral(": ") +
        m_ctx.Engine.WebServices->Consulta.xMotivo);
    m_ctx.Operador.AtivarAba(1);
    throw EAbort();
}

void EnvioNFe::OrientarManifestacao() {
    log(QStringLiteral("--> Deve-se entrar em contato com o Destinatário da NF-e e solicitar que "
                       "registre outro Evento de Manifestação, "));
    log(QStringLiteral("    Operação não Realizada ou Desconhecimento da Operação sobre a NF-e "
                       "que ele Confirmou e que você deseja Cancelar. "));
    log(QStringLiteral("    Com qualquer um desses eventos homologados após a Confirmação da "
                       "Operação, a NF-e poderá ser Cancelada. "));
}

QString EnvioNFe::protocoloConsultado() const {
    const TNFeConsulta &c = m_ctx.Engine.WebServices->Consulta;
    // The protocol number inside protNFe stands in when the consultation itself carries none; with
    // both empty, an empty text is recorded.
    return c.Protocolo.isEmpty() ? c.protNFe.nProt : c.Protocolo;
}

void EnvioNFe::gravarConsulta(const QString &situacao) {
    TFxNFe &fx = m_ctx.Engine;
    const TNFeConsulta &c = fx.WebServices->Consulta;
    // Leaves nfe_infprot_id and nfe_infprot_recibo alone, so what the send recorded there
    // survives. The digest stored is the protocol's, which ProtocolarNFe gives back to the
    // document in a later consultation.
    ExecutarLinhas(m_ctx.ExecutarSQL,
                   {"update nfe set", "nfesituacao=:0,", "nfe_texto_xml=:1,",
                    "nfe_infprot_nprot=:2,", "nfe_infprot_dhrecbto=:3,", "nfe_infprot_msg=:4,",
                    "nfe_infprot_tpamb=:5,", "nfe_infprot_veraplic=:6,", "nfe_infprot_digval=:7,",
                    "nfe_infprot_cstat=:8,", "nfe_danfe='S'", "where nfenfcod=:9"},
                   {situacao, QString::fromUtf8(fx.NotasFiscais.Items(0).GetXMLAssinado()),
                    protocoloConsultado(), dataHora(c.DhRecbto), c.xMotivo,
                    c.tpAmb == taHomologacao ? 2 : 1, c.verAplic, c.protNFe.digVal, c.cStat,
                    nfcod()});
}

void EnvioNFe::gravarDenegacao() {
    TFxNFe &fx = m_ctx.Engine;
    const TNFeConsulta &c = fx.WebServices->Consulta;
    // The denial has its own protocol, date and message columns; of the nfe_infprot ones only the
    // status changes.
    ExecutarLinhas(m_ctx.ExecutarSQL,
                   {"update nfe set", "nfesituacao=:0,", "nfe_texto_xml=:1,",
                    "nfe_infprot_cstat=:2,", "nfe_infdeneg_nprot=:3,", "nfe_infdeneg_dhrecbto=:4,",
                    "nfe_infdeneg_msg=:5", "where nfenfcod=:6"},
                   {QStringLiteral("DENEGADO"),
                    QString::fromUtf8(fx.NotasFiscais.Items(0).GetXMLAssinado()), c.cStat,
                    protocoloConsultado(), dataHora(c.DhRecbto), c.xMotivo, nfcod()});
}

void EnvioNFe::gravarCancelamento(const QString &arquivoSit) {
    QFile f(arquivoSit);
    QString texto;
    // If the file cannot be opened the cancellation is still recorded, with no answer text.
    if (f.open(QIODevice::ReadOnly))
        texto = QString::fromUtf8(f.readAll()).trimmed();
    ExecutarLinhas(m_ctx.ExecutarSQL,
                   {"update nfe set", "nfesituacao=:0,", "nfe_texto_xml=:1,",
                    "nfe_infprot_cstat=:2,", "nfe_infcanc_nprot=:3,", "nfe_infcanc_dhrecbto=:4,",
                    "nfe_infcanc_msg=:5,", "nfe_infcanc_xml=:6", "where nfenfcod=:7"},
                   {QStringLiteral("CANCELADO"), QString::fromUtf8(m_xmlCarregado),
                    m_situacao.cStat, protocoloConsultado(), dataHoraOuZero(m_situacao.dhRecbto),
                    m_situacao.xMotivo, texto, nfcod()});
}

// --- E. the internal message to the RCA ---------------------------------------------------------

void EnvioNFe::EnviaMsgRCA() {
    Etapas::Medida medida("gravacao");
    const int rca = m_ctx.Campo("nfrcaparcod").toInt();
    // Only an RCA whose rcaav is S gets the message; an empty code becomes 0, and a code with no
    // row ends here too.
    if (EncontraValor(QStringLiteral("select rcaav from rca where rcaparcod = :0"), rca)
            .toString()
            .trimmed() != QLatin1String("S"))
        return;
    // Drawn first because both inserts need it: the message and its addressee row are joined by
    // this number.
    const QVariant numero =
        EncontraValor(QStringLiteral("select nextval('mensagem_mens_cod_seq') as mens_cod"));
    ExecutaQuery(QStringLiteral("insert into mensagem (mens_cod,mens_dtlan,mens_de,mens_assunto,"
                                "mens_texto1,mens_texto2) values (:0,now(),:1,:2,:3,:4)"),
                 QVariantList{numero, m_ctx.Funcionario, QStringLiteral("PROCESSAMENTO NFE"),
                              QStringLiteral("--> NFe: ") + nfnum() +
                                  QStringLiteral(" com situação (AUTORIZADO)"),
                              QStringLiteral("Cliente: ") + m_ctx.Campo("clides") +
                                  QStringLiteral(" (") + m_ctx.Campo("clicod") +
                                  QStringLiteral(")")});
    ExecutaQuery(QStringLiteral("insert into mens_para (menspara_mens_cod,menspara_para,"
                                "menspara_dtreceb,menspara_dtexc) values (:0,:1,null,null)"),
                 QVariantList{numero, rca});
}

// --- F. the ERP follow-up ------------------------------------------------------------------------

void EnvioNFe::CancelarDoc(int codigo) {
    Etapas::Medida medida("gravacao");
    TFDQuery &sql = m_ctx.ExecutarSQL;
    // The scratch query is shared, so whatever it held is closed here; callers must not be reading
    // from it.
    sql.Close();
    sql.SQL.Clear();
    // An invoice that does not exist or is marked EX is passed over in silence. A null nfsta is
    // passed over as well, since in SQL null<>'EX' is not true.
    sql.SQL.Add(QStringLiteral("select nfcod from nf where nfsta<>'EX' and nfcod=:0"));
    sql.Params(0).setValue(codigo);
    sql.Open();
    const bool existe = !sql.IsEmpty();
    sql.Close();
    if (!existe)
        return;
    sql.SQL.Clear();
    sql.SQL.Add(QStringLiteral("select * from f_cancelar_nf(:0, :1)"));
    sql.Params(0).setValue(codigo);
    sql.Params(1).setValue(m_ctx.Funcionario);
    // Opening the select is what runs f_cancelar_nf; its result is not read.
    sql.Open();
    sql.Close();
}

// --- I. the protocol action
// ------------------------------------------------------------------------

bool EnvioNFe::TratarMarcadas(const QString &acao, const PassosTratamento &passos) {
    bool houve = false;
    try {
        houve = ParaCadaMarcada(
            m_ctx.Lista,
            [&] {
                // One lock for each invoice, held during its treatment. An invoice in use
                // elsewhere is logged and skipped, and the walk goes on. Final situations are not
                // refused as in EnviarNFe: an authorised invoice can be consulted again.
                TravaNFe trava(m_ctx.Conexao, nfcod());
                if (!trava.Obtida()) {
                    log(QStringLiteral("--> ") + nfnum() +
                        QStringLiteral(" em processamento em outra estação."));
                    return;
                }
                TratarNFe(acao, passos);
            },
            [&] {
                m_ctx.Operador.LimparLog();
                separador();
                log(QString());
            });
    } catch (const EAbort &) {
        // The treatment has reported the failure; the loop stops there and the action ends as
        // usual.
        houve = true;
    }
    return houve;
}

void EnvioNFe::EncerrarMarcadas() {
    // The walk's filter has to be off before the caller selects the list again.
    m_ctx.TerminarLista();
    log(QString());
    separador();
}

void EnvioNFe::bbProtocolarClick() {
    // With nothing treated the action ends without a message and the list stays as it is.
    if (!TratarMarcadas(QStringLiteral("PROTOCOLAR")))
        return;
    EncerrarMarcadas();
    m_ctx.Operador.Mensagem(QStringLiteral("Nota(s) protocolada(s) com sucesso."), tmInformacao);
    m_ctx.Operador.AtivarAba(1);
    m_ctx.Reselecionar();
}
