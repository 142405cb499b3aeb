/*
 * Reads the answer to a voiding request into plain fields, taking versao from the root and the
 * rest from infInut.
 */
#include "TRetInutNFe.h"

#include "CamposResposta.h"
#include "TFxXmlDocument.h"

namespace {
using CamposResposta::Inteiro;
using CamposResposta::Texto;
} // namespace

void TRetInutNFe::LerXml(const QByteArray &textoXml) {
    *this = TRetInutNFe();
    TFxXmlDocument doc;
    // A parse failure leaves through the exception with the fields already reset, whereas
    // TRetEventoNFe catches it and returns false.
    doc.LoadFromXml(textoXml);
    const TFxXmlNode raiz = doc.Root();
    versao = raiz.Attribute(QStringLiteral("versao"));
    const TFxXmlNode inf = raiz.ChildAnyNs(QStringLiteral("infInut"));
    // Without infInut only versao is filled, and cStat stays 0.
    if (inf.isNull())
        return;
    Id = inf.Attribute(QStringLiteral("Id"));
    tpAmbTexto = Texto(inf, QStringLiteral("tpAmb"));
    // Whatever is not 1 counts as homologation; tpAmbTexto keeps what was written.
    tpAmb = tpAmbTexto == QLatin1String("1") ? taProducao : taHomologacao;
    verAplic = Texto(inf, QStringLiteral("verAplic"));
    cStat = Inteiro(inf, QStringLiteral("cStat"));
    xMotivo = Texto(inf, QStringLiteral("xMotivo"));
    cUF = Inteiro(inf, QStringLiteral("cUF"));
    ano = Inteiro(inf, QStringLiteral("ano"));
    CNPJ = Texto(inf, QStringLiteral("CNPJ"));
    if (CNPJ.isEmpty())
        CNPJ = Texto(inf, QStringLiteral("CPF"));
    Modelo = Inteiro(inf, QStringLiteral("mod"));
    Serie = Inteiro(inf, QStringLiteral("serie"));
    nNFIni = Inteiro(inf, QStringLiteral("nNFIni"));
    nNFFin = Inteiro(inf, QStringLiteral("nNFFin"));
    dhRecbto = CamposResposta::DataHora(inf, QStringLiteral("dhRecbto"));
    nProt = Texto(inf, QStringLiteral("nProt"));
}
