#pragma once
// A dataset over rows given by the test, recording what it was asked to write (or refusing on
// demand).
#include "EDatabaseError.h"
#include "TDataSet.h"

class MemoryDataSet : public TDataSet {
public:
    std::vector<TFieldDef> defs;
    std::vector<QVector<QVariant>> rows;
    std::vector<TRecordChange> written;
    int applyCalls = 0;
    bool refuse = false;

protected:
    void InternalOpen(std::vector<TFieldDef> &d, std::vector<QVector<QVariant>> &r) override {
        d = defs;
        r = rows;
    }
    void ApplyChanges(std::vector<TRecordChange> &changes) override {
        ++applyCalls;
        if (refuse)
            throw EDatabaseError(QStringLiteral("refused"));
        for (auto &c : changes)
            written.push_back(c);
    }
};

inline TFieldDef def(const char *name, TFieldType type, int size = 0) {
    TFieldDef d;
    d.name = QString::fromLatin1(name);
    d.type = type;
    d.size = size;
    return d;
}
