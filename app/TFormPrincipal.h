#pragma once
// The main window: connects at creation, applies the company's settings to the data module's
// components when shown, shows the company's invoice list, keeps the workstation's workflow
// options and runs the actions, one at a time. Owns its widgets (layout in TFormPrincipal.ui,
// object names as the controls are known); borrows the data module DM, which must exist before the
// window is created. Creation raises EConvertError for a company or employee value that is not a
// whole number and EDatabaseError when the server refuses the connection.
#include "ConfigNFeIni.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class QCheckBox;
class OperadorAcao;
struct ContextoAcoes;
class EnvioNFe;
class InutilizacaoNFe;
class LogDaAba;
class ManifestacaoNFe;
class SaidaNFe;
class EnvioAutomatico;
class CancelamentoNFe;
class CartaCorrecao;
class ModeloListaCCe;

namespace Ui {
class TFormPrincipal;
}
class QLabel;
class TDataSetModel;
class ListaNFDelegate;
struct FiltroListaNF;

class TFormPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // parametros: the nine positional command-line values.
    explicit TFormPrincipal(const QStringList &parametros, QWidget *parent = nullptr);
    ~TFormPrincipal() override;

    // Process-wide values of the window's run.
    static inline int DiasRestantes = 0;
    static inline bool ClicouLink = false;

    void bbSelecionarClick();
    void bbServicoClick();
    // The actions on the marked rows, for the window's buttons and the automatic sending.
    EnvioNFe &envio() { return *m_envio; }
    SaidaNFe &saida() { return *m_saida; }
    void bbSalvarSSLClick();
    void sbtnGetCertClick();
    void RichEditMensClick();
    void cbMarcarTodosClick();
    void DBGrid1DblClick();
    void salvarEstadoCheckbox();
    void ConfigurarFX();
    void CarregarAbaConfiguracao();
    static QString obterImpressoraPadrao();

    // What the filter controls hold now.
    FiltroListaNF filtroAtual() const;
    ListaNFDelegate *delegateDaLista() const { return m_delegate; }
    ConfigNFeIni &opcoes() { return m_opcoes; }
    OperadorAcao &operador() { return *m_operador; }

    // Runs one action on the invoice list unless another is running (then the click is refused
    // and false comes back). The window shows itself busy meanwhile.
    bool executarAcao(const std::function<void()> &acao);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void FormClose();
    void configurarLista();
    // Sizing, counts, typed dates and the keyboard of the invoice list.
    void ligarUsoDiario();
    void ligarOpcoes();
    // The option boxes whose state the settings file keeps, with their keys.
    QList<std::pair<QCheckBox *, QString>> opcoesPersistidas() const;
    void PageControl1Change(int indice);
    void ligarConfiguracao();
    void avisarValidadeCertificado();
    void mostrarOcupado(bool ocupado);
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    std::unique_ptr<Ui::TFormPrincipal> ui;
    QLabel *m_painelStatus = nullptr;
    ConfigNFeIni m_opcoes;
    std::unique_ptr<TDataSetModel> m_modeloNF;
    ListaNFDelegate *m_delegate = nullptr;
    std::unique_ptr<OperadorAcao> m_operador;
    std::unique_ptr<ContextoAcoes> m_contexto;
    std::unique_ptr<SaidaNFe> m_saida;
    std::unique_ptr<EnvioNFe> m_envio;
    void ligarAcoes();
    // Voiding ("Inutilizar" on the list and its tab) and recipient events ("Eventos" tab).
    void ligarInutilizacaoEEventos();
    std::unique_ptr<InutilizacaoNFe> m_inutilizacao;
    std::unique_ptr<ManifestacaoNFe> m_manifestacao;
    std::unique_ptr<LogDaAba> m_logInut;
    std::unique_ptr<LogDaAba> m_logEvento;

    // Automatic sending: the "Envio automático" box, its minutes and the cycle's timer.
public:
    EnvioAutomatico &envioAutomatico() { return *m_envioAuto; }
    void cbEnvioAutoClick();

private:
    void ligarEnvioAutomatico();
    // A cycle's step on screen: today's period, the unsent situation, the cycle's option boxes.
    void prepararCicloAutomatico();
    EnvioAutomatico *m_envioAuto = nullptr;
    // "Cancelar" and the "Carta de Correção" tab.
    void ligarCancelamentoECCe();
    std::unique_ptr<CancelamentoNFe> m_cancelamento;
    std::unique_ptr<ModeloListaCCe> m_modeloCCe;
    std::unique_ptr<CartaCorrecao> m_carta;
};

// The process-wide main window; set by the main block.
extern TFormPrincipal *FormPrincipal;
