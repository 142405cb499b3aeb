#include "TFormPrincipal.h"

#include "Eventos.h"
#include "Exception.h"
#include "FiltroLookups.h"
#include "ListaNF.h"
#include "ListaNFDelegate.h"
#include "MarcasNF.h"
#include "Mensagem.h"
#include "StartupValues.h"
#include "TDM.h"
#include "TDataSetModel.h"
#include "ui_TFormPrincipal.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QPrinterInfo>
#include <QRegularExpressionValidator>
#include <QShortcut>

TFormPrincipal *FormPrincipal = nullptr;

namespace {
constexpr int kAbaNF = 0;
constexpr int kAbaConfiguracao = 5;
} // namespace

TFormPrincipal::TFormPrincipal(const QStringList &parametros, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TFormPrincipal>()) {
    ui->setupUi(this);
    m_painelStatus = new QLabel(this);
    ui->StatusBar1->addWidget(m_painelStatus, 1);

    const StartupValues valores = StartupValues::fromParameters(parametros);
    StartupValues::setCurrent(valores);
    DM->Conectar(valores);
    // The filter edits' lookups: five search lists and the state's lookup controller.
    Eventos::SetConnection(&DM->FDConnection1);
    new FiltroLookups(DM->FDQueryBusca, DM->DsBusca,
                      {ui->bbCar, ui->bbNFe, ui->bbPar, ui->bbRCA, ui->bbTC, ui->bbUF,
                       ui->EditCarCod, ui->EditNFiscal, ui->EditParCod, ui->EditRcaCod,
                       ui->EditTcCod, ui->EditUF, ui->EditUFDes},
                      this);

    salvarEstadoCheckbox();
    ui->CBQQData->setChecked(true);
    ligarOpcoes();
    configurarLista();

    connect(ui->bbSelecionar, &QPushButton::clicked, this, &TFormPrincipal::bbSelecionarClick);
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
    ui->DBGrid1->setModel(nullptr);
    m_modeloNF.reset();
    if (DM)
        DM->FDConnection1.Close();
}

QList<std::pair<QCheckBox *, QString>> TFormPrincipal::opcoesPersistidas() const {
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

    connect(ui->cbGerarXML, &QCheckBox::toggled, this, [](bool marcado) {
        if (marcado)
            Mensagem(QStringLiteral("Utilize essa opção apenas quando tiver retorno de falha de "
                                    "validação na Receita."),
                     Informacao);
    });
    connect(ui->cbExibeSenha, &QCheckBox::toggled, this, [this](bool exibe) {
        ui->DBEditSenha->setEchoMode(exibe ? QLineEdit::Normal : QLineEdit::Password);
    });
    ui->EditTempEnvioAuto->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), ui->EditTempEnvioAuto));
}

void TFormPrincipal::configurarLista() {
    const auto &colunas = ColunasListaNF();
    QStringList campos;
    for (const ColunaListaNF &coluna : colunas)
        campos << coluna.Campo;
    m_modeloNF = std::make_unique<TDataSetModel>(&DM->DsNF);
    m_modeloNF->setColumns(campos);
    ui->DBGrid1->setModel(m_modeloNF.get());
    m_delegate = new ListaNFDelegate(DM->FDQueryNF, 0, ui->DBGrid1);
    ui->DBGrid1->setItemDelegate(m_delegate);
    ui->DBGrid1->verticalHeader()->setDefaultSectionSize(ui->DBGrid1->fontMetrics().height() + 6);
    ui->DBGrid1->verticalHeader()->hide();
    // The mark column is narrower than the style's default minimum.
    ui->DBGrid1->horizontalHeader()->setMinimumSectionSize(16);

    connect(ui->cbMarcarTodos, &QCheckBox::toggled, this, &TFormPrincipal::cbMarcarTodosClick);
    // The grid's current row is the list's current row, as the actions walk and read it.
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                if (atual.isValid() && atual.row() != m_modeloNF->currentRow())
                    m_modeloNF->setCurrentRow(atual.row());
            });
    connect(m_modeloNF.get(), &TDataSetModel::currentRowChanged, this, [this](int linha) {
        const QModelIndex atual = ui->DBGrid1->currentIndex();
        if (linha >= 0 && atual.row() != linha)
            ui->DBGrid1->setCurrentIndex(m_modeloNF->index(linha, qMax(0, atual.column())));
    });
    connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &indice) {
                if (indice.isValid())
                    m_modeloNF->setCurrentRow(indice.row());
                DBGrid1DblClick();
            });
}

void TFormPrincipal::salvarEstadoCheckbox() {
    const auto persistidas = opcoesPersistidas();
    for (const auto &[caixa, chave] : persistidas)
        caixa->setChecked(m_opcoes.ler(chave));
}

FiltroListaNF TFormPrincipal::filtroAtual() const {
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
    filtro.UF = ui->EditUF->text();
    filtro.TcCod = ui->EditTcCod->text();
    return filtro;
}

void TFormPrincipal::bbSelecionarClick() {
    SelecionarListaNF(DM->FDQueryNF, filtroAtual(), StartupValues::current().CodigoEmpresaLogada);
    const auto &colunas = ColunasListaNF();
    for (int i = 0; i < int(colunas.size()); ++i) {
        if (colunas[i].Largura > 0)
            ui->DBGrid1->setColumnWidth(i, colunas[i].Largura);
    }
    // Every row of a new list is marked already; only the box has to say so.
    const QSignalBlocker bloqueio(ui->cbMarcarTodos);
    ui->cbMarcarTodos->setText(QStringLiteral("Desmarcar todos"));
    ui->cbMarcarTodos->setChecked(true);
}

void TFormPrincipal::cbMarcarTodosClick() {
    const bool marcar = ui->cbMarcarTodos->isChecked();
    ui->cbMarcarTodos->setText(marcar ? QStringLiteral("Desmarcar todos")
                                      : QStringLiteral("Marcar todos"));
    MarcarTodos(DM->FDQueryNF, marcar);
}

void TFormPrincipal::DBGrid1DblClick() {
    InverterMarca(DM->FDQueryNF);
}

void TFormPrincipal::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormPrincipal::FormShow() {
    ui->PageControl1->setCurrentIndex(kAbaNF);
    ui->DTPDe->setDate(QDate::currentDate());
    ui->DTPAte->setDate(QDate::currentDate());

    const int empresa = StartupValues::current().CodigoEmpresaLogada;
    TFDQuery &sql = DM->ExecutarSQL;
    sql.Close();
    sql.SQL.Clear();
    sql.SQL.Add(QStringLiteral("select parfan from par where parcod = :0"));
    sql.Params(0).setValue(empresa);
    sql.Open();
    const QString parfan = sql.FieldByName(QStringLiteral("parfan"))->AsString();

    for (TFDQuery *query : {&DM->FDQueryConf, &DM->FDQueryCert}) {
        query->Close();
        query->Params(0).setValue(empresa);
        query->Open();
    }
    setWindowTitle(QStringLiteral("Trevix 4.0 - ") + parfan);
    ConfigurarFX();
    bbSelecionarClick();
}

void TFormPrincipal::ConfigurarFX() {
    if (DM->FDQueryCert.IsEmpty()) {
        Mensagem(QStringLiteral("Parâmentros não encontrados. Alimentar cadastro \"cert\"!"),
                 Informacao);
        throw EAbort();
    }
    // The engine, mail and DANFE components take the company's settings here once the engine is in
    // place.
    ui->LabelImprPadrao->setText(obterImpressoraPadrao());
    DM->ExecutarSQL.Close();
}

void TFormPrincipal::closeEvent(QCloseEvent *event) {
    FormClose();
    QMainWindow::closeEvent(event);
}

void TFormPrincipal::FormClose() {
    DM->FDQueryCert.Close();
    DM->FDQueryConf.Close();
}

void TFormPrincipal::PageControl1Change(int indice) {
    if (indice == kAbaConfiguracao)
        CarregarAbaConfiguracao();
}

void TFormPrincipal::CarregarAbaConfiguracao() {
    ui->LabelImprPadrao->setText(obterImpressoraPadrao());
}

QString TFormPrincipal::obterImpressoraPadrao() {
    return QPrinterInfo::defaultPrinterName();
}
