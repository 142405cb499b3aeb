/*
 * Takes the useful part out of a SOAP answer while keeping its text as received. ExtrairVerificado
 * parses the whole envelope to prove its structure, has Extrair cut the content from the raw text,
 * and parses that cut again to confirm it is the expected element. Extrair and Elementos search
 * text without parsing, so they also work on answers that are not well formed. They report a
 * missing element as an empty result, while ExtrairVerificado throws ERespostaRecusada.
 */
#include "RespostaSoap.h"

#include "EFxXmlException.h"
#include "EnvelopeSoap.h"
#include "TFxXmlDocument.h"

#include <QRegularExpression>
#include <QString>

namespace {
const QString NamespaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// Turns the parser's exception into ERespostaRecusada, so callers of ExtrairVerificado see a
// malformed answer and a wrongly structured one as the same kind of failure.
TFxXmlDocument lerSemDTD(const QByteArray &texto) {
    TFxXmlDocument doc;
    try {
        doc.LoadFromXmlSemDTD(texto);
    } catch (const EFxXmlException &e) {
        throw ERespostaRecusada(QStringLiteral("Resposta do webservice recusada: ") + e.Message());
    }
    return doc;
}

// The motivo argument is built before the call even when the condition holds. Messages that read a
// node therefore belong after the check that the node is not null, as the calls below are ordered.
void exigir(bool condicao, const QString &motivo) {
    if (!condicao)
        throw ERespostaRecusada(QStringLiteral("Resposta do webservice recusada: ") + motivo);
}

// The one element child of no, or null when there is none or more than one.
TFxXmlNode unicoFilho(const TFxXmlNode &no) {
    const QList<TFxXmlNode> filhos = no.Children();
    return filhos.size() == 1 ? filhos.first() : TFxXmlNode();
}
} // namespace

namespace RespostaSoap {
QByteArray ExtrairVerificado(const QByteArray &resposta, const QString &namespaceServico,
                             const QStringList &elementos, const QString &elementoRet) {
    const QString soap12 = QString::fromLatin1(EnvelopeSoap::NamespaceSoap12);
    const TFxXmlDocument envelope = lerSemDTD(resposta);
    const TFxXmlNode raiz = envelope.Root();
    exigir(!raiz.isNull() && raiz.Name() == QLatin1String("Envelope") &&
               raiz.NamespaceURI() == soap12,
           QStringLiteral("não é um envelope SOAP 1.2"));
    TFxXmlNode corpo;
    for (const TFxXmlNode &filho : raiz.Children())
        if (filho.Name() == QLatin1String("Body") && filho.NamespaceURI() == soap12)
            corpo = filho;
    exigir(!corpo.isNull(), QStringLiteral("envelope sem Body"));
    // A Body with two elements is refused like an empty one, since unicoFilho returns null for
    // both.
    const TFxXmlNode resultado = unicoFilho(corpo);
    exigir(!resultado.isNull() && elementos.contains(resultado.Name(), Qt::CaseInsensitive),
           QStringLiteral("o Body não traz o elemento de resposta do serviço"));
    exigir(resultado.NamespaceURI() == namespaceServico,
           QStringLiteral("elemento de resposta no namespace \"") + resultado.NamespaceURI() +
               QStringLiteral("\", esperado \"") + namespaceServico + QStringLiteral("\""));
    const TFxXmlNode ret = unicoFilho(resultado);
    // Unlike the result element's name, this one must match in letter case as well.
    exigir(!ret.isNull() && ret.Name() == elementoRet,
           QStringLiteral("a resposta não traz ") + elementoRet);
    exigir(ret.NamespaceURI() == NamespaceNFe, QStringLiteral("elemento ") + elementoRet +
                                                   QStringLiteral(" no namespace \"") +
                                                   ret.NamespaceURI() + QStringLiteral("\""));

    // The text is taken as it came (signed parts keep their bytes), and must be that same element.
    const QByteArray texto = Extrair(resposta, {resultado.Name()});
    // The cut is parsed on its own, so the element must carry its namespace declaration itself.
    // One inherited from the envelope is lost in the cut, and the check below then refuses the
    // answer.
    const TFxXmlDocument conferido = lerSemDTD(texto);
    exigir(conferido.Root().Name() == elementoRet &&
               conferido.Root().NamespaceURI() == NamespaceNFe,
           QStringLiteral("o texto de ") + elementoRet + QStringLiteral(" não confere"));
    return texto;
}

QByteArray Extrair(const QByteArray &resposta, const QStringList &elementos) {
    const QString texto = QString::fromUtf8(resposta);
    // The order of the list is the order of preference: a name earlier in the list wins even when
    // a later one appears first in the text.
    for (const QString &nome : elementos) {
        const QString escapado = QRegularExpression::escape(nome);
        // After the name only whitespace or ">" may follow, so searching for nfeResultMsg does not
        // stop at "<nfeResultMsgZip>", where a "Z" comes next.
        const QRegularExpression inicio(QStringLiteral("<(?:[\\w.-]+:)?") + escapado +
                                            QStringLiteral("(?:\\s[^>]*)?>"),
                                        QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch a = inicio.match(texto);
        // A self-closing tag has no content to return, so the next name is tried.
        if (!a.hasMatch() || a.captured().endsWith(QStringLiteral("/>")))
            continue;
        const QRegularExpression fim(QStringLiteral("</(?:[\\w.-]+:)?") + escapado +
                                         QStringLiteral("\\s*>"),
                                     QRegularExpression::CaseInsensitiveOption);
        // The search starts behind the start tag, so an earlier stray end tag cannot pair with it.
        const QRegularExpressionMatch b = fim.match(texto, a.capturedEnd());
        if (!b.hasMatch())
            continue;
        return texto.mid(a.capturedEnd(), b.capturedStart() - a.capturedEnd()).trimmed().toUtf8();
    }
    return {};
}

QList<QByteArray> Elementos(const QByteArray &texto, const QString &nome) {
    QList<QByteArray> encontrados;
    // The end of the start tag is left open here because attributes may follow the name. This is
    // an exact byte search: prefixed names and other letter case are not found.
    const QByteArray abre = "<" + nome.toUtf8();
    const QByteArray fecha = "</" + nome.toUtf8() + ">";
    qsizetype pos = 0;
    // For "<protNFe>a</protNFe><protNFe>b</protNFe>" the first element takes bytes 0 to 19 (9 + 1
    // + 10), the search resumes at 20, and the second takes 20 to 39.
    while ((pos = texto.indexOf(abre, pos)) >= 0) {
        const qsizetype depois = pos + abre.size();
        const char c = depois < texto.size() ? texto.at(depois) : '\0';
        // "<protNFe" must not match "<protNFeX".
        if (c != '>' && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            pos = depois;
            continue;
        }
        const qsizetype fim = texto.indexOf(fecha, depois);
        // An element cut short ends the search, but the complete ones found before it are still
        // returned.
        if (fim < 0)
            break;
        encontrados << texto.mid(pos, fim + fecha.size() - pos);
        pos = fim + fecha.size();
    }
    return encontrados;
}
} // namespace RespostaSoap
