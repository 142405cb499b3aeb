#pragma once
// An owned, ordered list of the document model. Add/New create an empty item, append it and return
// it for filling; references to items stay valid while other items are added. Copying a list copies
// its items. Items() raises EArgumentOutOfRangeException for an index outside 0 .. Count() - 1.
#include "EArgumentOutOfRangeException.h"

#include <deque>

template <class T> class TFxCollection {
public:
    using Item = T;

    T &Add() { return m_items.emplace_back(); }
    T &New() { return Add(); }
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }

    T &Items(int index) {
        check(index);
        return m_items[size_t(index)];
    }
    const T &Items(int index) const {
        check(index);
        return m_items[size_t(index)];
    }
    T &operator[](int index) { return Items(index); }
    const T &operator[](int index) const { return Items(index); }

    void Assign(const TFxCollection &source) { m_items = source.m_items; }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    void check(int index) const {
        if (index < 0 || index >= Count())
            throw EArgumentOutOfRangeException();
    }

    std::deque<T> m_items;
};
