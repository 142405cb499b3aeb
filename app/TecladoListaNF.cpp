/*
 * Turns two key presses into callbacks. The constructor installs this object as event filter on
 * the grid and on each filter widget; eventFilter then tells them apart by the receiving object
 * and swallows just the keys it acts on, so the others reach their widget as usual.
 */
#include "TecladoListaNF.h"

#include <QKeyEvent>
#include <QTableView>

TecladoListaNF::TecladoListaNF(QTableView *grade, const QList<QWidget *> &filtros,
                               std::function<void()> selecionar,
                               std::function<void()> inverterMarca)
    : QObject(grade), m_grade(grade), m_filtros(filtros), m_selecionar(std::move(selecionar)),
      m_inverterMarca(std::move(inverterMarca)) {
    grade->setTabKeyNavigation(false);
    grade->installEventFilter(this);
    for (QWidget *filtro : filtros)
        filtro->installEventFilter(this);
}

bool TecladoListaNF::eventFilter(QObject *objeto, QEvent *evento) {
    if (evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    // The keypad's Enter carries KeypadModifier, so that flag is masked out first; Ctrl+Space
    // still counts as modified and passes through.
    const bool semModificador = (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (objeto == m_grade) {
        if (tecla->key() == Qt::Key_Space && semModificador) {
            m_inverterMarca();
            return true;
        }
        return false;
    }
    if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && semModificador &&
        m_filtros.contains(qobject_cast<QWidget *>(objeto))) {
        m_selecionar();
        return true;
    }
    return false;
}
