/*
 * Shows a list of certificates in a table and lets the user pick one, identified to the caller by
 * its serial. The table is the dialog's only store: fill() writes the choices into it, and
 * selectedSerial() and importFile() read serials back from its cells. When an importer is set, the
 * user can also load a file, whose import replaces the whole list and moves the selection to a new
 * entry. Ok stays disabled while no row is selected.
 */
#include "CertificateSelectionDialog.h"

#include "Exception.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The order is shared with the header labels in the constructor and the cells list in fill(); a
// new column has to go into all three at the same position, before ColumnCount.
enum Column { Holder, TaxId, Issuer, ValidFrom, ValidTo, Location, Serial, ColumnCount };
const QString importTitle = QStringLiteral("Importar certificado");
} // namespace

CertificateSelectionDialog::CertificateSelectionDialog(const QList<CertificateChoice> &choices,
                                                       const QString &title, const QString &prompt,
                                                       QWidget *parent)
    : QDialog(parent), m_prompt(new QLabel(prompt, this)), m_table(new QTableWidget(this)),
      m_import(new QPushButton(QStringLiteral("Importar certificado..."), this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setObjectName(QStringLiteral("CertificateSelectionDialog"));
    setWindowTitle(title);
    m_prompt->setObjectName(QStringLiteral("labelPrompt"));
    m_table->setObjectName(QStringLiteral("tableCertificados"));
    m_import->setObjectName(QStringLiteral("buttonImportar"));
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    // ActionRole makes the button trigger neither accepted nor rejected, so importing leaves the
    // dialog open.
    m_buttons->addButton(m_import, QDialogButtonBox::ActionRole);
    // Stays hidden until setImporter() supplies something to run.
    m_import->hide();

    m_table->setColumnCount(ColumnCount);
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Emitido para"), QStringLiteral("CNPJ/CPF"), QStringLiteral("Emitido por"),
         QStringLiteral("Válido a partir de"), QStringLiteral("Válido até"),
         QStringLiteral("Local"), QStringLiteral("Nº de série")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Besides keeping the list read-only, this protects the result, because the serial handed to
    // the caller is the text of a cell.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_table);
    layout->addWidget(m_buttons);
    resize(760, 320);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    connect(m_table, &QTableWidget::itemSelectionChanged, this,
            &CertificateSelectionDialog::updateOkButton);
    connect(m_import, &QPushButton::clicked, this, &CertificateSelectionDialog::askAndImport);
    fill(choices);
    if (!choices.isEmpty())
        m_table->selectRow(0);
    // Needed for an empty list: no row gets selected then, so no selection change would disable
    // Ok.
    updateOkButton();
}

// Replaces all rows. It leaves the selection to its callers, which select a row and refresh Ok
// afterwards.
void CertificateSelectionDialog::fill(const QList<CertificateChoice> &choices) {
    m_table->clearContents();
    m_table->setRowCount(int(choices.size()));
    const QDateTime now = QDateTime::currentDateTime();
    for (int row = 0; row < choices.size(); ++row) {
        const CertificateChoice &c = choices.at(row);
        const QString validTo = c.validTo.toString(QStringLiteral("dd/MM/yyyy"));
        // An invalid end date does not count as expired. Expired rows are shown in red with a
        // suffix, as in "10/03/2024 (vencido)", but can still be selected.
        const bool expired = c.validTo.isValid() && c.validTo < now;
        const QStringList cells = {c.holder,
                                   c.taxId,
                                   c.issuer,
                                   c.validFrom.toString(QStringLiteral("dd/MM/yyyy")),
                                   expired ? validTo + QStringLiteral(" (vencido)") : validTo,
                                   c.location,
                                   c.serial};
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            if (expired)
                item->setForeground(Qt::red);
            // The table takes ownership of the item and deletes it when the contents are cleared.
            m_table->setItem(row, column, item);
        }
    }
    m_table->resizeColumnsToContents();
}

QString CertificateSelectionDialog::selectedSerial() const {
    // Whole rows are selected one at a time, so every selected item lies in the same row and the
    // first one is enough to find it.
    const QList<QTableWidgetItem *> selected = m_table->selectedItems();
    if (selected.isEmpty())
        return QString();
    const QTableWidgetItem *serial = m_table->item(selected.first()->row(), Serial);
    return serial ? serial->text() : QString();
}

void CertificateSelectionDialog::setImporter(const CertificateImporter &importer) {
    m_importer = importer;
    // An empty importer hides the button again, and importFile() then returns false without
    // reading anything.
    m_import->setVisible(bool(importer));
}

bool CertificateSelectionDialog::importFile(const QString &path, const QString &password) {
    if (!m_importer)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::warning(this, importTitle, QStringLiteral("Não foi possível ler ") + path);
        return false;
    }
    // The serials must be collected before fill() overwrites the table, as they are how new
    // entries are recognised below.
    QSet<QString> before;
    for (int row = 0; row < m_table->rowCount(); ++row)
        before.insert(m_table->item(row, Serial)->text());
    QList<CertificateChoice> choices;
    try {
        // The importer returns the complete new list, not just the added certificate. If it throws
        // an Exception, the table and its selection stay as they were.
        choices = m_importer(file.readAll(), password);
    } catch (const Exception &e) {
        QMessageBox::warning(this, importTitle, e.Message());
        return false;
    }
    fill(choices);
    // The last row whose serial was not there before wins: with A and B before and A, C, D after,
    // row 2 is selected. Importing a certificate already listed adds no new serial and selects row
    // 0.
    int select = 0;
    for (int row = 0; row < choices.size(); ++row)
        if (!before.contains(choices.at(row).serial))
            select = row;
    if (!choices.isEmpty())
        m_table->selectRow(select);
    updateOkButton();
    return true;
}

void CertificateSelectionDialog::askAndImport() {
    const QString path = QFileDialog::getOpenFileName(
        this, importTitle, QString(), QStringLiteral("Certificados A1 (*.pfx *.p12)"));
    if (path.isEmpty())
        return;
    // Tells a cancelled prompt from an empty password, which is passed on to the importer like any
    // other.
    bool ok = false;
    QString password =
        QInputDialog::getText(this, importTitle, QStringLiteral("Senha do certificado:"),
                              QLineEdit::Password, QString(), &ok);
    if (ok)
        importFile(path, password);
    // Reached after a cancelled prompt and a failed import too, since importFile() reports an
    // Exception by returning false.
    password.fill(QLatin1Char('\0'));
}

void CertificateSelectionDialog::updateOkButton() {
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_table->selectedItems().isEmpty());
}
