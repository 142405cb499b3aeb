/*
 * Ties an authority's protocol to the document it was issued for. Conferir runs the checks and
 * returns the first failure as text; Anexar throws that text or copies the protocol into the
 * model, wraps the signed NFe and protocol into an nfeProc and hands the result to GravarArquivo.
 * ElementoNFe and MontarNFeProc work on raw bytes instead of a parsed tree, so the signed content
 * is not re-serialised. The document itself carries the state: its procNFe, its XML and its file
 * name.
 */
#include "ProtocoloDocumento.h"

#include "AssinaturaAutoridade.h"
#include "FxDFeException.h"
#include "FxValidador.h"
#include "NotaFiscal.h"
#include "ServicosDoDono.h"
#include "TConfiguracoesNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"
#include "XmlDeclaration.h"

#include <QFileInfo>

namespace ProtocoloDocumento {
NotaFiscal *Localizar(TNotasFiscais &notas, const QString &chave) {
    const QString procurada = FxValidador::ApenasAlfanumericos(chave);
    // Without this test an empty key would match a document whose own identifier is empty.
    if (procurada.isEmpty())
        return nullptr;
    // Both sides are stripped to letters and digits, so punctuation in either does not prevent a
    // match. The pointer refers to the collection's own item, and the first match wins.
    for (int i = 0; i < notas.Count(); ++i)
        if (FxValidador::ApenasAlfanumericos(notas.Items(i).NumID()) == procurada)
            return &notas.Items(i);
    return nullptr;
}

QByteArray ElementoNFe(const QByteArray &xml) {
    qsizetype inicio = -1;
    // "<NFe" is also the start of longer names such as "<NFeX", so the character after it must end
    // the tag name. A rejected hit resumes the search one byte further on; a text that stops right
    // after "<NFe" yields '\0' and is rejected too.
    for (qsizetype p = xml.indexOf("<NFe"); p >= 0; p = xml.indexOf("<NFe", p + 1)) {
        const char depois = p + 4 < xml.size() ? xml.at(p + 4) : '\0';
        if (depois == '>' || depois == ' ' || depois == '\t' || depois == '\r' || depois == '\n') {
            inicio = p;
            break;
        }
    }
    const qsizetype fim = inicio < 0 ? -1 : xml.indexOf("</NFe>", inicio);
    if (fim < 0)
        return {};
    // The 6 is the length of "</NFe>", which keeps the end tag in the cut.
    QByteArray nfe = xml.mid(inicio, fim + 6 - inicio);
    // Cut out of an nfeProc the element may lean on its parent's declaration; the batch and the
    // processed document both need it on the element itself.
    const qsizetype fimTag = nfe.indexOf('>');
    // Only the start tag is searched, because an xmlns on an inner element such as Signature does
    // not declare the namespace for NFe. Position 4 is just behind "<NFe", ahead of existing
    // attributes.
    if (!nfe.left(fimTag).contains("xmlns="))
        nfe.insert(4, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    return nfe;
}

QByteArray MontarNFeProc(const QByteArray &nfe, const QByteArray &protNFe, const QString &versao) {
    // The NFe loses its own XML declaration because one is allowed only at the very start of a
    // document. The protocol text is joined unchanged.
    return QByteArray(XmlDeclaration::Utf8) +
           "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + versao.toUtf8() +
           "\">" + XmlDeclaration::remove(nfe) + protNFe + "</nfeProc>";
}

QString ErroDigest(const NotaFiscal &nota, const TProtocoloNFe &protocolo, bool semCaixa) {
    if (!nota.Dono().ConfiguracoesNFe().Geral.ValidarDigest)
        return {};
    // A missing digest is an error just for an authorised protocol; a rejection without one
    // passes.
    if (protocolo.digVal.isEmpty())
        return protocolo.Autorizado() ? QStringLiteral("DigestValue ausente no protocolo do "
                                                       "documento ") +
                                            nota.NumID() + QLatin1Char('.')
                                      : QString();
    const Qt::CaseSensitivity caixa = semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (protocolo.digVal.compare(nota.NFe.Signature.DigestValue.trimmed(), caixa) != 0)
        return QStringLiteral("DigestValue do documento ") + nota.NumID() +
               QStringLiteral(" não confere.");
    return {};
}

void VerificarDigest(const NotaFiscal &nota, const TProtocoloNFe &protocolo, bool semCaixa) {
    const QString erro = ErroDigest(nota, protocolo, semCaixa);
    if (!erro.isEmpty())
        throw EFxNFeException(erro);
}

// The checks run in a fixed order: key, environment, digest, authority signature. The first
// failure is returned, so a protocol of another key is reported as such and not as a digest
// mismatch.
QString Conferir(const NotaFiscal &nota, const TProtocoloNFe &protocolo, bool semCaixa) {
    const QString chave = FxValidador::ApenasAlfanumericos(nota.NumID());
    if (FxValidador::ApenasAlfanumericos(protocolo.chNFe) != chave)
        return QStringLiteral("Protocolo da chave ") + protocolo.chNFe +
               QStringLiteral(" não pertence ao documento ") + chave + QLatin1Char('.');
    if (protocolo.tpAmb != nota.NFe.Ide.tpAmb)
        return QStringLiteral("Protocolo do documento ") + chave +
               QStringLiteral(" em ambiente (tpAmb) diferente do documento.");
    const QString digest = ErroDigest(nota, protocolo, semCaixa);
    if (!digest.isEmpty())
        return digest;
    const QString assinatura = AssinaturaAutoridade::Erro(nota.Dono().DFeSSL(), protocolo.XML);
    if (!assinatura.isEmpty())
        return QStringLiteral("Assinatura do protocolo do documento ") + chave +
               QStringLiteral(" inválida: ") + assinatura;
    return {};
}

void Anexar(NotaFiscal &nota, const TProtocoloNFe &protocolo, const QString &versaoServico,
            bool semCaixa, bool gerarProc) {
    // Nothing in the document has been touched yet, so a refused protocol leaves the model, XML
    // and file as they were.
    const QString erro = Conferir(nota, protocolo, semCaixa);
    if (!erro.isEmpty())
        throw EFxNFeException(erro);

    TProcNFe &proc = nota.NFe.procNFe;
    proc.tpAmb = protocolo.tpAmb;
    proc.verAplic = protocolo.verAplic;
    proc.chNFe = protocolo.chNFe;
    proc.dhRecbto = protocolo.dhRecbto;
    proc.nProt = protocolo.nProt;
    proc.digVal = protocolo.digVal;
    proc.cStat = protocolo.cStat;
    proc.xMotivo = protocolo.xMotivo;
    proc.cMsg = protocolo.cMsg;
    proc.xMsg = protocolo.xMsg;
    proc.Versao = versaoServico;
    proc.XML_prot = QString::fromUtf8(protocolo.XML);

    // The signed XML is preferred and the original XML is the fallback. When neither holds an NFe
    // element, procNFe stays filled but the document's XML is not replaced.
    if (protocolo.Autorizado() || gerarProc) {
        const QByteArray nfe =
            ElementoNFe(nota.XMLAssinado().isEmpty() ? nota.XMLOriginal() : nota.XMLAssinado());
        if (!nfe.isEmpty()) {
            proc.XML_NFe = QString::fromUtf8(nfe);
            nota.setXMLOriginal(MontarNFeProc(nfe, protocolo.XML, versaoServico));
        }
    }
    // Comes last because GravarArquivo writes whatever XMLOriginal holds at that moment.
    GravarArquivo(nota);
}

void GravarArquivo(NotaFiscal &nota) {
    ServicosDoDono &engine = nota.Dono();
    const TArquivosConfNFe &arquivos = engine.ConfiguracoesNFe().Arquivos;
    if (!arquivos.Salvar || nota.XMLOriginal().isEmpty())
        return;
    if (arquivos.SalvarApenasNFeProcessadas && !nota.Processada())
        return;
    if (!nota.NomeArq.isEmpty() && QFileInfo(nota.NomeArq).isFile())
        engine.Gravar(nota.NomeArq, nota.XMLOriginal());
    const QString padrao = nota.CalcularNomeArquivoCompleto();
    // Absolute paths are compared, so a relative and a full spelling of one location count as the
    // same file and it is not written twice.
    if (QFileInfo(padrao).absoluteFilePath() != QFileInfo(nota.NomeArq).absoluteFilePath())
        engine.Gravar(padrao, nota.XMLOriginal());
}
} // namespace ProtocoloDocumento
