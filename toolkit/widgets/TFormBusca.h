#pragma once
// The two-column search dialog (unit UnBusca): the caller loads a query of the columns cod
// (integer) and des (text) behind the data source it was given, opens it with filtering off and
// shows the dialog modally; typing narrows the rows in memory on the selected column, Enter or a
// double click picks the current row into CodigoBusca, Esc leaves without a pick. The filter stays
// on the query after closing. Borrows the data source; owns its widgets. Nothing throws: a filter
// the dataset refuses is shown in the message dialog.
#include <QDialog>

class QLineEdit;
class QTableView;
class TDataSetModel;
class TDataSource;

class TFormBusca : public QDialog {
    Q_OBJECT
public:
    explicit TFormBusca(TDataSource *DsBusca, QWidget *parent = nullptr);
    ~TFormBusca() override;

    QTableView *DBGrid1 = nullptr;
    QLineEdit *EditBusca = nullptr;

    void DBGrid1DblClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormKeyPress(QChar tecla);
    void filtrar();

    TDataSource *m_ds;
    TDataSetModel *m_modelo = nullptr;
    int m_coluna = 0; // the selected column, also while the grid has no rows
};

// The code picked in the search dialog; 0 or less means nothing was picked.
extern int CodigoBusca;
// The search dialog of the run, created once and reused.
extern TFormBusca *FormBusca;
