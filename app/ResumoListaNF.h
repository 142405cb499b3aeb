#pragma once
// What the invoice list holds, said where the clerk looks: the status bar counts the listed and the
// marked invoices, and an empty list says so in the grid instead of showing bare headers. Follows
// the grid's model; recounts once per turn of the event loop however many marks changed. Lives as
// a child of the grid; borrows the list and the status bar. A long list is counted while the clerk
// already sees and scrolls its first rows.
#include <QObject>

class QLabel;
class QStatusBar;
class QTableView;
class TDataSet;

class ResumoListaNF : public QObject {
    Q_OBJECT
public:
    ResumoListaNF(QTableView *grade, TDataSet &lista, QStatusBar *barra);

    static QString TextoContagem(int listadas, int marcadas);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void agendar();
    void atualizar();
    void posicionarAviso();

    QTableView *m_grade;
    TDataSet &m_lista;
    QLabel *m_contagem;
    QLabel *m_vazio;
    bool m_agendado = false;
    // A long list is counted in the background; until then the status bar says it is counting.
    bool m_contando = false;
    bool m_contagemRespondida = false;
};
