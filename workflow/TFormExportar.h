#pragma once
// The export dialog: the folder the marked invoices' files go to (remembered per user through
// QSettings, "DirExportarNFe") and whether XML and PDF files are written. Selecionou tells whether
// the operator confirmed a folder.
#include <QDialog>

class QCheckBox;
class QLineEdit;

class TFormExportar : public QDialog {
    Q_OBJECT
public:
    explicit TFormExportar(QWidget *parent = nullptr);
    ~TFormExportar() override;

    bool Selecionou = false;
    QString Pasta() const;
    bool XML() const;
    bool PDF() const;

private:
    void bbExportarClick();
    void bbLocalClick();

    QLineEdit *EditPath;
    QCheckBox *cbXML;
    QCheckBox *cbPDF;
};
