#include "TRetEventoNFe.h"

#include "TFxXmlDocument.h"
#include "XmlConteudo.h"

#include <QRegularExpression>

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

TDateTime dataHora(const TFxXmlNode &no, const QString &nome) {
    return XmlConteudo::ConverterDataHora(texto(no, nome));
}

TFxTipoAmbiente ambiente(const QString &valor) {
    return valor == QLatin1String("1") ? taProducao : taHomologacao;
}

// The raw text of each retEvento's infEvento, as the authority wrote it.
QList<QByteArray> infEventosDasRespostas(const QByteArray &texto) {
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
        lista << inteiro
                     .mid(inteiro.indexOf(QStringLiteral("<") + m.captured(2) +
                                          QStringLiteral("infEvento")))
                     .toUtf8();
    }
    return lista;
}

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
    destino.cOrgao = inteiro(inf, QStringLiteral("cOrgao"));
    destino.tpAmb = ambiente(texto(inf, QStringLiteral("tpAmb")));
    destino.CNPJ = texto(inf, QStringLiteral("CNPJ"));
    if (destino.CNPJ.isEmpty())
        destino.CNPJ = texto(inf, QStringLiteral("CPF"));
    destino.chNFe = texto(inf, QStringLiteral("chNFe"));
    destino.dhEvento = dataHora(inf, QStringLiteral("dhEvento"));
    destino.tpEvento = TabelaEventos::DoCodigo(texto(inf, QStringLiteral("tpEvento")));
    destino.nSeqEvento = inteiro(inf, QStringLiteral("nSeqEvento"));
    destino.versaoEvento = texto(inf, QStringLiteral("verEvento"));
    const TFxXmlNode det = inf.ChildAnyNs(QStringLiteral("detEvento"));
    destino.detEvento.xCorrecao = texto(det, QStringLiteral("xCorrecao"));
    destino.detEvento.setxCondUso(texto(det, QStringLiteral("xCondUso")));
    destino.detEvento.nProt = texto(det, QStringLiteral("nProt"));
    destino.detEvento.xJust = texto(det, QStringLiteral("xJust"));
}
} // namespace

bool TRetEventoNFe::LerXml(const QByteArray &textoXml) {
    *this = TRetEventoNFe();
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
        idLote = XmlConteudo::ConverterInteiro(texto(raiz, QStringLiteral("idLote")));
        if (!raiz.ChildAnyNs(QStringLiteral("tpAmb")).isNull())
            tpAmb = ambiente(texto(raiz, QStringLiteral("tpAmb")));
        verAplic = texto(raiz, QStringLiteral("verAplic"));
        cOrgao = inteiro(raiz, QStringLiteral("cOrgao"));
        cStat = inteiro(raiz, QStringLiteral("cStat"));
        xMotivo = texto(raiz, QStringLiteral("xMotivo"));
        const QList<QByteArray> textos = infEventosDasRespostas(textoXml);
        qsizetype i = 0;
        for (const TFxXmlNode &ret : raiz.Children()) {
            if (ret.Name() != QLatin1String("retEvento"))
                continue;
            const TFxXmlNode inf = ret.ChildAnyNs(QStringLiteral("infEvento"));
            TRetInfEvento r;
            r.Id = inf.Attribute(QStringLiteral("Id"));
            r.tpAmb = ambiente(texto(inf, QStringLiteral("tpAmb")));
            r.verAplic = texto(inf, QStringLiteral("verAplic"));
            r.cOrgao = inteiro(inf, QStringLiteral("cOrgao"));
            r.cStat = inteiro(inf, QStringLiteral("cStat"));
            r.xMotivo = texto(inf, QStringLiteral("xMotivo"));
            r.chNFe = texto(inf, QStringLiteral("chNFe"));
            r.tpEvento = texto(inf, QStringLiteral("tpEvento"));
            r.xEvento = texto(inf, QStringLiteral("xEvento"));
            r.nSeqEvento = inteiro(inf, QStringLiteral("nSeqEvento"));
            r.CNPJDest = texto(inf, QStringLiteral("CNPJDest"));
            if (r.CNPJDest.isEmpty())
                r.CNPJDest = texto(inf, QStringLiteral("CPFDest"));
            r.emailDest = texto(inf, QStringLiteral("emailDest"));
            r.cOrgaoAutor = inteiro(inf, QStringLiteral("cOrgaoAutor"));
            r.dhRegEvento = dataHora(inf, QStringLiteral("dhRegEvento"));
            r.nProt = texto(inf, QStringLiteral("nProt"));
            for (const TFxXmlNode &pend : inf.Children())
                if (pend.Name() == QLatin1String("chNFePend"))
                    r.chNFePend << pend.Content().trimmed();
            r.XMLRetorno = i < textos.size() ? textos[i] : inf.OuterXml();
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
