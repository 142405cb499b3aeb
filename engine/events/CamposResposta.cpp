/*
 * Reads answer fields through Texto, which gives the same empty string for a null node, an absent
 * child or an empty element, so the converters need no separate tests.
 */
#include "CamposResposta.h"

#include "XmlConteudo.h"

namespace CamposResposta {
QString Texto(const TFxXmlNode &no, const QString &nome) {
    if (no.isNull())
        return {};
    const TFxXmlNode filho = no.ChildAnyNs(nome);
    return filho.isNull() ? QString() : filho.Content().trimmed();
}

int Inteiro(const TFxXmlNode &no, const QString &nome) {
    return int(XmlConteudo::ConverterInteiro(Texto(no, nome)));
}

TDateTime DataHora(const TFxXmlNode &no, const QString &nome) {
    return XmlConteudo::ConverterDataHora(Texto(no, nome));
}
} // namespace CamposResposta
