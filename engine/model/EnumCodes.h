#pragma once
// Conversions between an enumeration of the model and the code text of its layout code list.
// Every enumeration specialises TEnumCodes with its (member, code) pairs; the first pair need not
// be ordinal 0, but a text that matches no code always yields ordinal 0 with the not-found flag.
#include <QString>
#include <array>
#include <utility>

template <typename E> struct TEnumCodes;

namespace EnumCodesDetail {
bool sameCode(const QString &text, const char *code);
}

template <typename E> QString EnumToStr(E value) {
    for (const auto &[member, code] : TEnumCodes<E>::items)
        if (member == value)
            return QString::fromLatin1(code);
    return {};
}

// Case-insensitive; ok is false when no code matches, and the enumeration's first member comes
// back.
template <typename E> E StrToEnum(bool &ok, const QString &text) {
    for (const auto &[member, code] : TEnumCodes<E>::items)
        if (EnumCodesDetail::sameCode(text, code)) {
            ok = true;
            return member;
        }
    ok = false;
    return E(0);
}

template <typename E> E StrToEnum(const QString &text) {
    bool ok = false;
    return StrToEnum<E>(ok, text);
}

// Every member of an enumeration in table order, for tests and tools that walk the code lists.
template <typename E> constexpr size_t EnumCount() {
    return TEnumCodes<E>::items.size();
}
