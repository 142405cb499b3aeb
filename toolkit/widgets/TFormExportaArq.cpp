/*
 * Lets the operator choose between a spreadsheet and a text file and writes the data source
 * Qexportacao to a path built from Arquivo. Both must be set before "Ok" is pressed, because
 * bbSelAbClick uses them as they are. The export runs in the calling thread, while the optional
 * Java conversion goes on in a process of its own.
 */
#include "TFormExportaArq.h"

#include "Eventos.h"
#include "Exception.h"
#include "ExportacaoGrade.h"
#include "ExportarArquivo.h"
#include "Mensagem.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace UnExportaArq {
TFormExportaArq *FormExportaArq = nullptr;
QString UsuarioSuporte;
} // namespace UnExportaArq

namespace {
const QString kConversor = QStringLiteral("exportarexcel.jar");
}

TFormExportaArq::TFormExportaArq(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormExportaArq"));
    setWindowTitle(QStringLiteral("Exportar para Arquivo"));
    resize(405, 228);
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QLabel(QStringLiteral("Utilitário de Exportação de Arquivo."), this);
    QFont fonte = topo->font();
    fonte.setBold(true);
    topo->setFont(fonte);
    layout->addWidget(topo);
    auto *grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("RadioGroup1"));
    auto *layoutGrupo = new QVBoxLayout(grupo);
    Item0 = new QRadioButton(QStringLiteral("Exportar para Planilha (Excel) "), grupo);
    Item1 = new QRadioButton(QStringLiteral("Exportar para Arquivo de texto .txt"), grupo);
    // Radio buttons with the same parent exclude each other and one starts checked, so
    // bbSelAbClick needs to test only this one.
    Item0->setChecked(true);
    layoutGrupo->addWidget(Item0);
    layoutGrupo->addWidget(Item1);
    layout->addWidget(grupo);
    auto *botoes = new QHBoxLayout;
    bbSelAb = new QPushButton(QStringLiteral("Ok"), this);
    bbSelAb->setObjectName(QStringLiteral("bbSelAb"));
    BitBtn1 = new QPushButton(QStringLiteral("Sair"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    botoes->addStretch();
    botoes->addWidget(bbSelAb);
    botoes->addWidget(BitBtn1);
    layout->addLayout(botoes);
    connect(bbSelAb, &QPushButton::clicked, this, &TFormExportaArq::bbSelAbClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormExportaArq::bbSelAbClick() {
    // Hides the dialog and sets its result before the export starts, so a failed export still ends
    // as Accepted and the caller learns of it only through the message.
    accept();
    try {
        if (Item0->isChecked()) {
            if (QFile::exists(QDir::current().filePath(kConversor))) {
                // The text file is the converter's input and has to be complete before the process
                // starts.
                ExportarParaTexto(Qexportacao, Arquivo + QStringLiteral(".txt"));
                exportarExcelJava(Arquivo + QStringLiteral(".txt"));
            } else {
                ExportarPExcel(Qexportacao, Arquivo + QStringLiteral(".xlsx"));
            }
        } else {
            ExportarPTexto(Qexportacao, Arquivo + QStringLiteral(".txt"));
        }
    } catch (const Exception &e) {
        Mensagem(e.Message(), Erro);
    }
}

void TFormExportaArq::ExportarParaTexto(TDataSource *Ds, const QString &arquivo) {
    EscreverExportacaoTexto(Ds, arquivo);
}

void TFormExportaArq::exportarExcelJava(const QString &arquivo) {
    const QString jar = QDir(QCoreApplication::applicationDirPath()).filePath(kConversor);
    QProcess processo;
    processo.setProgram(QStringLiteral("java"));
    // The path goes as one argument, never through a shell.
    processo.setArguments({QStringLiteral("-jar"), jar, arquivo});
    // Both names being empty would compare as equal, so the first test keeps the console hidden
    // when no support user is set.
    const bool console = !UnExportaArq::UsuarioSuporte.isEmpty() &&
                         Eventos::UsuarioLogado == UnExportaArq::UsuarioSuporte;
    if (!console) {
        // The detached process would otherwise write to this program's own output streams.
        processo.setStandardOutputFile(QProcess::nullDevice());
        processo.setStandardErrorFile(QProcess::nullDevice());
    }
    // startDetached lets the converter outlive the local QProcess. False means that it could not
    // be started; a conversion that fails later is not noticed here.
    if (!processo.startDetached())
        Mensagem(QStringLiteral("Não foi possível executar o conversor: ") + processo.errorString(),
                 Advertencia);
}
