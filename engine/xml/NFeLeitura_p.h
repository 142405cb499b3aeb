#pragma once
// Private to the NF-e reader: typed reads of a child element's text, each following the reader's
// conversion rules (trimmed text; absent or malformed reads as the kind's empty value).
#include "EnumCodes.h"
#include "TFxXmlNode.h"
#include "XmlConteudo.h"
#include "XmlTextFilter.h"
#include "fixed4.h"

namespace NFeLeitura {
inline QString texto(const TFxXmlNode &pai, const char *tag) {
    const TFxXmlNode n = pai.Child(QLatin1String(tag));
    return n.isNull() ? QString() : XmlTextFilter::trim(n.Content());
}
inline int inteiro(const TFxXmlNode &pai, const char *tag) {
    return int(XmlConteudo::ConverterInteiro(texto(pai, tag)));
}
inline double decimal(const TFxXmlNode &pai, const char *tag) {
    return XmlConteudo::ConverterDecimal(texto(pai, tag));
}
inline fixed4 f4(const TFxXmlNode &pai, const char *tag) {
    return XmlConteudo::ConverterFixed4(texto(pai, tag));
}
inline decimal10 exato(const TFxXmlNode &pai, const char *tag) {
    return XmlConteudo::ConverterDecimalExato(texto(pai, tag));
}
inline TDateTime data(const TFxXmlNode &pai, const char *tag) {
    return XmlConteudo::ConverterDataHora(texto(pai, tag));
}
template <typename E> E codigo(const TFxXmlNode &pai, const char *tag) {
    return StrToEnum<E>(texto(pai, tag));
}
// CNPJ or CPF, whichever the element carries (CNPJ first).
inline QString cnpjcpf(const TFxXmlNode &pai) {
    const QString cnpj = texto(pai, "CNPJ");
    return cnpj.isEmpty() ? texto(pai, "CPF") : cnpj;
}
} // namespace NFeLeitura
