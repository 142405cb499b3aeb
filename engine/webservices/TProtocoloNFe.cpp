/*
 * Turns a protNFe element into a protocol record, reading the values from its infProt child and
 * keeping the XML handed in by the caller.
 */
#include "TProtocoloNFe.h"

#include "FxValidador.h"
#include "LeituraResposta.h"

TProtocoloNFe TProtocoloNFe::Ler(const TFxXmlNode &protNFe, const QByteArray &xml) {
    using namespace LeituraResposta;
    TProtocoloNFe p;
    const TFxXmlNode inf = No(protNFe, QStringLiteral("infProt"));
    // Without infProt the caller gets a default record whose XML is not set from the argument.
    if (inf.isNull())
        return p;
    p.Id = inf.Attribute(QStringLiteral("Id"));
    p.tpAmb = StrToEnum<TFxTipoAmbiente>(Texto(inf, QStringLiteral("tpAmb")));
    p.verAplic = Texto(inf, QStringLiteral("verAplic"));
    // Reduced to letters and digits, so separators in the key do not reach chNFe.
    p.chNFe = FxValidador::ApenasAlfanumericos(Texto(inf, QStringLiteral("chNFe")));
    p.dhRecbto = DataHora(inf, QStringLiteral("dhRecbto"));
    p.nProt = Texto(inf, QStringLiteral("nProt"));
    p.digVal = Texto(inf, QStringLiteral("digVal"));
    p.cStat = Inteiro(inf, QStringLiteral("cStat"));
    p.xMotivo = Texto(inf, QStringLiteral("xMotivo"));
    p.cMsg = Inteiro(inf, QStringLiteral("cMsg"));
    p.xMsg = Texto(inf, QStringLiteral("xMsg"));
    p.XML = xml;
    return p;
}
