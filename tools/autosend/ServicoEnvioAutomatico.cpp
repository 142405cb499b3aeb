/*
 * Builds the sending cycle without a window and drives it. The constructor connects the database,
 * loads the company's settings, attaches the PIN source and the print handler, and then links
 * context, output, sending and timer objects, each built on the ones before it. Executar either
 * runs one cycle directly or enters the event loop, where a timer polls the stop flag set by the
 * signal handler. Each selection of invoices comes back to this object through a callback in the
 * context.
 */
#include "ServicoEnvioAutomatico.h"

#include "Eventos.h"
#include "Exception.h"
#include "ImpressaoServico.h"
#include "ListaNF.h"
#include "OperadorAcao.h"
#include "PinDoArquivo.h"
#include "ReconexaoBanco.h"
#include "SinalTermino.h"
#include "StartupValues.h"
#include "TDFeSSL.h"

#include <QCoreApplication>
#include <QDate>
#include <QPrinterInfo>
#include <QTimer>

namespace {
// How often an idle service looks whether it was told to stop.
constexpr int kVigiaMs = 200;
} // namespace

ServicoEnvioAutomatico::ServicoEnvioAutomatico(const ArgumentosAutosend &args,
                                               OperadorAcao &operador)
    : m_args(args), m_operador(operador) {
    m_modulo.Conectar(args.Servidor, args.Porta, args.Usuario, args.Senha, args.Banco);
    Eventos::SetConnection(&m_modulo.FDConnection1);
    StartupValues valores;
    valores.Servidor = args.Servidor;
    valores.Porta = args.Porta;
    valores.Usuario = args.Usuario;
    valores.Banco = args.Banco;
    valores.CodigoEmpresaLogada = args.Empresa;
    valores.CodigoFuncionarioLogado = args.Funcionario;
    StartupValues::setCurrent(valores);

    m_modulo.AbrirConfiguracoes(args.Empresa);
    // Without a settings row nothing below can be set up, so construction stops here.
    if (m_modulo.FDQueryCert.IsEmpty())
        throw Exception(QStringLiteral("Parâmentros não encontrados. Alimentar cadastro \"cert\"! "
                                       "(empresa %1)")
                            .arg(args.Empresa));
    if (!args.ArquivoPIN.isEmpty()) {
        // m_pin keeps ownership; the SSL settings receive only a raw pointer.
        m_pin = std::make_unique<PinDoArquivo>(args.ArquivoPIN, operador);
        m_modulo.FxNFe1.SSL.setSolicitantePIN(m_pin.get());
    }
    const ConfiguracaoInstalacao &instalacao = m_modulo.Instalacao;
    const QString impressora = instalacao.ImpressoraServico.isEmpty()
                                   ? QPrinterInfo::defaultPrinterName()
                                   : instalacao.ImpressoraServico;
    m_modulo.AplicarEmpresa(args.Empresa, impressora, [&operador](const QString &aviso) {
        operador.Log(QStringLiteral("--> ") + aviso);
    });
    m_modulo.setImpressao(ImpressaoServico(instalacao, operador));

    // The values are positional and must follow the order ContextoAcoes expects. One callback
    // captures this object, so it must stay in place while the context is used.
    m_ctx.reset(new ContextoAcoes{m_modulo.FxNFe1, m_modulo.FxNFeDANFeRL1, m_modulo.FDConnection1,
                                  m_modulo.ExecutarSQL, m_modulo.FDQueryNF, m_modulo.FDQueryConf,
                                  m_modulo.FDQueryCert, args.Empresa, args.Funcionario,
                                  instalacao.RespTec, operador,
                                  [] { return EnvioAutomatico::OpcoesDoCiclo(OpcoesAcoes{}); },
                                  [this] { selecionar(); }, [] { return SinalTermino::Pedido(); }});
    m_saida = std::make_unique<SaidaNFe>(*m_ctx);
    m_envio = std::make_unique<EnvioNFe>(*m_ctx, *m_saida);
    m_auto = std::make_unique<EnvioAutomatico>(*m_ctx, *m_envio);
}

void ServicoEnvioAutomatico::selecionar() {
    FiltroListaNF filtro;
    filtro.QualquerData = m_args.TodasAsDatas;
    // The date is read at each call, so a service that runs past midnight works with the new day.
    filtro = EnvioAutomatico::FiltroDoCiclo(filtro, QDate::currentDate());
    ExecutarComReconexao(m_modulo.FDConnection1,
                         [&] { SelecionarListaNF(m_modulo.FDQueryNF, filtro, m_args.Empresa); });
}

int ServicoEnvioAutomatico::Executar() {
    const auto relatar = [this](EnvioAutomatico::Resultado r) {
        if (r == EnvioAutomatico::Resultado::Vazio)
            m_operador.Log(QStringLiteral("Nenhuma nota a enviar."));
        else if (r == EnvioAutomatico::Resultado::Falhou)
            m_operador.Log(QStringLiteral("Ciclo terminado com falha; o próximo tenta de novo."));
    };
    if (m_args.UmaVez) {
        const EnvioAutomatico::Resultado r = m_auto->ExecutarCiclo();
        relatar(r);
        // A failure counts as exit code 1 only when no stop was requested; a cycle that ends as
        // failed after SIGTERM still gives 0.
        return r == EnvioAutomatico::Resultado::Falhou && !SinalTermino::Pedido() ? 1 : 0;
    }
    m_operador.Log(
        QStringLiteral("Envio automático ativado: a cada %1 minuto(s).").arg(m_args.Minutos));
    // Connected after the --once branch has returned, so a single cycle is reported only by the
    // direct call above.
    QObject::connect(m_auto.get(), &EnvioAutomatico::cicloTerminado, m_auto.get(), relatar);
    QTimer vigia;
    // The flag is polled inside the event loop, so a signal that arrives before exec is still seen
    // once the loop runs. A cycle that occupies the loop delays the check until it gives control
    // back.
    QObject::connect(&vigia, &QTimer::timeout, [] {
        if (SinalTermino::Pedido())
            QCoreApplication::quit();
    });
    vigia.start(kVigiaMs);
    m_auto->Ligar(m_args.Minutos);
    // Queues the first cycle for the start of the event loop; with --minutes 5 the service would
    // otherwise idle five minutes first.
    QTimer::singleShot(0, m_auto.get(), [this] { m_auto->TimerEnvAutoTimer(); });
    QCoreApplication::exec();
    m_auto->Desligar();
    m_operador.Log(QStringLiteral("Envio automático encerrado."));
    return 0;
}
