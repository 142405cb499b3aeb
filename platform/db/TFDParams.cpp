/*
 * Finds parameters by index or name in one vector and replaces that vector when the SQL's markers
 * change, so references and pointers handed out earlier do not outlive a rebuild.
 */
#include "TFDParams.h"

#include "EDatabaseError.h"

TFDParam &TFDParams::Items(int index) {
    if (index < 0 || index >= Count())
        throw EDatabaseError(QStringLiteral("Parameter index %1 out of range (%2 parameters)")
                                 .arg(index)
                                 .arg(Count()));
    return m_items[size_t(index)];
}

const TFDParam &TFDParams::Items(int index) const {
    return const_cast<TFDParams *>(this)->Items(index);
}

TFDParam *TFDParams::FindParam(const QString &name) {
    QString wanted = name;
    if (wanted.startsWith(QLatin1Char(':')))
        wanted.remove(0, 1);
    for (auto &p : m_items)
        if (p.Name().compare(wanted, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

TFDParam &TFDParams::ParamByName(const QString &name) {
    if (TFDParam *p = FindParam(name))
        return *p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void TFDParams::rebuild(const QStringList &names, bool keepValues) {
    std::vector<TFDParam> items;
    for (const QString &n : names) {
        TFDParam p(n);
        // FindParam still searches the old list, because m_items is replaced only after the loop.
        // An old parameter without a value stays unassigned instead of turning into null, so the
        // check before running still catches it.
        if (keepValues)
            if (const TFDParam *old = FindParam(n); old && old->Assigned())
                p.setValue(old->Value());
        items.push_back(std::move(p));
    }
    m_items = std::move(items);
}
