#pragma once
// A tab's own log on the main window: lines appended as plain text (an answer's XML stays text),
// on the text widget the window owns and outlives this.
#include "LogAcao.h"

#include <QTextCursor>
#include <QTextEdit>

class LogDaAbaJanela : public LogDaAba {
public:
    explicit LogDaAbaJanela(QTextEdit *edit) : m_edit(edit) {}

    void Limpar() override {
        m_edit->clear();
        m_vazio = true;
    }
    void Escrever(const QString &linha) override {
        QTextCursor cursor(m_edit->document());
        cursor.movePosition(QTextCursor::End);
        if (!m_vazio || !m_edit->document()->isEmpty())
            cursor.insertBlock();
        cursor.insertText(linha);
        m_vazio = false;
        m_edit->setTextCursor(cursor);
    }

private:
    QTextEdit *m_edit;
    bool m_vazio = true;
};
