#include "EntradaDeData.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {
bool separador(const QString &texto) {
    return texto == QLatin1String("/") || texto == QLatin1String(".") ||
           texto == QLatin1String("-");
}

void marcar(QDateEdit *data, bool invalida) {
    data->setStyleSheet(invalida ? QStringLiteral("QDateEdit { background-color: #ffd0d0; }")
                                 : QString());
    data->setToolTip(invalida ? QStringLiteral("Data inválida: digite dia/mês/ano.") : QString());
}
} // namespace

EntradaDeData::EntradaDeData(QDateEdit *data) : QObject(data), m_data(data) {}

void EntradaDeData::instalar(QDateEdit *data) {
    auto *filtro = new EntradaDeData(data);
    data->installEventFilter(filtro);
    if (auto *edit = data->findChild<QLineEdit *>())
        connect(edit, &QLineEdit::textChanged, filtro, [data] { conferir(data); });
}

bool EntradaDeData::conferir(QDateEdit *data) {
    const bool aceita = data->hasAcceptableInput();
    marcar(data, !aceita);
    return aceita;
}

bool EntradaDeData::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == m_data && evento->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent *>(evento)->reason() != Qt::MouseFocusReason) {
        // Reached by the keyboard (Tab, Shift+Tab, a shortcut), the clerk types a whole date: start
        // at the day, after the picker has placed its own cursor.
        QTimer::singleShot(0, m_data, [data = m_data] {
            if (data->hasFocus())
                data->setSelectedSection(QDateTimeEdit::DaySection);
        });
        m_ultimaFoiDigito = false;
        return false;
    }
    if (objeto != m_data || evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    const QString texto = tecla->text();
    if (separador(texto) && m_ultimaFoiDigito) {
        m_ultimaFoiDigito = false;
        // The digit before completed its field and the picker has moved on already: this slash
        // closes the field just typed, it does not skip the next one.
        const QLineEdit *edit = m_data->findChild<QLineEdit *>();
        const int posicao =
            edit ? (edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition()) : 0;
        const QString atual = edit ? edit->text() : QString();
        if (posicao > 0 && posicao <= atual.size() && !atual.at(posicao - 1).isDigit())
            return true;
        return false;
    }
    m_ultimaFoiDigito = texto.size() == 1 && texto.at(0).isDigit();
    return false;
}
