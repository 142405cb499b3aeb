#include "CertificateSelectionDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
enum Column { Holder, TaxId, Issuer, ValidFrom, ValidTo, Serial, ColumnCount };
}

CertificateSelectionDialog::CertificateSelectionDialog(const QList<CertificateChoice> &choices,
                                                       const QString &title, const QString &prompt,
                                                       QWidget *parent)
    : QDialog(parent), m_prompt(new QLabel(prompt, this)), m_table(new QTableWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setObjectName(QStringLiteral("CertificateSelectionDialog"));
    setWindowTitle(title);
    m_prompt->setObjectName(QStringLiteral("labelPrompt"));
    m_table->setObjectName(QStringLiteral("tableCertificados"));
    m_buttons->setObjectName(QStringLiteral("buttonBox"));

    m_table->setColumnCount(ColumnCount);
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Emitido para"), QStringLiteral("CNPJ/CPF"), QStringLiteral("Emitido por"),
         QStringLiteral("Válido a partir de"), QStringLiteral("Válido até"),
         QStringLiteral("Nº de série")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->setRowCount(int(choices.size()));
    const QDateTime now = QDateTime::currentDateTime();
    for (int row = 0; row < choices.size(); ++row) {
        const CertificateChoice &c = choices.at(row);
        const QString validTo = c.validTo.toString(QStringLiteral("dd/MM/yyyy"));
        const bool expired = c.validTo.isValid() && c.validTo < now;
        const QStringList cells = {c.holder,
                                   c.taxId,
                                   c.issuer,
                                   c.validFrom.toString(QStringLiteral("dd/MM/yyyy")),
                                   expired ? validTo + QStringLiteral(" (vencido)") : validTo,
                                   c.serial};
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            if (expired)
                item->setForeground(Qt::red);
            m_table->setItem(row, column, item);
        }
    }
    m_table->resizeColumnsToContents();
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
    if (!choices.isEmpty())
        m_table->selectRow(0);
    updateOkButton();
}

QString CertificateSelectionDialog::selectedSerial() const {
    const QList<QTableWidgetItem *> selected = m_table->selectedItems();
    if (selected.isEmpty())
        return QString();
    const QTableWidgetItem *serial = m_table->item(selected.first()->row(), Serial);
    return serial ? serial->text() : QString();
}

void CertificateSelectionDialog::updateOkButton() {
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_table->selectedItems().isEmpty());
}
