#include "TDFeSSLXmlSignLibXml2.h"

#include "Digest.h"
#include "FxDFeException.h"
#include "LibXmlSecurity_p.h"
#include "SSLDgstAlgorithm.h"
#include "TDFeSSL.h"
#include "X509Certificate.h"
#include "XmlDSig.h"
#include "XmlDeclaration.h"
#include "XmlSchemaValidator.h"

#include <QFile>

namespace LX = LibXmlSecurity;

namespace {
const QString CRLF = QStringLiteral("\r\n");

QString erroInterpretacao(const QString &detalhe) {
    return QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"") +
           (detalhe.isEmpty() ? QString() : CRLF + detalhe);
}

xmlNode *exigir(xmlNode *node, const char *nome) {
    if (!node)
        throw EFxDFeException(QStringLiteral("Node ") + QLatin1String(nome) +
                              QStringLiteral(" não encontrado"));
    return node;
}

void removerNo(xmlNode *node) {
    xmlUnlinkNode(node);
    xmlFreeNode(node);
}

// An earlier signature sits after the signed element: as the last child of its parent, among its
// following siblings, or directly below the root.
void removerAssinaturaExistente(xmlNode *root, xmlNode *assinado) {
    if (xmlNode *last = xmlLastElementChild(assinado->parent); LX::isDSig(last, "Signature"))
        return removerNo(last);
    for (xmlNode *n = assinado->next; n; n = n->next)
        if (LX::isDSig(n, "Signature"))
            return removerNo(n);
    for (xmlNode *n = root->children; n; n = n->next)
        if (LX::isDSig(n, "Signature"))
            return removerNo(n);
}

QString semBrancos(QString text) {
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\t'));
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

struct Canonicalizacao {
    bool reconhecida = false;
    bool exclusiva = false;
    bool comentarios = false;
};

Canonicalizacao canonicalizacaoDe(const QString &uri) {
    if (uri == QLatin1String(XmlDSig::C14N))
        return {true, false, false};
    if (uri == QLatin1String(XmlDSig::C14NWithComments))
        return {true, false, true};
    if (uri == QLatin1String(XmlDSig::ExcC14N))
        return {true, true, false};
    if (uri == QLatin1String(XmlDSig::ExcC14NWithComments))
        return {true, true, true};
    return {};
}

// The digest named by SignatureMethod: the fragment after the XML-DSig or "xmldsig-more" prefix.
TSSLDgst dgstDaAssinatura(const QString &algoritmo) {
    if (algoritmo.isEmpty())
        throw EFxDFeException(
            QStringLiteral("Não foi possivel recuperar o \"Digest Algorithm\" do XML"));
    const qsizetype hash = algoritmo.lastIndexOf(QLatin1Char('#'));
    const QString nome = hash < 0 ? algoritmo : algoritmo.mid(hash + 1);
    const QString prefixo = hash < 0 ? QString() : algoritmo.left(hash + 1);
    const bool prefixoConhecido =
        prefixo == QLatin1String(XmlDSig::Namespace) ||
        prefixo == QLatin1String("http://www.w3.org/2001/04/xmldsig-more#");
    if (prefixoConhecido && nome == QLatin1String("rsa-sha1"))
        return dgstSHA1;
    if (prefixoConhecido && nome == QLatin1String("rsa-sha256"))
        return dgstSHA256;
    if (prefixoConhecido && nome == QLatin1String("rsa-sha512"))
        return dgstSHA512;
    throw EFxDFeException(QStringLiteral("Digest Algorithm, \"") + nome +
                          QStringLiteral("\" não suportado"));
}

} // namespace

QString TDFeSSLXmlSignLibXml2::ExtrairURI(const QByteArray &xml, const QString &docElement) {
    const qsizetype inicio = qMax<qsizetype>(0, xml.indexOf("<" + docElement.toUtf8()));
    const qsizetype id = xml.indexOf("Id=", inicio);
    if (id < 0)
        return QString();
    const qsizetype aspasInicial = xml.indexOf('"', id);
    if (aspasInicial < 0)
        throw EFxDFeException(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
    const qsizetype aspasFinal = xml.indexOf('"', aspasInicial + 1);
    if (aspasFinal < 0)
        throw EFxDFeException(QStringLiteral("Não encontrei inicio do URI: aspas final"));
    return QString::fromUtf8(xml.mid(aspasInicial + 1, aspasFinal - aspasInicial - 1));
}

QByteArray TDFeSSLXmlSignLibXml2::Assinar(const QByteArray &conteudoXML, const QString &docElement,
                                          const QString &infElement) {
    LX::initialise();
    const QByteArray declaracao = XmlDeclaration::find(conteudoXML);
    const bool tinhaDeclaracao = !declaracao.isEmpty();
    QByteArray xml = conteudoXML;
    if (!tinhaDeclaracao || !XmlDeclaration::namesUtf8(declaracao))
        xml = QByteArray(XmlDeclaration::Utf8) + XmlDeclaration::remove(conteudoXML);

    const QString uri = ExtrairURI(xml, docElement);

    QString detalhe;
    const XmlDocPtr doc = XmlSafe::parse(xml, &detalhe, true);
    if (!doc)
        throw EFxDFeException(erroInterpretacao(detalhe));
    xmlNode *root = xmlDocGetRootElement(doc.get());

    xmlNode *assinado = LX::findElement(root, infElement);
    if (!assinado)
        throw EFxDFeException(QStringLiteral("Erro: Falha ao localizar o nó de Assinatura"));
    removerAssinaturaExistente(root, assinado);
    LX::dropLineFeedsFromText(doc->children);

    const bool exclusiva = FpDFeSSL.SSLC14NMode() == cmExcC14N_1_0;
    const TSSLDgst dgst = FpDFeSSL.SSLDgst();
    const QByteArray canonico =
        LX::canonicalize(doc.get(), uri.isEmpty() ? nullptr : assinado, nullptr, exclusiva);

    xmlNode *raizDoc = LX::findElement(root, docElement);
    if (!raizDoc)
        throw EFxDFeException(QStringLiteral("Nenhum elemento encontrado"));
    QString erroModelo;
    const XmlDocPtr modelo = XmlSafe::parse(
        XmlDSig::SignatureTemplate(dgst, FpDFeSSL.SSLC14NMode(), uri).toUtf8(), &erroModelo);
    if (!modelo)
        throw EFxDFeException(QStringLiteral("Erro ao selecionar os elementos do XML.") + CRLF +
                              erroModelo);
    xmlNode *assinatura = xmlDocCopyNode(xmlDocGetRootElement(modelo.get()), doc.get(), 1);
    if (!assinatura || !xmlAddChild(raizDoc, assinatura))
        throw EFxDFeException(QStringLiteral("Erro ao selecionar os elementos do XML."));

    xmlNode *digestValue = exigir(LX::findDSig(assinatura, "DigestValue"), "DigestValue");
    LX::setText(digestValue, FpDFeSSL.CalcHash(canonico, dgst, outBase64, false));

    xmlNode *signedInfo = exigir(LX::findDSig(assinatura, "SignedInfo"), "SignedInfo");
    const QByteArray signedInfoCanonico =
        LX::canonicalize(doc.get(), signedInfo, nullptr, exclusiva);
    xmlNode *signatureValue = exigir(LX::findDSig(assinatura, "SignatureValue"), "SignatureValue");
    LX::setText(signatureValue, FpDFeSSL.CalcHash(signedInfoCanonico, dgst, outBase64, true));

    xmlNode *certificado = exigir(LX::findDSig(assinatura, "X509Certificate"), "X509Certificate");
    FpDFeSSL.CarregarCertificadoSeNecessario();
    LX::setText(certificado, FpDFeSSL.DadosCertificado().DER64base.toLatin1());

    QByteArray assinadoTexto = LX::serialize(doc.get(), tinhaDeclaracao);
    assinadoTexto.replace('\r', QByteArray());
    assinadoTexto.replace('\n', QByteArray());
    return assinadoTexto;
}

bool TDFeSSLXmlSignLibXml2::Validar(const QByteArray &conteudoXML, const QString &arqSchema,
                                    QString &msgErro) {
    LX::initialise();
    msgErro.clear();
    if (arqSchema.isEmpty())
        throw EFxDFeException(QStringLiteral("Arquivo de Schema não especificado"));
    if (!QFile::exists(arqSchema))
        throw EFxDFeException(QStringLiteral("Arquivo ") + CRLF + arqSchema + CRLF +
                              QStringLiteral("Não encontrado"));
    // A text that is not even XML is reported as the signature step reports it.
    QString detalhe;
    if (!XmlSafe::parse(conteudoXML, &detalhe, true)) {
        msgErro = erroInterpretacao(detalhe);
        return false;
    }
    const QStringList erros = XmlSchemaValidator::validate(conteudoXML, arqSchema);
    if (erros.isEmpty())
        return true;
    msgErro = erros.last();
    return false;
}

bool TDFeSSLXmlSignLibXml2::VerificarAssinatura(const QByteArray &conteudoXML, QString &msgErro) {
    LX::initialise();
    msgErro.clear();
    QString detalhe;
    const XmlDocPtr doc = XmlSafe::parse(conteudoXML, &detalhe, true);
    if (!doc) {
        msgErro = erroInterpretacao(detalhe);
        return false;
    }
    xmlNode *root = xmlDocGetRootElement(doc.get());
    xmlNode *assinatura = LX::findDSig(root, "Signature");
    xmlNode *signedInfo = LX::findDSig(assinatura, "SignedInfo");
    xmlNode *reference = LX::findDSig(signedInfo, "Reference");
    if (!assinatura || !signedInfo || !reference) {
        msgErro = QStringLiteral("Assinatura (Signature) não encontrada no XML");
        return false;
    }
    const TSSLDgst dgstAssinatura =
        dgstDaAssinatura(LX::attribute(LX::findDSig(signedInfo, "SignatureMethod"), "Algorithm"));
    TSSLDgst dgstReferencia = dgstAssinatura;
    const QString digestMethod =
        LX::attribute(LX::findDSig(reference, "DigestMethod"), "Algorithm");
    if (!digestMethod.isEmpty() && !XmlDSig::DigestFromDigestMethod(digestMethod, dgstReferencia)) {
        msgErro = QStringLiteral("DigestMethod não suportado: ") + digestMethod;
        return false;
    }

    const QString uri = LX::attribute(reference, "URI");
    xmlNode *alvo = nullptr;
    if (!uri.isEmpty()) {
        alvo = uri.startsWith(QLatin1Char('#')) ? LX::findById(root, uri.mid(1)) : nullptr;
        if (!alvo) {
            msgErro =
                QStringLiteral("Elemento referenciado pela assinatura não encontrado: ") + uri;
            return false;
        }
    }
    // A reference without a canonicalisation transform is turned into octets with Canonical
    // XML 1.0.
    Canonicalizacao daReferencia{true, false, false};
    bool envelopada = false;
    xmlNode *transforms = LX::findDSig(reference, "Transforms");
    for (xmlNode *t = transforms ? transforms->children : nullptr; t; t = t->next) {
        if (!LX::isDSig(t, "Transform"))
            continue;
        const QString algoritmo = LX::attribute(t, "Algorithm");
        if (algoritmo == QLatin1String(XmlDSig::EnvelopedSignature)) {
            envelopada = true;
        } else if (const Canonicalizacao c = canonicalizacaoDe(algoritmo); c.reconhecida) {
            daReferencia = c;
        } else {
            msgErro = QStringLiteral("Transformação não suportada: ") + algoritmo;
            return false;
        }
    }
    const Canonicalizacao daSignedInfo = canonicalizacaoDe(
        LX::attribute(LX::findDSig(signedInfo, "CanonicalizationMethod"), "Algorithm"));
    if (!daSignedInfo.reconhecida) {
        msgErro = QStringLiteral("CanonicalizationMethod não suportado");
        return false;
    }

    const QByteArray canonico = LX::canonicalize(doc.get(), alvo, envelopada ? assinatura : nullptr,
                                                 daReferencia.exclusiva, daReferencia.comentarios);
    const QString calculado =
        QString::fromLatin1(Digest::compute(AlgoritmoDoDgst(dgstReferencia), canonico).toBase64());
    const QString informado = semBrancos(LX::text(LX::findDSig(reference, "DigestValue")));
    if (calculado != informado) {
        msgErro = QStringLiteral(
                      "DigestValue não confere: o conteúdo assinado foi alterado (calculado ") +
                  calculado + QStringLiteral(", informado ") + informado + QStringLiteral(")");
        return false;
    }

    X509Certificate certificado;
    try {
        certificado = X509Certificate::fromDer(QByteArray::fromBase64(
            semBrancos(LX::text(LX::findDSig(assinatura, "X509Certificate"))).toLatin1()));
    } catch (const Exception &) {
        msgErro = QStringLiteral("Certificado da assinatura (X509Certificate) ausente ou inválido");
        return false;
    }
    const QByteArray signedInfoCanonico = LX::canonicalize(
        doc.get(), signedInfo, nullptr, daSignedInfo.exclusiva, daSignedInfo.comentarios);
    const QByteArray valor = QByteArray::fromBase64(
        semBrancos(LX::text(LX::findDSig(assinatura, "SignatureValue"))).toLatin1());
    if (!certificado.verifySignature(signedInfoCanonico, valor, AlgoritmoDoDgst(dgstAssinatura))) {
        msgErro = QStringLiteral(
            "SignatureValue não confere: a assinatura não corresponde ao certificado");
        return false;
    }
    return true;
}
