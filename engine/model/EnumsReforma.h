/*
 * Holds the situation and donation enums of the tax-reform groups, with a TEnumCodes table for
 * each that supplies the code strings. In both enums the member without a code has value 0, so a
 * zero-initialised field states nothing. Ordinals differ from codes, so conversions must use the
 * tables.
 */
#pragma once
// Code lists of the tax-reform groups (IBS, CBS, selective tax).
#include "EnumCodes.h"

#include <QtGlobal>

// IBS/CBS situation, written as three digits; cstNenhum means the item carries no IBS/CBS group.
enum TCSTIBSCBS : quint8 {
    cstNenhum,
    cst000,
    cst010,
    cst011,
    cst200,
    cst220,
    cst221,
    cst222,
    cst400,
    cst410,
    cst510,
    cst515,
    cst550,
    cst620,
    cst800,
    cst810,
    cst811,
    cst820,
    cst830
};
// The leading zeros are part of the code: cst010 has ordinal 2 and gives "010", not "10".
template <> struct TEnumCodes<TCSTIBSCBS> {
    static constexpr auto items =
        std::to_array<std::pair<TCSTIBSCBS, const char *>>({{cstNenhum, ""},
                                                            {cst000, "000"},
                                                            {cst010, "010"},
                                                            {cst011, "011"},
                                                            {cst200, "200"},
                                                            {cst220, "220"},
                                                            {cst221, "221"},
                                                            {cst222, "222"},
                                                            {cst400, "400"},
                                                            {cst410, "410"},
                                                            {cst510, "510"},
                                                            {cst515, "515"},
                                                            {cst550, "550"},
                                                            {cst620, "620"},
                                                            {cst800, "800"},
                                                            {cst810, "810"},
                                                            {cst811, "811"},
                                                            {cst820, "820"},
                                                            {cst830, "830"}});
};

// indDoacao: only "yes" has a code in the layout; the writer writes the tag only then.
enum TindDoacao : quint8 { idoNenhum, idoSim, idoNao };
template <> struct TEnumCodes<TindDoacao> {
    static constexpr auto items = std::to_array<std::pair<TindDoacao, const char *>>(
        {{idoNenhum, ""}, {idoSim, "1"}, {idoNao, "0"}});
};
