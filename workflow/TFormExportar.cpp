/*
 * Builds the export dialog and hands back the operator's choices. The constructor lays out the
 * widgets and fills in the folder remembered in QSettings; the destructor stores it again. A
 * confirmed folder sets Selecionou and accepts the dialog, after which the caller reads Pasta, XML
 * and PDF while the dialog still exists, since they look straight at the widgets.
 */
#include "TFormExportar.h"

#include "Mensagem.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {
const QString kChave = QStringLiteral("Tessyn/DirExportarNFe");
} // namespace

TFormExportar::TFormExportar(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FormExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    auto *grupo = new QGroupBox(QStringLiteral("Selecione o local de exportação"), this);
    EditPath = new QLineEdit(grupo);
    EditPath->setObjectName(QStringLiteral("EditPath"));
    EditPath->setAccessibleName(QStringLiteral("Local de exportação"));
    auto *bbLocal = new QPushButton(QStringLiteral("..."), grupo);
    bbLocal->setObjectName(QStringLiteral("bbLocal"));
    bbLocal->setToolTip(QStringLiteral("Procurar Diretório"));
    // The caption is only dots, so a screen reader needs a spoken name.
    bbLocal->setAccessibleName(QStringLiteral("Procurar Diretório"));
    bbLocal->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    cbXML = new QCheckBox(QStringLiteral("XML"), grupo);
    cbXML->setObjectName(QStringLiteral("cbXML"));
    cbXML->setChecked(true);
    cbPDF = new QCheckBox(QStringLiteral("PDF"), grupo);
    cbPDF->setObjectName(QStringLiteral("cbPDF"));
    cbPDF->setChecked(true);
    auto *bbExportar = new QPushButton(QStringLiteral("&Exportar"), grupo);
    bbExportar->setObjectName(QStringLiteral("bbExportar"));
    bbExportar->setAccessibleName(QStringLiteral("Exportar"));
    // As the default button it also answers Enter pressed in the path field.
    bbExportar->setDefault(true);

    auto *linha = new QHBoxLayout;
    linha->addWidget(EditPath, 1);
    linha->addWidget(bbLocal);
    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(cbXML);
    opcoes->addWidget(cbPDF);
    opcoes->addStretch(1);
    opcoes->addWidget(bbExportar);
    auto *dentro = new QVBoxLayout(grupo);
    dentro->addLayout(linha);
    dentro->addLayout(opcoes);
    auto *fora = new QVBoxLayout(this);
    fora->addWidget(grupo);
    resize(511, 139);

    // Empty when no folder has been stored yet.
    EditPath->setText(QSettings().value(kChave).toString());
    connect(bbLocal, &QPushButton::clicked, this, &TFormExportar::bbLocalClick);
    connect(bbExportar, &QPushButton::clicked, this, &TFormExportar::bbExportarClick);
}

TFormExportar::~TFormExportar() {
    // Stored on destruction, so a path that was typed is remembered even when the dialog was
    // cancelled.
    QSettings().setValue(kChave, EditPath->text());
}

QString TFormExportar::Pasta() const {
    // Trimmed, so that a path of blanks counts as empty in bbExportarClick.
    return EditPath->text().trimmed();
}

bool TFormExportar::XML() const {
    return cbXML->isChecked();
}

bool TFormExportar::PDF() const {
    return cbPDF->isChecked();
}

void TFormExportar::bbLocalClick() {
    const QString pasta =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Diretórios"), EditPath->text());
    // Cancelling the folder chooser returns an empty text, and the path already in the field is
    // kept.
    if (!pasta.isEmpty())
        EditPath->setText(QDir::toNativeSeparators(pasta));
}

void TFormExportar::bbExportarClick() {
    // Only a blank path is refused, and the dialog stays open for another try. Whether the folder
    // exists is not checked here.
    if (Pasta().isEmpty()) {
        Mensagem(QStringLiteral("Caminho inválido."), Informacao);
        EditPath->setFocus();
        EditPath->selectAll();
        return;
    }
    // Set before accept(), which closes the dialog and lets the caller go on. Cancelling does not
    // pass here and leaves the flag false.
    Selecionou = true;
    accept();
}
