#pragma once
// Typing a date the way clerks do, "01/11/2025" with the slashes, into a date picker. The picker
// moves to the next field by itself once a field is complete, so the slash typed after it would
// skip the month; that slash is swallowed here. Reached by the keyboard, the picker starts at
// the day. A text that is not a date paints the picker red with a tooltip until it is mended.
// The filter is a child of the picker and goes with it.
#include <QObject>

class QDateEdit;

class EntradaDeData : public QObject {
    Q_OBJECT
public:
    static void instalar(QDateEdit *data);
    // Whether the picker's text is a date it accepts; marks it red when not.
    static bool conferir(QDateEdit *data);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    explicit EntradaDeData(QDateEdit *data);
    QDateEdit *m_data;
    bool m_ultimaFoiDigito = false;
};
