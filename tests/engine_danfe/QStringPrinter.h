#pragma once
// Lets GoogleTest print QString values in failure messages as text instead of bytes.
#include <QString>
#include <ostream>

inline void PrintTo(const QString &value, std::ostream *out) {
    *out << '"' << value.toStdString() << '"';
}
