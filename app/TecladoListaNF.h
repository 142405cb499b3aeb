#pragma once
// The "NF" tab without the mouse: Enter in a filter selects, Space on the grid flips the current
// row's mark, and Tab leaves the grid for the next control instead of walking its cells. Lives as
// a child of the grid.
#include <QList>
#include <QObject>
#include <functional>

class QTableView;
class QWidget;

class TecladoListaNF : public QObject {
    Q_OBJECT
public:
    TecladoListaNF(QTableView *grade, const QList<QWidget *> &filtros,
                   std::function<void()> selecionar, std::function<void()> inverterMarca);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QTableView *m_grade;
    QList<QWidget *> m_filtros;
    std::function<void()> m_selecionar;
    std::function<void()> m_inverterMarca;
};
