/*
 * Both methods search the list from the start, ignoring case; setting a known name overwrites its
 * value in place, so a name has one entry and keeps its first spelling and position.
 */
#include "TFDConnectionDefParams.h"

void TFDConnectionDefParams::setValue(const QString &name, const QString &value) {
    for (auto &item : m_items)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0) {
            item.second = value;
            return;
        }
    m_items.append({name, value});
}

QString TFDConnectionDefParams::value(const QString &name) const {
    for (const auto &item : m_items)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0)
            return item.second;
    return {};
}
