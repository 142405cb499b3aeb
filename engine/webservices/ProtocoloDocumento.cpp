#include "ProtocoloDocumento.h"

#include "FxDFeException.h"
#include "FxValidador.h"
#include "NotaFiscal.h"
#include "TFxNFe.h"
#include "TNotasFiscais.h"
#include "XmlDeclaration.h"

#include <QFileInfo>

namespace ProtocoloDocumento {
NotaFiscal *Localizar(TNotasFiscais &notas, const QString &chave) {
    const QString procurada = FxValidador::ApenasAlfanumericos(chave);
    if (procurada.isEmpty())
        return nullptr;
    for (int i = 0; i < notas.Count(); ++i)
        if (FxValidador::ApenasAlfanumericos(notas.Items(i).NumID()) == procurada)
            return &notas.Items(i);
    return nullptr;
}

QByteArray ElementoNFe(const QByteArray &xml) {
    qsizetype inicio = -1;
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
    QByteArray nfe = xml.mid(inicio, fim + 6 - inicio);
    // Cut out of an nfeProc the element may lean on its parent's declaration; the batch and the
    // processed document both need it on the element itself.
    const qsizetype fimTag = nfe.indexOf('>');
    if (!nfe.left(fimTag).contains("xmlns="))
        nfe.insert(4, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    return nfe;
}

QByteArray MontarNFeProc(const QByteArray &nfe, const QByteArray &protNFe, const QString &versao) {
    return QByteArray(XmlDeclaration::Utf8) +
           "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + versao.toUtf8() +
           "\">" + XmlDeclaration::remove(nfe) + protNFe + "</nfeProc>";
}

void VerificarDigest(const NotaFiscal &nota, const TProtocoloNFe &protocolo, bool semCaixa) {
    if (!nota.FxNFe().Configuracoes.Geral.ValidarDigest || protocolo.digVal.isEmpty())
        return;
    const Qt::CaseSensitivity caixa = semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (protocolo.digVal.compare(nota.NFe.Signature.DigestValue.trimmed(), caixa) != 0)
        throw EFxNFeException(QStringLiteral("DigestValue do documento ") + nota.NumID() +
                              QStringLiteral(" não confere."));
}

void Anexar(NotaFiscal &nota, const TProtocoloNFe &protocolo, const QString &versaoServico,
            bool semCaixa, bool gerarProc) {
    VerificarDigest(nota, protocolo, semCaixa);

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

    if (protocolo.Autorizado() || gerarProc) {
        const QByteArray nfe =
            ElementoNFe(nota.XMLAssinado().isEmpty() ? nota.XMLOriginal() : nota.XMLAssinado());
        if (!nfe.isEmpty()) {
            proc.XML_NFe = QString::fromUtf8(nfe);
            nota.setXMLOriginal(MontarNFeProc(nfe, protocolo.XML, versaoServico));
        }
    }
    GravarArquivo(nota);
}

void GravarArquivo(NotaFiscal &nota) {
    TFxNFe &engine = nota.FxNFe();
    const TArquivosConfNFe &arquivos = engine.Configuracoes.Arquivos;
    if (!arquivos.Salvar || nota.XMLOriginal().isEmpty())
        return;
    if (arquivos.SalvarApenasNFeProcessadas && !nota.Processada())
        return;
    if (!nota.NomeArq.isEmpty() && QFileInfo(nota.NomeArq).isFile())
        engine.Gravar(nota.NomeArq, nota.XMLOriginal());
    const QString padrao = nota.CalcularNomeArquivoCompleto();
    if (QFileInfo(padrao).absoluteFilePath() != QFileInfo(nota.NomeArq).absoluteFilePath())
        engine.Gravar(padrao, nota.XMLOriginal());
}
} // namespace ProtocoloDocumento
