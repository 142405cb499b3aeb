/*
 * Turns an XML text into either the answer to a batch or the event it holds, depending on the root
 * element. For a retEnvEvento, LerXml fills the header fields and one TRetInfEvento per retEvento,
 * with values from the parsed tree and raw texts from two regular expressions over the same input.
 * Raw texts and tree are matched by position alone. For a processed event, a batch, an NFeDFe or a
 * single evento, it fills InfEvento from the first infEvento found.
 */
#include "TRetEventoNFe.h"

#include "CamposResposta.h"
#include "TFxXmlDocument.h"
#include "XmlConteudo.h"

#include <QRegularExpression>

namespace {
using CamposResposta::DataHora;
using CamposResposta::Inteiro;
using CamposResposta::Texto;

// Whatever is not 1, an empty value included, reads as homologation, so only tpAmbTexto tells a
// missing value from a 2.
TFxTipoAmbiente ambiente(const QString &valor) {
    return valor == QLatin1String("1") ? taProducao : taHomologacao;
}

// The raw text of each retEvento's infEvento, as the authority wrote it.
QList<QByteArray> infEventosDasRespostas(const QByteArray &texto) {
    // The back-reference makes the end tag carry the same prefix as its start tag, or none, and
    // the lazy match stops at the first such end tag. The class after each name keeps out longer
    // names that begin alike.
    static const QRegularExpression re(
        QStringLiteral(
            "<((?:\\w+:)?)retEvento[\\s>].*?<((?:\\w+:)?)infEvento[\\s>].*?</\\2infEvento>"),
        QRegularExpression::DotMatchesEverythingOption);
    QList<QByteArray> lista;
    const QString t = QString::fromUtf8(texto);
    auto it = re.globalMatch(t);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString inteiro = m.captured(0);
        // The match starts at retEvento, so it is cut at the infEvento start tag, found through
        // its captured prefix: with the prefix ns: the search is for ns:infEvento.
        lista << inteiro
                     .mid(inteiro.indexOf(QStringLiteral("<") + m.captured(2) +
                                          QStringLiteral("infEvento")))
                     .toUtf8();
    }
    return lista;
}

// The raw text of each retEvento, start to end tag.
QList<QByteArray> respostasInteiras(const QByteArray &texto) {
    static const QRegularExpression re(
        QStringLiteral("<((?:\\w+:)?)retEvento[\\s>].*?</\\1retEvento\\s*>"),
        QRegularExpression::DotMatchesEverythingOption);
    QList<QByteArray> lista;
    auto it = re.globalMatch(QString::fromUtf8(texto));
    while (it.hasNext())
        lista << it.next().captured(0).toUtf8();
    return lista;
}

// A node is tested before its children, so the result is the first match in document order. In a
// procEventoNFe, where evento precedes retEvento, that is the infEvento of the event and not of
// the answer.
TFxXmlNode primeiro(const TFxXmlNode &raiz, const QString &nome) {
    if (raiz.isNull())
        return {};
    if (raiz.Name() == nome)
        return raiz;
    for (const TFxXmlNode &filho : raiz.Children()) {
        const TFxXmlNode achado = primeiro(filho, nome);
        if (!achado.isNull())
            return achado;
    }
    return {};
}

void lerInfEvento(const TFxXmlNode &inf, TInfEvento &destino) {
    destino.id = inf.Attribute(QStringLiteral("Id"));
    destino.cOrgao = Inteiro(inf, QStringLiteral("cOrgao"));
    destino.tpAmb = ambiente(Texto(inf, QStringLiteral("tpAmb")));
    destino.CNPJ = Texto(inf, QStringLiteral("CNPJ"));
    // A CPF lands in the CNPJ field, where its length tells the two apart.
    if (destino.CNPJ.isEmpty())
        destino.CNPJ = Texto(inf, QStringLiteral("CPF"));
    destino.chNFe = Texto(inf, QStringLiteral("chNFe"));
    destino.dhEvento = DataHora(inf, QStringLiteral("dhEvento"));
    destino.tpEvento = TabelaEventos::DoCodigo(Texto(inf, QStringLiteral("tpEvento")));
    destino.nSeqEvento = Inteiro(inf, QStringLiteral("nSeqEvento"));
    destino.versaoEvento = Texto(inf, QStringLiteral("verEvento"));
    const TFxXmlNode det = inf.ChildAnyNs(QStringLiteral("detEvento"));
    destino.detEvento.xCorrecao = Texto(det, QStringLiteral("xCorrecao"));
    // An event without xCondUso, such as a cancellation, gets the standard text here, because the
    // setter replaces an empty value.
    destino.detEvento.setxCondUso(Texto(det, QStringLiteral("xCondUso")));
    destino.detEvento.nProt = Texto(det, QStringLiteral("nProt"));
    destino.detEvento.xJust = Texto(det, QStringLiteral("xJust"));
}
} // namespace

// True means only that the text parsed: an unknown root also returns true, with nothing but
// XmlRetorno filled. The argument must not be this object's own XmlRetorno, which is reset before
// the text is read.
bool TRetEventoNFe::LerXml(const QByteArray &textoXml) {
    *this = TRetEventoNFe();
    // Stored before parsing, so the text is kept even when LerXml returns false.
    XmlRetorno = textoXml;
    TFxXmlDocument doc;
    try {
        doc.LoadFromXml(textoXml);
    } catch (const std::exception &) {
        return false;
    }
    const TFxXmlNode raiz = doc.Root();
    const QString nome = raiz.Name();
    if (nome == QLatin1String("retEnvEvento")) {
        versao = raiz.Attribute(QStringLiteral("versao"));
        idLote = XmlConteudo::ConverterInteiro(Texto(raiz, QStringLiteral("idLote")));
        // Without the element, tpAmb keeps its default of homologation and tpAmbTexto stays empty.
        if (!raiz.ChildAnyNs(QStringLiteral("tpAmb")).isNull()) {
            tpAmbTexto = Texto(raiz, QStringLiteral("tpAmb"));
            tpAmb = ambiente(tpAmbTexto);
        }
        verAplic = Texto(raiz, QStringLiteral("verAplic"));
        cOrgao = Inteiro(raiz, QStringLiteral("cOrgao"));
        cStat = Inteiro(raiz, QStringLiteral("cStat"));
        xMotivo = Texto(raiz, QStringLiteral("xMotivo"));
        const QList<QByteArray> textos = infEventosDasRespostas(textoXml);
        const QList<QByteArray> inteiras = respostasInteiras(textoXml);
        // Counts only the retEvento children, so that it points to the same answer in textos and
        // inteiras.
        qsizetype i = 0;
        for (const TFxXmlNode &ret : raiz.Children()) {
            if (ret.Name() != QLatin1String("retEvento"))
                continue;
            const TFxXmlNode inf = ret.ChildAnyNs(QStringLiteral("infEvento"));
            TRetInfEvento r;
            r.Id = inf.Attribute(QStringLiteral("Id"));
            r.tpAmbTexto = Texto(inf, QStringLiteral("tpAmb"));
            r.tpAmb = ambiente(r.tpAmbTexto);
            r.verAplic = Texto(inf, QStringLiteral("verAplic"));
            r.cOrgao = Inteiro(inf, QStringLiteral("cOrgao"));
            r.cStat = Inteiro(inf, QStringLiteral("cStat"));
            r.xMotivo = Texto(inf, QStringLiteral("xMotivo"));
            r.chNFe = Texto(inf, QStringLiteral("chNFe"));
            r.tpEvento = Texto(inf, QStringLiteral("tpEvento"));
            r.xEvento = Texto(inf, QStringLiteral("xEvento"));
            r.nSeqEvento = Inteiro(inf, QStringLiteral("nSeqEvento"));
            r.CNPJDest = Texto(inf, QStringLiteral("CNPJDest"));
            if (r.CNPJDest.isEmpty())
                r.CNPJDest = Texto(inf, QStringLiteral("CPFDest"));
            r.emailDest = Texto(inf, QStringLiteral("emailDest"));
            r.cOrgaoAutor = Inteiro(inf, QStringLiteral("cOrgaoAutor"));
            r.dhRegEvento = DataHora(inf, QStringLiteral("dhRegEvento"));
            r.nProt = Texto(inf, QStringLiteral("nProt"));
            for (const TFxXmlNode &pend : inf.Children())
                if (pend.Name() == QLatin1String("chNFePend"))
                    r.chNFePend << pend.Content().trimmed();
            // The raw text is preferred because serialising the tree again may change its bytes;
            // OuterXml steps in when the expressions found fewer pieces.
            r.XMLRetorno = i < textos.size() ? textos[i] : inf.OuterXml();
            r.XMLElementoRetorno = i < inteiras.size() ? inteiras[i] : ret.OuterXml();
            ++i;
            retEvento << r;
        }
        return true;
    }
    if (nome == QLatin1String("procEventoNFe") || nome == QLatin1String("envEvento") ||
        nome == QLatin1String("NFeDFe") || nome == QLatin1String("evento")) {
        const TFxXmlNode inf = primeiro(raiz, QStringLiteral("infEvento"));
        if (!inf.isNull())
            lerInfEvento(inf, InfEvento);
    }
    return true;
}
