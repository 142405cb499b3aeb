/*
 * Builds the main window and turns its clicks into work on the shared data module. The constructor
 * connects the database, then wires options, list, settings, actions and automatic sending, where
 * later steps use objects made by earlier ones. Showing the window opens the settings, configures
 * the engine, loads the invoice list and checks the certificate. Action buttons go through
 * executarAcao, which admits one action at a time, and m_contexto hands the same engine, queries
 * and options to the action classes.
 */
#include "TFormPrincipal.h"

#include "AcaoStatusServico.h"
#include "CancelamentoNFe.h"
#include "CartaCorrecao.h"
#include "ConfiguracaoEmpresa.h"
#include "ContextoAcoes.h"
#include "DBControles.h"
#include "EntradaDeData.h"
#include "EnvioAutomatico.h"
#include "EnvioNFe.h"
#include "Eventos.h"
#include "Exception.h"
#include "FiltroLookups.h"
#include "GuardaAcao.h"
#include "InutilizacaoNFe.h"
#include "LargurasDaGrade.h"
#include "ListaNF.h"
#include "ListaNFDelegate.h"
#include "LogDaAbaJanela.h"
#include "ManifestacaoNFe.h"
#include "MarcasNF.h"
#include "Mensagem.h"
#include "ModeloListaCCe.h"
#include "ModeloListaNF.h"
#include "NomesAcessiveis.h"
#include "OperadorJanela.h"
#include "PastaAplicacao.h"
#include "ReconexaoBanco.h"
#include "ResumoListaNF.h"
#include "SaidaNFe.h"
#include "StartupValues.h"
#include "TDFeSSL.h"
#include "TDM.h"
#include "TDataSetModel.h"
#include "TDateTime.h"
#include "TecladoListaNF.h"
#include "ValidadorUF.h"
#include "ui_TFormPrincipal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QPrinterInfo>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTextCursor>
#include <QUrl>

TFormPrincipal *FormPrincipal = nullptr;

namespace {
// Positions of the pages in PageControl1; moving a page in the form means changing these too.
constexpr int kAbaNF = 0;
constexpr int kAbaMensagem = 1;
constexpr int kAbaConfiguracao = 5;

QString dataCurta(TDateTime data) {
    return DateTimeUtil::toQDate(data).toString(QStringLiteral("dd/MM/yyyy"));
}

// Whole days from today to the certificate's expiry, both taken as dates.
int diasAte(TDateTime venc) {
    // The time of day does not count: a certificate that expires today gives 0, one that expired
    // yesterday gives -1.
    return int(QDate::currentDate().daysTo(DateTimeUtil::toQDate(venc)));
}
} // namespace

TFormPrincipal::TFormPrincipal(const QStringList &parametros, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TFormPrincipal>()) {
    ui->setupUi(this);
    m_operador = std::make_unique<OperadorJanela>(this, ui->RichEditMens, ui->PageControl1);
    m_painelStatus = new QLabel(this);
    ui->StatusBar1->addWidget(m_painelStatus, 1);

    const StartupValues valores = StartupValues::fromParameters(parametros);
    StartupValues::setCurrent(valores);
    // DM must exist by now. A refused connection raises an exception out of the constructor, so
    // the window is never built.
    DM->Conectar(valores);
    // The filter edits' lookups: five search lists and the state's lookup controller.
    Eventos::SetConnection(&DM->FDConnection1);
    new FiltroLookups(DM->FDQueryBusca, DM->DsBusca,
                      {ui->bbCar, ui->bbNFe, ui->bbPar, ui->bbRCA, ui->bbTC, ui->bbUF,
                       ui->EditCarCod, ui->EditNFiscal, ui->EditParCod, ui->EditRcaCod,
                       ui->EditTcCod, ui->EditUF, ui->EditUFDes},
                      this);

    // The stored options are read before ligarOpcoes connects their signals, so restoring them
    // does not write the file again.
    salvarEstadoCheckbox();
    // Set ahead of configurarLista, which looks at this box to decide whether the date pickers
    // start enabled.
    ui->CBQQData->setChecked(true);
    ligarOpcoes();
    configurarLista();

    ligarConfiguracao();
    ligarAcoes();
    // Needs m_contexto and m_envio, both made by ligarAcoes.
    ligarEnvioAutomatico();
    DM->setJanela(this);
    // The callback holds this window, so the destructor has to take it back.
    GuardaAcao::setAoMudar([this](bool ocupado) { mostrarOcupado(ocupado); });
    DarNomesAcessiveis(this);

    connect(ui->bbSelecionar, &QPushButton::clicked, this, &TFormPrincipal::bbSelecionarClick);
    connect(ui->bbServico, &QPushButton::clicked, this, &TFormPrincipal::bbServicoClick);
    connect(ui->bbSalvarSSL, &QPushButton::clicked, this, &TFormPrincipal::bbSalvarSSLClick);
    connect(ui->sbtnGetCert, &QPushButton::clicked, this, &TFormPrincipal::sbtnGetCertClick);
    // A text edit receives its mouse events on the viewport, so a filter on the widget itself
    // would miss the clicks.
    ui->RichEditMens->viewport()->installEventFilter(this);
    connect(ui->PageControl1, &QTabWidget::currentChanged, this,
            &TFormPrincipal::PageControl1Change);
    // Esc anywhere in the window closes it, which ends the application.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
}

TFormPrincipal::~TFormPrincipal() {
    if (FormPrincipal == this)
        FormPrincipal = nullptr;
    GuardaAcao::setAoMudar({});
    // The models are destroyed in this body while the grids live on until Qt deletes the window's
    // children, so each grid lets go of its model first.
    ui->DBGrid1->setModel(nullptr);
    m_modeloNF.reset();
    ui->DBGrid2->setModel(nullptr);
    m_modeloCCe.reset();
    if (DM)
        DM->FDConnection1.Close();
}

QList<std::pair<QCheckBox *, QString>> TFormPrincipal::opcoesPersistidas() const {
    // The one list behind both restoring and saving: a box added here is read at start-up and
    // written on every change.
    return {
        {ui->CBPreview, ConfigNFeIni::VisualizarMarcado},
        {ui->cbEnviarEmail, ConfigNFeIni::EnviarEmailMarcado},
        {ui->cbEnviarEmailRCA, ConfigNFeIni::EmailRCAMarcado},
        {ui->cbSincrono, ConfigNFeIni::SincronoMarcado},
    };
}

void TFormPrincipal::ligarOpcoes() {
    const auto persistidas = opcoesPersistidas();
    // toggled, not clicked: a change made by the program (automatic sending) is stored as well.
    for (const auto &[caixa, chave] : persistidas)
        connect(caixa, &QCheckBox::toggled, this,
                [this, chave](bool marcado) { m_opcoes.gravar(chave, marcado); });

    // This box is not kept in the option file. The notice appears whenever it turns on, by a click
    // or from code.
    connect(ui->cbGerarXML, &QCheckBox::toggled, this, [](bool marcado) {
        if (marcado)
            Mensagem(QStringLiteral("Utilize essa opção apenas quando tiver retorno de falha de "
                                    "validação na Receita."),
                     Informacao);
    });
    connect(ui->cbExibeSenha, &QCheckBox::toggled, this, [this](bool exibe) {
        ui->DBEditSenha->setEchoMode(exibe ? QLineEdit::Normal : QLineEdit::Password);
    });
    // The pattern also accepts an empty text, so whoever reads the interval must be ready for one.
    ui->EditTempEnvioAuto->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), ui->EditTempEnvioAuto));
}

void TFormPrincipal::configurarLista() {
    m_modeloNF = std::make_unique<ModeloListaNF>(&DM->DsNF);
    // setModel gives the grid a new selection model, so it has to come before the connection to
    // selectionModel below; setting another model later would leave that connection behind.
    ui->DBGrid1->setModel(m_modeloNF.get());
    m_delegate = new ListaNFDelegate(DM->FDQueryNF, 0, ui->DBGrid1);
    ui->DBGrid1->setItemDelegate(m_delegate);
    // A font 16 pixels high gives rows of 22.
    ui->DBGrid1->verticalHeader()->setDefaultSectionSize(ui->DBGrid1->fontMetrics().height() + 6);
    ui->DBGrid1->verticalHeader()->hide();
    // The mark column is narrower than the style's default minimum.
    ui->DBGrid1->horizontalHeader()->setMinimumSectionSize(16);

    connect(ui->cbMarcarTodos, &QCheckBox::toggled, this, &TFormPrincipal::cbMarcarTodosClick);
    // The grid's current row is the list's current row, as the actions walk and read it.
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                // This comparison and the one in the opposite handler keep the two signals from
                // answering each other without end.
                if (atual.isValid() && atual.row() != m_modeloNF->currentRow())
                    m_modeloNF->setCurrentRow(atual.row());
            });
    connect(m_modeloNF.get(), &TDataSetModel::currentRowChanged, this, [this](int linha) {
        const QModelIndex atual = ui->DBGrid1->currentIndex();
        // The operator's column is kept. An invalid current index has column -1, which qMax turns
        // into the first column, and a negative linha leaves the grid alone.
        if (linha >= 0 && atual.row() != linha)
            ui->DBGrid1->setCurrentIndex(m_modeloNF->index(linha, qMax(0, atual.column())));
    });
    connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &indice) {
                // The list's row is moved first because DBGrid1DblClick works on the current
                // record and receives no index.
                if (indice.isValid())
                    m_modeloNF->setCurrentRow(indice.row());
                DBGrid1DblClick();
            });
    // Comes last because the width keeper and the summary attach themselves to the grid's model
    // when they are constructed.
    ligarUsoDiario();
}

void TFormPrincipal::ligarUsoDiario() {
    // Widths fitted to the content once, then the operator's, kept per workstation.
    new LargurasDaGrade(ui->DBGrid1, QStringLiteral("ListaNF"), ColunasDaGradeNF());
    new ResumoListaNF(ui->DBGrid1, DM->FDQueryNF, ui->StatusBar1);
    for (QDateEdit *data : {ui->DTPDe, ui->DTPAte})
        EntradaDeData::instalar(data);
    connect(ui->CBQQData, &QCheckBox::toggled, this, [this](bool qualquer) {
        ui->DTPDe->setEnabled(!qualquer);
        ui->DTPAte->setEnabled(!qualquer);
    });
    // toggled reports changes only, so the state the constructor gave the box is applied by hand.
    ui->DTPDe->setEnabled(!ui->CBQQData->isChecked());
    ui->DTPAte->setEnabled(!ui->CBQQData->isChecked());
    ui->EditUF->setValidator(new ValidadorUF(ui->EditUF));
    // Selecting from the keyboard goes through the button: click does nothing while the button is
    // disabled, so mostrarOcupado holds back the keyboard as well.
    new TecladoListaNF(
        ui->DBGrid1,
        {ui->DTPDe, ui->DTPAte, ui->EditCarCod, ui->EditNFiscal, ui->EditParCod, ui->EditRcaCod,
         ui->EditTcCod, ui->EditUF},
        [this] { ui->bbSelecionar->click(); }, [this] { DBGrid1DblClick(); });
}

void TFormPrincipal::salvarEstadoCheckbox() {
    const auto persistidas = opcoesPersistidas();
    for (const auto &[caixa, chave] : persistidas)
        caixa->setChecked(m_opcoes.ler(chave));
}

FiltroListaNF TFormPrincipal::filtroAtual() const {
    // Reads the widgets as they are now; the manual selection and the automatic cycle both start
    // from this snapshot. The state is the one text normalised here, the codes go on as typed.
    FiltroListaNF filtro;
    filtro.QualquerData = ui->CBQQData->isChecked();
    filtro.De = ui->DTPDe->date();
    filtro.Ate = ui->DTPAte->date();
    filtro.NaoEnviado = ui->CBNaoEnviado->isChecked();
    filtro.Rejeitado = ui->CBRejeitado->isChecked();
    filtro.Autorizado = ui->CBAutorizado->isChecked();
    filtro.Cancelado = ui->CBCancelado->isChecked();
    filtro.Inutilizado = ui->CBInutilizado->isChecked();
    filtro.Denegado = ui->CBDenegado->isChecked();
    filtro.CarCod = ui->EditCarCod->text();
    filtro.NFiscal = ui->EditNFiscal->text();
    filtro.ParCod = ui->EditParCod->text();
    filtro.RcaCod = ui->EditRcaCod->text();
    filtro.UF = ValidadorUF::Normalizar(ui->EditUF->text());
    filtro.TcCod = ui->EditTcCod->text();
    return filtro;
}

// Runs for the button, but also from FormShow and whenever an action calls Reselecionar, so the
// filter widgets decide what those list too.
void TFormPrincipal::bbSelecionarClick() {
    // A period the pickers cannot read would silently list the last one they could; the list
    // stays as it is.
    if (!ui->CBQQData->isChecked() &&
        !(EntradaDeData::conferir(ui->DTPDe) && EntradaDeData::conferir(ui->DTPAte))) {
        Mensagem(QStringLiteral("Data inválida no período: digite dia/mês/ano."), Informacao);
        return;
    }
    const FiltroListaNF filtro = filtroAtual();
    // The lambda refers to the local filter, so it must not be kept beyond this call.
    ExecutarComReconexao(DM->FDConnection1, [&filtro] {
        SelecionarListaNF(DM->FDQueryNF, filtro, StartupValues::current().CodigoEmpresaLogada);
    });
    // Every row of a new list is marked already; only the box has to say so.
    const QSignalBlocker bloqueio(ui->cbMarcarTodos);
    // With the signals blocked cbMarcarTodosClick does not run. That spares a needless marking of
    // the whole list, but the caption has to be set here.
    ui->cbMarcarTodos->setText(QStringLiteral("Desmarcar todos"));
    ui->cbMarcarTodos->setChecked(true);
}

void TFormPrincipal::cbMarcarTodosClick() {
    const bool marcar = ui->cbMarcarTodos->isChecked();
    // The caption names what the next click will do, not the present state: a checked box offers
    // to unmark.
    ui->cbMarcarTodos->setText(marcar ? QStringLiteral("Desmarcar todos")
                                      : QStringLiteral("Marcar todos"));
    MarcarTodos(DM->FDQueryNF, marcar);
}

void TFormPrincipal::DBGrid1DblClick() {
    InverterMarca(DM->FDQueryNF);
}

void TFormPrincipal::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Without this test each of them would reset the dates and load everything again.
    if (!event->spontaneous())
        FormShow();
}

// The order matters: AbrirConfiguracoes comes before ConfigurarFX, which tests FDQueryCert, and an
// EAbort raised there ends the start-up before the list is selected and the certificate read.
void TFormPrincipal::FormShow() {
    ui->PageControl1->setCurrentIndex(kAbaNF);
    // The constructor leaves CBQQData checked, so today's date is merely what the pickers offer
    // once the operator asks for a period.
    ui->DTPDe->setDate(QDate::currentDate());
    ui->DTPAte->setDate(QDate::currentDate());

    const int empresa = StartupValues::current().CodigoEmpresaLogada;
    TFDQuery &sql = DM->ExecutarSQL;
    // The actions share this query through m_contexto, so the former statement is closed and
    // cleared before Add appends a new one.
    sql.Close();
    sql.SQL.Clear();
    sql.SQL.Add(QStringLiteral("select parfan from par where parcod = :0"));
    sql.Params(0).setValue(empresa);
    sql.Open();
    const QString parfan = sql.FieldByName(QStringLiteral("parfan"))->AsString();

    DM->AbrirConfiguracoes(empresa);
    setWindowTitle(QStringLiteral("Trevix 4.0 - ") + parfan);
    ConfigurarFX();
    bbSelecionarClick();
    avisarValidadeCertificado();
}

void TFormPrincipal::ConfigurarFX() {
    // Without a "cert" row there is nothing to configure the engine with. The message has told the
    // operator, and EAbort then stops the caller: no list at start-up, no success message after
    // saving.
    if (DM->FDQueryCert.IsEmpty()) {
        Mensagem(QStringLiteral("Parâmentros não encontrados. Alimentar cadastro \"cert\"!"),
                 Informacao);
        throw EAbort();
    }
    const QString impressora = obterImpressoraPadrao();
    // Warnings found on the way come back through the callback and are shown as dialogs here,
    // since the base module has no widgets.
    DM->AplicarEmpresa(StartupValues::current().CodigoEmpresaLogada, impressora,
                       [](const QString &aviso) { Mensagem(aviso, Informacao); });
    ui->LabelImprPadrao->setText(impressora);
}

void TFormPrincipal::avisarValidadeCertificado() {
    TDateTime venc = 0;
    try {
        venc = DM->FxNFe1.SSL.CertDataVenc();
    } catch (const Exception &e) {
        // No certificate to read (none chosen yet, the store lacks it, a token's PIN refused or
        // the token absent): the picker is how the operator mends it, so the label says so instead
        // of an error at every start, and the status bar tells why.
        ui->LabelCertificado->setText(QStringLiteral("Certificado não encontrado"));
        m_painelStatus->setText(ui->LabelCertificado->text() + QStringLiteral(" - ") + e.Message());
        return;
    }
    DiasRestantes = diasAte(venc);
    // The limit is inclusive: 30 days left brings the warning and opens the message tab, 31 does
    // not. An expired certificate has a negative count and warns too.
    if (DiasRestantes <= 30) {
        // Arms the link again, so that the next click in the log opens the support page.
        ClicouLink = false;
        const QString link = DM->Instalacao.LinkSuporte;
        ui->RichEditMens->append(QStringLiteral("Certificado digital vence em %1 dias. Acesse o "
                                                "link para suporte: ")
                                     .arg(DiasRestantes));
        QTextCursor cursor = ui->RichEditMens->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        // The format gives only the look of a link. The text has no anchor, and the click is
        // caught by eventFilter.
        QTextCharFormat formato;
        formato.setForeground(Qt::blue);
        formato.setFontUnderline(true);
        cursor.insertText(link, formato);
        ui->PageControl1->setCurrentIndex(kAbaMensagem);
    }
    const QString texto = QStringLiteral("Certificado (válido até %1) (%2 dias)")
                              .arg(dataCurta(venc))
                              .arg(DiasRestantes);
    ui->LabelCertificado->setText(texto);
    m_painelStatus->setText(texto);
}

void TFormPrincipal::RichEditMensClick() {
    // A release of the mouse anywhere in the message log counts as a click on the link. Only the
    // first one opens the page; the flag stays up until the next expiry warning.
    if (ClicouLink)
        return;
    ClicouLink = true;
    QDesktopServices::openUrl(QUrl(DM->Instalacao.LinkSuporte));
}

bool TFormPrincipal::eventFilter(QObject *objeto, QEvent *evento) {
    // The event is observed, not consumed, so selecting text in the log with the mouse still
    // works.
    if (objeto == ui->RichEditMens->viewport() && evento->type() == QEvent::MouseButtonRelease)
        RichEditMensClick();
    return QMainWindow::eventFilter(objeto, evento);
}

void TFormPrincipal::bbSalvarSSLClick() {
    // Post fires the handlers set in TDM, which store each row in its own transaction. The
    // certificate row goes first and stays stored even if the mail row then fails; an exception
    // leaving Post skips the success message.
    for (TFDQuery *query : {&DM->FDQueryCert, &DM->FDQueryConf})
        if (query->State() == dsEdit || query->State() == dsInsert)
            query->Post();
    // Hands the new settings to the engine right away, without a restart.
    ConfigurarFX();
    Mensagem(QStringLiteral("Dados salvos com sucesso!"), Informacao);
}

void TFormPrincipal::sbtnGetCertClick() {
    TFDQuery &cert = DM->FDQueryCert;
    if (cert.IsEmpty())
        return;
    // A row already being edited is left in that state, so what the operator typed before opening
    // the picker is kept.
    if (cert.State() == dsBrowse)
        cert.Edit();
    const QString serie = DM->FxNFe1.SSL.SelecionarCertificado();
    // An empty serial number means nothing was chosen; the field and the label keep their values.
    if (serie.isEmpty())
        return;
    // The number waits in the edited row until that row is posted, as bbSalvarSSLClick does.
    cert.FieldByName(QStringLiteral("certnumserie"))->setAsString(serie);
    ui->LabelCertificado->setText(QStringLiteral("Certificado (válido até %1)")
                                      .arg(dataCurta(DM->FxNFe1.SSL.CertDataVenc())));
}

void TFormPrincipal::bbServicoClick() {
    executarAcao([this] { ConsultarStatusServico(DM->FxNFe1, *m_operador); });
}

// False means only that another action was running and this one never started. An action that
// stopped itself with EAbort still returns true, and other exceptions pass on to the caller.
bool TFormPrincipal::executarAcao(const std::function<void()> &acao) {
    // A named local, so that it covers acao up to the end of the method. A second call can arrive
    // meanwhile, because the engine's status changes let pending clicks through.
    GuardaAcao guarda;
    if (!guarda.Ativa()) {
        QApplication::beep();
        return false;
    }
    try {
        acao();
    } catch (const EAbort &) {
        // The action has shown and logged why it stopped.
    }
    return true;
}

void TFormPrincipal::mostrarOcupado(bool ocupado) {
    // The status popup lets clicks through while the engine blocks: the controls that start an
    // action stay disabled until it ends.
    for (QWidget *w :
         std::initializer_list<QWidget *>{ui->GroupBoxAcoes, ui->bbSalvarSSL, ui->bbSelecionar,
                                          ui->bbEnviarCCe, ui->bbInutilizarVarias, ui->bbEnvEvento})
        w->setEnabled(!ocupado);
    // Qt keeps override cursors on a stack, so each call with true needs exactly one with false,
    // or the busy cursor stays.
    if (ocupado)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TFormPrincipal::ligarAcoes() {
    // The values are matched by position and must follow the member order of ContextoAcoes. The
    // action classes below receive a reference to this object, so it has to exist before them and
    // stay in place.
    m_contexto.reset(new ContextoAcoes{DM->FxNFe1,
                                       DM->FxNFeDANFeRL1,
                                       DM->FDConnection1,
                                       DM->ExecutarSQL,
                                       DM->FDQueryNF,
                                       DM->FDQueryConf,
                                       DM->FDQueryCert,
                                       StartupValues::current().CodigoEmpresaLogada,
                                       StartupValues::current().CodigoFuncionarioLogado,
                                       DM->Instalacao.RespTec,
                                       *m_operador,
                                       {},
                                       {},
                                       {}});
    // The boxes are read at each call, not once at wiring time, so a box changed between two
    // actions counts for the second.
    m_contexto->Opcoes = [this] {
        OpcoesAcoes o;
        o.GerarXML = ui->cbGerarXML->isChecked();
        o.Sincrono = ui->cbSincrono->isChecked();
        o.EnviarEmail = ui->cbEnviarEmail->isChecked();
        o.EmailRCA = ui->cbEnviarEmailRCA->isChecked();
        o.Preview = ui->CBPreview->isChecked();
        o.NumCopias = ui->EditNumCopias->text();
        return o;
    };
    m_contexto->Reselecionar = [this] { bbSelecionarClick(); };
    // EnvioNFe takes the output object as well, hence this order.
    m_saida = std::make_unique<SaidaNFe>(*m_contexto);
    m_envio = std::make_unique<EnvioNFe>(*m_contexto, *m_saida);
    // Wraps a method into a slot that runs it under executarAcao. The method is captured by value
    // because the slot outlives this function.
    const auto acao = [this](auto metodo) { return [this, metodo] { executarAcao(metodo); }; };
    connect(ui->bbEnviar, &QPushButton::clicked, this, acao([this] { m_envio->bbEnviarClick(); }));
    connect(ui->bbProtocolar, &QPushButton::clicked, this,
            acao([this] { m_envio->bbProtocolarClick(); }));
    connect(ui->bbImprimir, &QPushButton::clicked, this,
            acao([this] { m_saida->bbImprimirClick(); }));
    connect(ui->bbExportar, &QPushButton::clicked, this,
            acao([this] { m_saida->bbExportarClick(); }));
    connect(ui->bbEmail, &QPushButton::clicked, this, acao([this] { m_saida->bbEmailClick(); }));
    ligarInutilizacaoEEventos();
    ligarCancelamentoECCe();
}

void TFormPrincipal::ligarInutilizacaoEEventos() {
    // Takes m_envio, so this must run after ligarAcoes has made it.
    m_inutilizacao = std::make_unique<InutilizacaoNFe>(*m_contexto, *m_envio);
    m_manifestacao = std::make_unique<ManifestacaoNFe>(*m_contexto);
    m_logInut = std::make_unique<LogDaAbaJanela>(ui->RichEditInut);
    m_logEvento = std::make_unique<LogDaAbaJanela>(ui->RichEditEvento);
    // The index chosen here is sent on as the event's identity, so the box must show Eventos()
    // complete and in its own order.
    ui->cbEventos->addItems(ManifestacaoNFe::Eventos());
    ui->cbEventos->setCurrentIndex(0);
    connect(ui->bbInutilizar, &QPushButton::clicked, this,
            [this] { executarAcao([this] { m_inutilizacao->bbInutilizarClick(); }); });
    connect(ui->bbInutilizarVarias, &QPushButton::clicked, this, [this] {
        // The fields are copied before the action starts: events are still handled while the
        // engine works, and typing in the tab then must not alter the range being sent.
        const FaixaInutilizacao faixa{ui->EditNF1->text(), ui->EditNf2->text(),
                                      ui->EditSerie->text(), ui->EditModelo->text(),
                                      ui->EditMotivo->text()};
        executarAcao([this, faixa] { m_inutilizacao->bbInutilizarVariasClick(faixa, *m_logInut); });
    });
    connect(ui->bbEnvEvento, &QPushButton::clicked, this, [this] {
        // Copied ahead for the same reason: key, event and justification stay as they were at the
        // click.
        const PedidoManifestacao pedido{ui->EditEveChave->text(), ui->cbEventos->currentIndex(),
                                        ui->EditxJus->text()};
        executarAcao([this, pedido] { m_manifestacao->bbEnvEventoClick(pedido, *m_logEvento); });
    });
}

void TFormPrincipal::ligarCancelamentoECCe() {
    m_cancelamento = std::make_unique<CancelamentoNFe>(*m_contexto, *m_envio);
    connect(ui->bbCancelar, &QPushButton::clicked, this,
            [this] { executarAcao([this] { m_cancelamento->bbCancelarClick(); }); });

    m_modeloCCe = std::make_unique<ModeloListaCCe>(&DM->DsCCe);
    // Sets the model on the grid, so the selection model used below exists only from here on.
    m_modeloCCe->instalar(ui->DBGrid2);
    // The invoice number is handed over as a function, so each use reads what the edit holds at
    // that moment.
    m_carta = std::make_unique<CartaCorrecao>(*m_contexto, DM->FDQueryCCe,
                                              [this] { return ui->EditNfNumCCe->text(); });
    // The grid's current row is the letters' current row, as the actions read it.
    connect(ui->DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                // Skips the call when the model already stands on that row.
                if (atual.isValid() && atual.row() != m_modeloCCe->currentRow())
                    m_modeloCCe->setCurrentRow(atual.row());
            });
    connect(ui->DBGrid2, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &indice) {
                if (indice.isValid())
                    m_modeloCCe->setCurrentRow(indice.row());
                m_carta->DBGrid2DblClick();
            });
    connect(ui->bbSelecionarCCe, &QPushButton::clicked, this,
            [this] { executarAcao([this] { m_carta->bbSelecionarCCeClick(); }); });
    // Enter presses the button instead of calling the action, so it passes through executarAcao
    // like a click.
    connect(ui->EditNfNumCCe, &QLineEdit::returnPressed, ui->bbSelecionarCCe, &QPushButton::click);
    connect(ui->bbEnviarCCe, &QPushButton::clicked, this,
            [this] { executarAcao([this] { m_carta->bbEnviarCCeClick(); }); });
    connect(ui->bbImprimirCarta, &QPushButton::clicked, this,
            [this] { executarAcao([this] { m_carta->bbImprimirCartaClick(); }); });
}

// Ties each widget to one column: the mail settings to the company's conf row, the remaining ones
// to the cert row. The pairing rests on the column names alone, so a renamed column has to be
// changed here as well.
void TFormPrincipal::ligarConfiguracao() {
    using DBControles::ligar;
    TDataSource &conf = DM->DsConf;
    TDataSource &cert = DM->DsCert;
    ligar(ui->DBEditHost, conf, QStringLiteral("conf_email_smtp"));
    ligar(ui->DBEditPorta, conf, QStringLiteral("conf_email_porta_smtp"));
    ligar(ui->DBEditUsuario, conf, QStringLiteral("conf_email_usuario"));
    ligar(ui->DBEditSenha, conf, QStringLiteral("conf_email_senha"));
    // Starts hidden; cbExibeSenha switches the echo mode afterwards and leaves the stored value
    // alone.
    ui->DBEditSenha->setEchoMode(QLineEdit::Password);
    ligar(ui->DBEditFrom, conf, QStringLiteral("conf_email_nome"));
    ligar(ui->DBEditSSL, conf, QStringLiteral("conf_email_usa_ssl"));
    ligar(ui->DBEditTLS, conf, QStringLiteral("conf_email_usa_aut"));
    ligar(ui->DBEditAssunto, conf, QStringLiteral("conf_email_titulo"));
    ligar(ui->DBMemoMensagem, conf, QStringLiteral("conf_email_text"));
    // The column holds the letters S and N instead of a boolean, so both are passed along.
    ligar(ui->DbCbEnviaEmailCopyEmp, conf, QStringLiteral("conf_envia_email_copy_empresa"),
          QStringLiteral("S"), QStringLiteral("N"));

    ligar(ui->DBEditNumSerie, cert, QStringLiteral("certnumserie"));
    ligar(ui->DBEditPastaXML, cert, QStringLiteral("certnfepastaxml"));
    ligar(ui->DBEditPastaPDF, cert, QStringLiteral("certnfepastapdf"));
    ligar(ui->DBEditLogo, cert, QStringLiteral("certlogo"));
    // The numbers are those of the NF-e layout, 1 for production and 2 for homologation, and do
    // not depend on the order of the buttons.
    ligar({{ui->DBRGAmbiente_Homologacao, 2}, {ui->DBRGAmbiente_Producao, 1}}, cert,
          QStringLiteral("certnfeambiente"));
    // In these groups each button stands for the letter kept in the column. A letter has meaning
    // only within its column: R is Retrato here but Referencia in certnfecodref, and L is
    // Lancamento in one group and Lateral in another.
    ligar({{ui->DBRGTipoDanfe_Retrato, QStringLiteral("R")},
           {ui->DBRGTipoDanfe_Paisagem, QStringLiteral("P")}},
          cert, QStringLiteral("certnfetipodanfe"));
    ligar({{ui->DBRGCodRef_Codigo, QStringLiteral("C")},
           {ui->DBRGCodRef_Referencia, QStringLiteral("R")}},
          cert, QStringLiteral("certnfecodref"));
    ligar({{ui->DBRGOrdItem_Lancamento, QStringLiteral("L")},
           {ui->DBRGOrdItem_CodigoReferencia, QStringLiteral("C")},
           {ui->DBRGOrdItem_Nome, QStringLiteral("N")}},
          cert, QStringLiteral("certnfeorditem"));
    ligar({{ui->DBRGPosicaoLogo_Lateral, QStringLiteral("L")},
           {ui->DBRGPosicaoLogo_Superior, QStringLiteral("S")}},
          cert, QStringLiteral("certposicaologo"));
    ligar(ui->DBCBTipoEnvio, cert, QStringLiteral("certnfetipoemissao"));
    ligar(ui->DBCBSSLCryptLib, cert, QStringLiteral("certnfesslcryptlib"));
    ligar(ui->DBCBSSLHttpLib, cert, QStringLiteral("certnfesslhttplib"));
    ligar(ui->DBCBSSLLib, cert, QStringLiteral("certnfessllib"));
    ligar(ui->DBCBSSLXmlSignLib, cert, QStringLiteral("certnfesslxmlsignlib"));
    ligar(ui->DBCBSSLType, cert, QStringLiteral("certnfessltype"));
    ligar(ui->DBEditMargemDir, cert, QStringLiteral("certnfemargemdireita"));
    ligar(ui->DBEditMargemEsq, cert, QStringLiteral("certnfemargemesquerda"));
    ligar(ui->DBEditMargemSup, cert, QStringLiteral("certnfemargemsuperior"));
    ligar(ui->DBEditMargemInf, cert, QStringLiteral("certnfemargeminferior"));
    ligar(ui->DBCBFonte, cert, QStringLiteral("certnfefonte"));
    ligar(ui->DBEditTamFonte, cert, QStringLiteral("certnfefontetamanho"));
}

void TFormPrincipal::closeEvent(QCloseEvent *event) {
    FormClose();
    QMainWindow::closeEvent(event);
}

// Posts nothing, so closing the window is no substitute for bbSalvarSSL. The connection itself is
// closed later, in the destructor.
void TFormPrincipal::FormClose() {
    DM->FDQueryCert.Close();
    DM->FDQueryConf.Close();
}

void TFormPrincipal::PageControl1Change(int indice) {
    if (indice == kAbaConfiguracao)
        CarregarAbaConfiguracao();
}

void TFormPrincipal::CarregarAbaConfiguracao() {
    // The system's default printer can change during the run, so the name is read again whenever
    // the tab is opened.
    ui->LabelImprPadrao->setText(obterImpressoraPadrao());
}

QString TFormPrincipal::obterImpressoraPadrao() {
    return QPrinterInfo::defaultPrinterName();
}

// --- automatic sending ---------------------------------------------------------------------------

void TFormPrincipal::ligarEnvioAutomatico() {
    m_envioAuto = new EnvioAutomatico(*m_contexto, *m_envio, this);
    // The cycle calls back here to set the filter and option widgets, so the window shows what the
    // automatic sending works with.
    m_envioAuto->Preparar = [this] { prepararCicloAutomatico(); };
    connect(ui->cbEnvioAuto, &QCheckBox::toggled, this, &TFormPrincipal::cbEnvioAutoClick);
}

void TFormPrincipal::cbEnvioAutoClick() {
    try {
        // The last argument unchecks the box. That fires toggled again, so this method is entered
        // a second time with false before the outer call returns.
        m_envioAuto->cbEnvioAutoClick(ui->cbEnvioAuto->isChecked(), ui->EditTempEnvioAuto->text(),
                                      [this] { ui->cbEnvioAuto->setChecked(false); });
    } catch (const EAbort &) {
        // The warning has been shown and the box unchecked.
    }
}

void TFormPrincipal::prepararCicloAutomatico() {
    // Starts from the operator's filter and writes the cycle's dates and situations back to the
    // widgets, where the next bbSelecionarClick reads them. The codes and the state are not
    // written back and stay as typed.
    const FiltroListaNF filtro =
        EnvioAutomatico::FiltroDoCiclo(filtroAtual(), QDate::currentDate());
    ui->DTPDe->setDate(filtro.De);
    ui->DTPAte->setDate(filtro.Ate);
    ui->CBNaoEnviado->setChecked(filtro.NaoEnviado);
    ui->CBRejeitado->setChecked(filtro.Rejeitado);
    ui->CBAutorizado->setChecked(filtro.Autorizado);
    ui->CBCancelado->setChecked(filtro.Cancelado);
    ui->CBInutilizado->setChecked(filtro.Inutilizado);
    ui->CBDenegado->setChecked(filtro.Denegado);
    // Through the boxes, so that their own handlers run and the option file follows.
    const OpcoesAcoes opcoes = EnvioAutomatico::OpcoesDoCiclo(m_contexto->Opcoes());
    // setChecked signals real changes only, so a box that already has the cycle's value writes
    // nothing to the file. Sincrono, EmailRCA and the number of copies are left as the operator
    // set them.
    ui->CBPreview->setChecked(opcoes.Preview);
    ui->cbGerarXML->setChecked(opcoes.GerarXML);
    ui->cbEnviarEmail->setChecked(opcoes.EnviarEmail);
}
