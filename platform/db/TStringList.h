#pragma once
// A statement's text kept line by line, as queries build it (Clear, then Add one line at a time).
// Text() ends every line with a carriage return and a line feed, as the original's SQL text reads.
// OnChange lets the owning query react (close, forget parameters); it never throws from here.
#include <QString>
#include <QStringList>
#include <functional>

class TStringList {
public:
    enum class ChangeKind { Cleared, Added, Replaced };

    void Clear();
    void Add(const QString &line);
    int Count() const { return int(m_lines.size()); }
    QString Strings(int index) const { return m_lines.value(index); }
    QString operator[](int index) const { return Strings(index); }
    QString Text() const;
    // Replaces every line; the text is split at CR LF, LF or CR.
    void setText(const QString &text);
    const QStringList &Lines() const { return m_lines; }

    std::function<void(ChangeKind)> OnChange;

private:
    void changed(ChangeKind kind) {
        if (OnChange)
            OnChange(kind);
    }
    QStringList m_lines;
};
