#include "TRetInutNFe.h"

#include "TFxXmlDocument.h"
#include "XmlConteudo.h"

namespace {
QString texto(const TFxXmlNode &no, const QString &nome) {
    if (no.isNull())
        return {};
    const TFxXmlNode filho = no.ChildAnyNs(nome);
    return filho.isNull() ? QString() : filho.Content().trimmed();
}

int inteiro(const TFxXmlNode &no, const QString &nome) {
    return int(XmlConteudo::ConverterInteiro(texto(no, nome)));
}
} // namespace

void TRetInutNFe::LerXml(const QByteArray &textoXml) {
    *this = TRetInutNFe();
    TFxXmlDocument doc;
    doc.LoadFromXml(textoXml);
    const TFxXmlNode raiz = doc.Root();
    versao = raiz.Attribute(QStringLiteral("versao"));
    const TFxXmlNode inf = raiz.ChildAnyNs(QStringLiteral("infInut"));
    if (inf.isNull())
        return;
    Id = inf.Attribute(QStringLiteral("Id"));
    tpAmb = texto(inf, QStringLiteral("tpAmb")) == QLatin1String("1") ? taProducao : taHomologacao;
    verAplic = texto(inf, QStringLiteral("verAplic"));
    cStat = inteiro(inf, QStringLiteral("cStat"));
    xMotivo = texto(inf, QStringLiteral("xMotivo"));
    cUF = inteiro(inf, QStringLiteral("cUF"));
    ano = inteiro(inf, QStringLiteral("ano"));
    CNPJ = texto(inf, QStringLiteral("CNPJ"));
    if (CNPJ.isEmpty())
        CNPJ = texto(inf, QStringLiteral("CPF"));
    Modelo = inteiro(inf, QStringLiteral("mod"));
    Serie = inteiro(inf, QStringLiteral("serie"));
    nNFIni = inteiro(inf, QStringLiteral("nNFIni"));
    nNFFin = inteiro(inf, QStringLiteral("nNFFin"));
    dhRecbto = XmlConteudo::ConverterDataHora(texto(inf, QStringLiteral("dhRecbto")));
    nProt = texto(inf, QStringLiteral("nProt"));
}
