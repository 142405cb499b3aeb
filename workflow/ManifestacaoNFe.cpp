#include "ManifestacaoNFe.h"

#include "EventosBanco.h"
#include "Exception.h"
#include "LogAcao.h"
#include "OperadorAcao.h"
#include "TDateTime.h"
#include "TFxNFe.h"
#include "TNotasFiscais.h"
#include "TWebServices.h"

#include <QStringList>
#include <array>

namespace {
// The national environment, which receives awareness and not-recognised events for every state.
constexpr int kAmbienteNacional = 91;

struct TipoManifestacao {
    const char *legenda;
    TpcnTpEvento tipo;
    bool ambienteNacional;
};

constexpr std::array<TipoManifestacao, 4> kTipos{{
    {"Confirmacao da Operacao", teManifDestConfirmacao, false},
    {"Ciencia da Operacao", teManifDestCiencia, true},
    {"Desconhecimento da Operacao", teManifDestDesconhecimento, true},
    {"Operacao nao Realizada", teManifDestOperNaoRealizada, false},
}};
} // namespace

QStringList ManifestacaoNFe::Eventos() {
    QStringList r;
    for (const TipoManifestacao &t : kTipos)
        r << QString::fromLatin1(t.legenda);
    return r;
}

void ManifestacaoNFe::bbEnvEventoClick(const PedidoManifestacao &pedido, LogDaAba &log) {
    if (pedido.Chave.isEmpty()) {
        m_ctx.Operador.Mensagem(QStringLiteral("Informe a chave da NFe!"), tmConfirmacao);
        throw EAbort();
    }
    const QString cnpj =
        EncontraValor(QStringLiteral("select parcnpjcpf from par where parcod = :0"), m_ctx.Empresa)
            .toString();
    log.Escrever(QString());
    log.Escrever(LinhaSeparadora());
    if (m_ctx.Operador.Mensagem(QStringLiteral("Tem certeza que deseja enviar este evento?"),
                                tmConfirmacao) != 6)
        return;
    try {
        enviar(pedido, cnpj, log);
    } catch (const std::exception &e) {
        log.Escrever(QString::fromUtf8(e.what()));
    }
}

void ManifestacaoNFe::enviar(const PedidoManifestacao &pedido, const QString &cnpj, LogDaAba &log) {
    if (pedido.Evento < 0 || pedido.Evento >= int(kTipos.size()))
        throw EConvertError(QStringLiteral("Evento inválido: %1").arg(pedido.Evento));
    const TipoManifestacao &tipo = kTipos[std::size_t(pedido.Evento)];
    TFxNFe &fx = m_ctx.Engine;
    // An invoice left loaded by an earlier action is none of this one's business: with documents
    // loaded the engine would take the event for one of them and refuse any other key.
    fx.NotasFiscais.Clear();
    fx.EventoNFe.Evento.clear();
    TInfEvento &ev = fx.EventoNFe.New().InfEvento;
    const QString uf = pedido.Chave.left(2);
    m_ctx.Operador.Mensagem(uf, tmInformacao);
    bool ok = false;
    ev.cOrgao = uf.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(uf));
    ev.chNFe = pedido.Chave;
    ev.CNPJ = cnpj;
    ev.dhEvento = DateTimeUtil::now();
    ev.detEvento.xJust = pedido.Justificativa;
    ev.tpEvento = tipo.tipo;
    if (tipo.ambienteNacional)
        ev.cOrgao = kAmbienteNacional;
    fx.EnviarEvento(1);

    const TNFeEnvEvento &env = fx.WebServices->EnvEvento;
    log.Escrever(env.xMotivo);
    log.Escrever(QString());
    log.Escrever(LinhaSeparadora());
    // The batch is processed (128) even when SEFAZ refused the event in it: the event's own
    // answer is what the operator needs to see; the batch's only when the event got none.
    const TRetInfEvento &resposta = fx.EventoNFe.Evento.first().RetInfEvento;
    const bool respondido = resposta.cStat != 0 || !resposta.xMotivo.isEmpty();
    const int cStat = respondido ? resposta.cStat : env.EventoRetorno.cStat;
    const QString xMotivo = respondido ? resposta.xMotivo : env.EventoRetorno.xMotivo;
    log.Escrever(QString::number(cStat) + QStringLiteral(" - ") + xMotivo);
}
