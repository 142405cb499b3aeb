#pragma once
// The export dialog (unit UnExportaArq): the caller sets Qexportacao (the data source) and Arquivo
// (the target path without extension) and shows it; "Ok" writes the spreadsheet (Arquivo + ".xlsx",
// or, when exportarexcel.jar is in the working folder, the text file handed to that converter) or
// the text file (Arquivo + ".txt"). Borrows the data source; owns its widgets. Export failures are
// shown in the message dialog.
#include <QDialog>
#include <QString>

class QRadioButton;
class QPushButton;
class TDataSource;

class TFormExportaArq : public QDialog {
    Q_OBJECT
public:
    explicit TFormExportaArq(QWidget *parent = nullptr);

    TDataSource *Qexportacao = nullptr;
    QString Arquivo;

    QRadioButton *Item0 = nullptr; // spreadsheet
    QRadioButton *Item1 = nullptr; // text file
    QPushButton *bbSelAb = nullptr;
    QPushButton *BitBtn1 = nullptr;

    void bbSelAbClick();
    // The text export without the completion message.
    void ExportarParaTexto(TDataSource *Ds, const QString &arquivo);
    // Starts the Java converter on a text export and does not wait for it.
    void exportarExcelJava(const QString &arquivo);
};

namespace UnExportaArq {
extern TFormExportaArq *FormExportaArq;
// The user who sees the converter's console; empty by default, so nobody does.
extern QString UsuarioSuporte;
} // namespace UnExportaArq
