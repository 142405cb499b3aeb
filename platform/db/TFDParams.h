#pragma once
// The parameters of a query in order of first appearance in its SQL; Items(i) is the i-th distinct
// marker whatever its name, which is how callers set :0, :1 ... by index. Bad indexes and names
// raise EDatabaseError.
#include "TFDParam.h"

#include <QStringList>
#include <vector>

class TFDParams {
public:
    int Count() const { return int(m_items.size()); }
    TFDParam &Items(int index);
    const TFDParam &Items(int index) const;
    TFDParam &operator[](int index) { return Items(index); }
    TFDParam &ParamByName(const QString &name);
    TFDParam *FindParam(const QString &name);

    // Re-creates the list from the names found in the SQL; with keepValues, a name still present
    // keeps its value (SQL being extended line by line), otherwise every parameter starts
    // unassigned.
    void rebuild(const QStringList &names, bool keepValues);

private:
    std::vector<TFDParam> m_items;
};
