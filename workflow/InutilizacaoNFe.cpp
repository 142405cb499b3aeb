/*
 * Voids invoice numbers at SEFAZ along two separate paths. The list path walks the marked rows,
 * locks each invoice, asks for its single number and records the answer in its nfe row; a failure
 * goes through EnvioNFe's error treatment, whose silent abort stops the walk. The range path
 * checks typed text, sends one request for the whole range and writes only to the tab's log. Both
 * use the engine's one Inutilizacao service, which holds just the last answer, so it is cleared
 * before a request and read before the next one.
 */
#include "InutilizacaoNFe.h"

#include "EnvioNFe.h"
#include "EventosBanco.h"
#include "Exception.h"
#include "LogAcao.h"
#include "MarcasNF.h"
#include "OperadorAcao.h"
#include "TDateTime.h"
#include "TFDQuery.h"
#include "TFxNFe.h"
#include "TNotasFiscais.h"
#include "TWebServices.h"
#include "TravaNFe.h"

#include <QDate>

namespace {
// One field of the range form: its caption, what was typed and the values SEFAZ's layout takes.
struct CampoFaixa {
    const char *rotulo;
    const QString &texto;
    qint64 minimo;
    qint64 maximo;
    int &valor;
};

} // namespace

QString InutilizacaoNFe::JustificativaFixa() {
    return QStringLiteral("Necessário inutilização devido erro de operação");
}

// --- the marked invoices ---------------------------------------------------------------------

void InutilizacaoNFe::bbInutilizarClick() {
    OperadorAcao &op = m_ctx.Operador;
    bool houve = false;
    try {
        houve = ParaCadaMarcada(
            m_ctx.Lista,
            [&] {
                // The lock lives until this lambda ends, so it covers the request and the
                // recording, and is also released when TratarNFe throws.
                TravaNFe trava(m_ctx.Conexao, m_ctx.Campo("nfcod").toInt());
                if (!trava.Obtida()) {
                    op.Log(QStringLiteral("--> ") + m_ctx.Campo("nfnum") +
                           QStringLiteral(" em processamento em outra estação."));
                    op.AtivarAba(1);
                    // Leaves only this row's treatment; a locked invoice is not a failure and does
                    // not abort the walk.
                    return;
                }
                TratarNFe();
            },
            [&] {
                op.LimparLog();
                op.Log(LinhaSeparadora());
                op.Log(QString());
            });
    } catch (const EAbort &) {
        // The treatment has reported the failure; the action stops at that invoice.
        houve = true;
    }
    if (!houve)
        return;
    // Also reached after an abort, so the list is closed out and selected again even when only
    // some of the marked invoices were voided.
    m_ctx.TerminarLista();
    op.Log(QString());
    op.Log(LinhaSeparadora());
    op.AtivarAba(1);
    m_ctx.Reselecionar();
}

// Voids the current row in the order check, request, record. Every failure ends in TratarErro,
// which does not return, so the caller sees either a recorded voiding or an exception.
void InutilizacaoNFe::TratarNFe() {
    TWebServices &ws = *m_ctx.Engine.WebServices;
    ws.Consulta.Clear();
    // Only an answer to this invoice's own request may record it as voided: the voiding service
    // keeps the last answer of an earlier request.
    bool pedida = false;
    try {
        const QString situacao = m_ctx.Campo("nfesituacao");
        // Checked before anything is requested: pedida is still false here, so a refusal at this
        // point cannot record the invoice as voided.
        if (EnvioNFe::SituacaoFinal(situacao)) {
            m_ctx.Operador.Mensagem(QStringLiteral("Doc-e com situação \"") + situacao +
                                        QStringLiteral("\" e portanto não pode ser inutilizado!"),
                                    tmInformacao);
            throw EAbort();
        }
        m_ctx.Engine.NotasFiscais.Clear();
        ws.Enviar.Clear();
        const TFDQuery &lista = m_ctx.Lista;
        // The year sent is that of the invoice's issue date, not today's: an invoice issued on
        // 31/12/2023 and voided in January 2024 goes out with 2023.
        const int ano =
            DateTimeUtil::toQDate(lista.FieldByName(QStringLiteral("nfdtemi"))->AsDateTime())
                .year();
        const int modelo = lista.FieldByName(QStringLiteral("nfmodelo"))->AsInteger();
        const int serie = lista.FieldByName(QStringLiteral("nfserie"))->AsInteger();
        const int numero = lista.FieldByName(QStringLiteral("nfnum"))->AsInteger();
        ws.Inutilizacao.Clear();
        // Set after the Clear and right before the request, so a cStat of 563 seen in the error
        // treatment can only belong to this invoice.
        pedida = true;
        // The number is passed as both first and last, which makes a range of one.
        ws.Inutiliza(m_ctx.Campo("empcnpj"), JustificativaFixa(), ano, modelo, serie, numero,
                     numero);
        registrarInutilizada();
    } catch (const std::exception &e) {
        // 563: SEFAZ voided this number before (an earlier answer may have been lost); the
        // invoice is voided all the same, and the refusal is still reported.
        m_envio.TratarErro(e, [&] {
            if (pedida && ws.Inutilizacao.cStat == 563)
                registrarInutilizada();
        });
    }
}

// Shared by the accepted request and the 563 refusal. The nfe row is written before the ERP
// follow-up, and the success message comes last, so it appears only if both steps went through.
void InutilizacaoNFe::registrarInutilizada() {
    gravarInutilizacao();
    m_envio.CancelarDoc(m_ctx.Campo("nfcod").toInt());
    m_ctx.Operador.Mensagem(QStringLiteral("Doc-e inutilizado com sucesso!"), tmInformacao);
}

// Reads the service's last answer, so it must run before another request or Clear replaces it. A
// receipt time of 0 means none was received and is stored as a null date-time instead of the zero
// date.
void InutilizacaoNFe::gravarInutilizacao() {
    const TNFeInutilizacao &inut = m_ctx.Engine.WebServices->Inutilizacao;
    ExecutaQuery(QStringLiteral("update nfe set\nnfesituacao=:0,\nnfe_infprot_cstat=:1,\n"
                                "nfe_infinut_nprot=:2,\nnfe_infinut_dhrecbto=:3,\n"
                                "nfe_infinut_msg=:4\nwhere nfenfcod=:5"),
                 QVariantList{QStringLiteral("INUTILIZADO"), inut.cStat, inut.Protocolo,
                              inut.dhRecbto == 0
                                  ? QVariant(QMetaType(QMetaType::QDateTime))
                                  : QVariant(DateTimeUtil::toQDateTime(inut.dhRecbto)),
                              inut.xMotivo, m_ctx.Campo("nfcod").toInt()});
}

// --- a typed range ---------------------------------------------------------------------------

QString InutilizacaoNFe::ProblemaDaFaixa(const FaixaInutilizacao &digitada, Faixa &faixa) {
    // Each entry refers to a member of faixa, so the loop fills the result as it checks. When a
    // later field fails, the earlier members are already written; faixa is complete only when the
    // returned text is empty.
    const CampoFaixa campos[] = {
        {"N.Fiscal de", digitada.NFInicial, 1, 999999999, faixa.Inicial},
        {"N.Fiscal até", digitada.NFFinal, 1, 999999999, faixa.Final},
        {"Serie", digitada.Serie, 0, 999, faixa.Serie},
        {"Modelo", digitada.Modelo, 55, 65, faixa.Modelo},
    };
    for (const CampoFaixa &c : campos) {
        const QString rotulo = QString::fromUtf8(c.rotulo);
        bool ok = false;
        // Parsed as 64 bits so that a number too long for int still gets the range message:
        // 9999999999 converts here and is then refused for exceeding 999999999.
        const qint64 valor = c.texto.trimmed().toLongLong(&ok);
        if (!ok)
            return QStringLiteral(
                       "O campo \"%1\" deve conter um número inteiro (digitado: \"%2\").")
                .arg(rotulo, c.texto);
        if (valor < c.minimo || valor > c.maximo)
            return QStringLiteral("O campo \"%1\" deve estar entre %2 e %3.")
                .arg(rotulo)
                .arg(c.minimo)
                .arg(c.maximo);
        // The narrowing loses nothing, since the largest maximum, 999999999, fits in an int.
        c.valor = int(valor);
    }
    // The loop's limits let 56 to 64 through, so a typed 60 is refused only here.
    if (faixa.Modelo != 55 && faixa.Modelo != 65)
        return QStringLiteral("O campo \"Modelo\" deve ser 55 (NF-e) ou 65 (NFC-e).");
    if (faixa.Inicial > faixa.Final)
        return QStringLiteral("O campo \"N.Fiscal de\" (%1) não pode ser maior que \"N.Fiscal "
                              "até\" (%2).")
            .arg(faixa.Inicial)
            .arg(faixa.Final);
    return {};
}

// Sends the typed range as one request. A missing CNPJ or a failed request only sets erro and
// still reaches the closing log lines, while a badly typed range is reported and returns at once.
void InutilizacaoNFe::bbInutilizarVariasClick(const FaixaInutilizacao &faixa, LogDaAba &log) {
    TWebServices &ws = *m_ctx.Engine.WebServices;
    const QString cnpj =
        EncontraValor(QStringLiteral("select parcnpjcpf from par where parcod = :0"), m_ctx.Empresa)
            .toString()
            .trimmed();
    log.Limpar();
    log.Escrever(LinhaSeparadora());
    log.Escrever(QString());
    // The raw answer written below is this request's, never one left from an earlier request.
    ws.Inutilizacao.Clear();
    QString erro;
    if (cnpj.isEmpty()) {
        erro =
            QStringLiteral("A empresa não tem CNPJ cadastrado: nenhuma inutilização foi pedida.");
    } else {
        Faixa numeros;
        const QString problema = ProblemaDaFaixa(faixa, numeros);
        if (!problema.isEmpty()) {
            m_ctx.Operador.Mensagem(problema + QStringLiteral("\r\nNada foi enviado à SEFAZ."),
                                    tmAdvertencia);
            return;
        }
        m_ctx.Engine.NotasFiscais.Clear();
        ws.Enviar.Clear();
        try {
            ws.Inutiliza(cnpj, faixa.Motivo, QDate::currentDate().year(), numeros.Modelo,
                         numeros.Serie, numeros.Inicial, numeros.Final);
        } catch (const std::exception &e) {
            // The exception is kept as text instead of being passed on, so the raw answer is
            // logged before the message is shown.
            erro = QString::fromUtf8(e.what());
        }
    }
    if (erro.isEmpty())
        log.Escrever(QStringLiteral("--> Docs entre ") + faixa.NFInicial + QStringLiteral(" e ") +
                     faixa.NFFinal + QStringLiteral(" inutilizados com sucesso!"));
    else
        log.Escrever(QStringLiteral("--> Não foi possivel inutilizar os documentos selecionados!"));
    log.Escrever(QString());
    log.Escrever(LinhaSeparadora());
    log.Escrever(QStringLiteral("* XML"));
    log.Escrever(QString::fromUtf8(ws.Inutilizacao.RetornoWS));
    if (!erro.isEmpty())
        m_ctx.Operador.Mensagem(erro, tmAdvertencia);
}
