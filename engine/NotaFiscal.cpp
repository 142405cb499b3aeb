/*
 * Keeps one document as a model and two XML texts, the current one and the signed one, and carries
 * changes between them. GerarXML writes the model to text and LerXML reads text into the model;
 * Assinar clears the old signature, generates, signs, and copies the new signature back into the
 * model. Saving and mailing generate only when there is no text yet, so after a change to the
 * model GerarXML or Assinar has to run before they show it. Configuration, security object, DANFE
 * and file writing are reached through the owner, which must outlive the document.
 */
#include "NotaFiscal.h"

#include "Etapas.h"
#include "FxDFeException.h"
#include "FxValidador.h"
#include "ServicosDoDono.h"
#include "TConfiguracoesNFe.h"
#include "TDFeSSL.h"
#include "TFxNFeDANFeClass.h"
#include "TNFe.h"
#include "TNFeXmlReader.h"
#include "TNFeXmlWriter.h"
#include "TNotasFiscais.h"
#include "XmlDeclaration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QXmlStreamReader>

namespace {
const QString CRLF = QStringLiteral("\r\n");

// The text is returned untouched only if its declaration names UTF-8 and stands at the very first
// byte. Otherwise, for instance with a blank line ahead of it, the declaration is taken out and
// the standard one put in front.
QByteArray comDeclaracaoUtf8(const QByteArray &xml) {
    const QByteArray declaracao = XmlDeclaration::find(xml);
    if (!declaracao.isEmpty() && XmlDeclaration::namesUtf8(declaracao) && xml.startsWith("<?xml"))
        return xml;
    return QByteArray(XmlDeclaration::Utf8) + XmlDeclaration::remove(xml);
}

bool estaAssinado(const QByteArray &xml) {
    // The second test catches a prefixed element such as <ds:Signature>. This is a plain text
    // search, without parsing.
    return xml.contains("<Signature") || xml.contains(":Signature");
}

// The reference, digest, signature and certificate of a signed text, so that the writer reproduces
// the signature when the document is generated again.
void lerAssinatura(const QByteArray &xml, TSignature &assinatura) {
    QXmlStreamReader leitor(xml);
    bool dentroDeSignedInfo = false;
    bool dentroDeSignature = false;
    // atEnd also becomes true on a parse error, so malformed text ends the loop and the values
    // read up to there remain.
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isEndElement()) {
            if (leitor.name() == u"SignedInfo")
                dentroDeSignedInfo = false;
            else if (leitor.name() == u"Signature")
                dentroDeSignature = false;
            continue;
        }
        if (!leitor.isStartElement())
            continue;
        const auto nome = leitor.name();
        if (nome == u"Signature") {
            dentroDeSignature = true;
        } else if (!dentroDeSignature) {
            // Outside a Signature element nothing is taken, so equal names elsewhere in the
            // document cannot overwrite these fields.
            continue;
        } else if (nome == u"SignedInfo") {
            dentroDeSignedInfo = true;
        } else if (nome == u"Reference" && dentroDeSignedInfo) {
            assinatura.URI = leitor.attributes().value(QStringLiteral("URI")).toString();
        } else if (nome == u"DigestValue") {
            // readElementText also consumes the end tag, which is why the branch for end elements
            // does not see it.
            assinatura.DigestValue = leitor.readElementText().trimmed();
        } else if (nome == u"SignatureValue") {
            assinatura.SignatureValue = leitor.readElementText().trimmed();
        } else if (nome == u"X509Certificate") {
            assinatura.X509Certificate = leitor.readElementText().trimmed();
        }
    }
    // The element itself, as signed, so that generating the document again carries these bytes.
    const qsizetype inicio = xml.indexOf("<Signature ");
    // With no start found the search result here has no meaning; the test on inicio below discards
    // it and XML becomes empty.
    const qsizetype fim = xml.indexOf("</Signature>", inicio);
    assinatura.XML =
        inicio < 0 || fim < 0
            ? QString()
            : QString::fromUtf8(xml.mid(inicio, fim + qsizetype(qstrlen("</Signature>")) - inicio));
}

// The NFe element of a text (also inside nfeProc), with the NF-e namespace declared on it.
QByteArray elementoNFe(const QByteArray &xml) {
    int inicio = -1;
    for (int p = xml.indexOf("<NFe"); p >= 0; p = xml.indexOf("<NFe", p + 1)) {
        // The character after "<NFe" must close the name, otherwise a longer name with the same
        // beginning would match. At the end of the text '\0' stands in and matches nothing.
        const char depois = p + 4 < xml.size() ? xml.at(p + 4) : '\0';
        if (depois == '>' || depois == ' ' || depois == '\t' || depois == '\r' || depois == '\n') {
            inicio = p;
            break;
        }
    }
    const int fim = inicio < 0 ? -1 : xml.indexOf("</NFe>", inicio);
    if (fim < 0)
        return {};
    QByteArray nfe = xml.mid(inicio, fim + 6 - inicio);
    // Only the opening tag is examined, since a namespace on an inner element such as Signature
    // does not cover NFe. An element cut out of nfeProc may have inherited its namespace, and
    // without one it would not match the schema. Position 4 is just after "<NFe".
    const int fimTag = nfe.indexOf('>');
    if (!nfe.left(fimTag).contains("xmlns="))
        nfe.insert(4, " xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    return nfe;
}
} // namespace

NotaFiscal::NotaFiscal(TNotasFiscais &owner)
    : m_nfe(std::make_unique<TNFe>()), NFe(*m_nfe), m_owner(owner) {
    // Reads the configuration through m_owner, so the owner must already be able to answer Dono()
    // when it creates a document.
    aplicarPadroes();
}

// Defined here because destroying m_nfe needs the complete TNFe, which the header only declares.
NotaFiscal::~NotaFiscal() = default;

ServicosDoDono &NotaFiscal::Dono() const {
    return m_owner.Dono();
}

void NotaFiscal::aplicarPadroes() {
    const TConfiguracoesNFe &conf = Dono().ConfiguracoesNFe();
    NFe.Ide.tpNF = tnSaida;
    NFe.Ide.indPag = ipVista;
    NFe.Ide.verProc = QStringLiteral("FxNFe");
    NFe.Emit.enderEmit.nro = QStringLiteral("SEM NUMERO");
    NFe.Ide.modelo = conf.Geral.ModeloDF == moNFCe ? 65 : 55;
    NFe.infNFe.Versao = ConfiguracoesTypes::VersaoDFToDouble(conf.Geral.VersaoDF);
    NFe.Ide.tpAmb = conf.WebServices.Ambiente;
    NFe.Ide.tpEmis = conf.Geral.FormaEmissao;
    // The DANFE is optional; without one tpImp keeps the model's initial value.
    if (const TFxNFeDANFeClass *danfe = Dono().DANFE())
        NFe.Ide.tpImp = danfe->TipoDANFE;
}

void NotaFiscal::setXMLOriginal(const QByteArray &xml) {
    // Empty input stays empty instead of becoming a lone declaration, because the other methods
    // take an empty text to mean that nothing was generated yet.
    m_xmlOriginal = xml.isEmpty() ? QByteArray() : comDeclaracaoUtf8(xml);
    // Replaced in both cases, so a signed text from earlier content cannot outlive it.
    m_xmlAssinado = estaAssinado(m_xmlOriginal) ? m_xmlOriginal : QByteArray();
}

void NotaFiscal::setXMLAssinado(const QByteArray &xml) {
    // Neither looks for a signature nor changes m_xmlOriginal, unlike setXMLOriginal.
    m_xmlAssinado = xml.isEmpty() ? QByteArray() : comDeclaracaoUtf8(xml);
}

bool NotaFiscal::Confirmada() const {
    return cStat() == 100 || cStat() == 150;
}

bool NotaFiscal::Processada() const {
    return Confirmada();
}

bool NotaFiscal::Cancelada() const {
    const int c = cStat();
    return c == 101 || c == 135 || c == 151 || c == 155;
}

int NotaFiscal::cStat() const {
    return NFe.procNFe.cStat;
}

QString NotaFiscal::Msg() const {
    return NFe.procNFe.xMotivo;
}

// An access key may carry the letters of an alphanumeric CNPJ: only the "NFe" prefix and
// separators go, the letters stay.
QString NotaFiscal::NumID() const {
    QString id = NFe.infNFe.ID.trimmed();
    if (id.startsWith(QStringLiteral("NFe"), Qt::CaseInsensitive))
        id = id.mid(3);
    return FxValidador::ApenasAlfanumericos(id);
}

QString NotaFiscal::DigestValue() const {
    return NFe.Signature.DigestValue;
}

void NotaFiscal::setDigestValue(const QString &digest) {
    NFe.Signature.DigestValue = digest;
}

QByteArray NotaFiscal::GerarXML() {
    Etapas::Medida medida("xml");
    const TConfiguracoesNFe &conf = Dono().ConfiguracoesNFe();
    TNFeXmlWriter writer(NFe);
    TNFeXmlWriterOptions &opcoes = writer.Opcoes();
    opcoes.FormatoAlerta = conf.Geral.FormatoAlerta;
    opcoes.RetirarAcentos = conf.Geral.RetirarAcentos;
    opcoes.RetirarEspacos = conf.Geral.RetirarEspacos;
    opcoes.IdentarXML = conf.Geral.IdentarXML;
    opcoes.NormatizarMunicipios = conf.Arquivos.NormatizarMunicipios;
    opcoes.PathArquivoMunicipios = conf.Arquivos.PathArquivoMunicipios;
    opcoes.CamposFatObrigatorios = conf.Geral.CamposFatObrigatorios;
    opcoes.ForcarGerarTagRejeicao938 = conf.Geral.ForcarGerarTagRejeicao938;
    opcoes.ForcarGerarTagRejeicao906 = conf.Geral.ForcarGerarTagRejeicao906;
    opcoes.QuebraLinha = conf.WebServices.QuebradeLinha;
    opcoes.TimeZoneConf = conf.WebServices.TimeZoneConf;
    writer.IdCSRT = conf.RespTec.IdCSRT;
    writer.CSRT = conf.RespTec.CSRT;

    // Kept from before the writer runs, since generation can give the document a different key.
    const QString idAnterior = NFe.infNFe.ID;
    writer.GerarXml();
    setXMLOriginal(writer.Xml());

    // A stored document whose key changed keeps its folder but takes the new key's name.
    if (!NomeArq.isEmpty() && idAnterior != NFe.infNFe.ID)
        NomeArq = QFileInfo(NomeArq).path() + QLatin1Char('/') + CalcularNomeArquivo();

    Alertas = writer.ListaDeAlertas().join(CRLF);
    return m_xmlOriginal;
}

void NotaFiscal::Assinar() {
    ServicosDoDono &engine = Dono();
    // Skipped when AntesDeAssinar is set. It runs before anything changes, so an exception here
    // leaves the previous signature and texts in place.
    if (!engine.DFeSSL().AntesDeAssinar)
        engine.DFeSSL().ValidarCNPJCertificado(NFe.Emit.CNPJCPF);

    // The old signature goes: the document is signed anew below.
    NFe.Signature = TSignature();
    GerarXML();
    // Starts after GerarXML, which has a measure of its own, so generation is not counted as
    // signing.
    Etapas::Medida medida("assinatura");
    const QByteArray assinado =
        engine.DFeSSL().Assinar(m_xmlOriginal, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    // Both texts get the same signed bytes: GravarXML, GravarStream and EnviarEmail read
    // m_xmlOriginal and must deliver the signature too.
    m_xmlOriginal = comDeclaracaoUtf8(assinado);
    m_xmlAssinado = m_xmlOriginal;
    // Brings the new signature into the model, where DigestValue() and the next GerarXML find it.
    lerAssinatura(m_xmlAssinado, NFe.Signature);

    const TArquivosConfNFe &arquivos = engine.ConfiguracoesNFe().Arquivos;
    if (arquivos.Salvar && !arquivos.SalvarApenasNFeProcessadas)
        engine.Gravar(NomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : NomeArq, m_xmlAssinado);
}

QByteArray NotaFiscal::GetXMLAssinado() {
    // Signs only when there is no signed text; an existing one is returned even if the model has
    // changed since.
    if (m_xmlAssinado.isEmpty())
        Assinar();
    return m_xmlAssinado;
}

void NotaFiscal::Validar() {
    Etapas::Medida medida("validacao");
    ServicosDoDono &engine = Dono();
    // The signed text is preferred, and only its NFe element is checked, so an enclosing nfeProc
    // plays no part.
    const QByteArray nfe = elementoNFe(m_xmlAssinado.isEmpty() ? m_xmlOriginal : m_xmlAssinado);
    if (nfe.isEmpty()) {
        engine.GerarException(QStringLiteral("NFe não encontrada no XML"));
        // Keeps an empty element away from the schema check should GerarException return.
        return;
    }
    // A version of zero or less counts as not set and falls back to the configured one, for
    // example ve310 to 3.10.
    const double versao =
        NFe.infNFe.Versao > 0
            ? NFe.infNFe.Versao
            : ConfiguracoesTypes::VersaoDFToDouble(engine.ConfiguracoesNFe().Geral.VersaoDF);
    const QString schema = engine.GerarNomeArqSchema(QStringLiteral("nfe"), versao);

    QString erro;
    if (engine.DFeSSL().Validar(nfe, schema, erro))
        return;
    ErroValidacao = QStringLiteral("Falha na validação dos dados da nota: ") +
                    QString::number(NFe.Ide.nNF) + CRLF + Alertas;
    // Both texts are filled whichever is raised: the short one carries the writer's alerts, the
    // full one adds the schema's message.
    ErroValidacaoCompleto = ErroValidacao + CRLF + erro;
    engine.GerarException(engine.ConfiguracoesNFe().Geral.ExibirErroSchema ? ErroValidacaoCompleto
                                                                           : ErroValidacao);
}

bool NotaFiscal::VerificarAssinatura() {
    QString erro;
    const QByteArray xml = m_xmlAssinado.isEmpty() ? m_xmlOriginal : m_xmlAssinado;
    if (Dono().DFeSSL().VerificarAssinatura(xml, erro))
        return true;
    // Nothing is raised here, unlike in Validar: the caller has to test the result and finds the
    // reason in ErroValidacao.
    ErroValidacao = QStringLiteral("Falha na validação da assinatura da nota: ") +
                    QString::number(NFe.Ide.nNF) + CRLF + erro;
    return false;
}

bool NotaFiscal::LerXML(const QByteArray &xml) {
    TNFeXmlReader reader(&NFe);
    reader.TamanhoMaximo = Dono().ConfiguracoesNFe().Geral.TamanhoMaximoXML;
    // Checked before the text is stored, so a refusal by exception leaves the previous XML in
    // place.
    reader.ExigirTamanhoPermitido(xml.size());
    setXMLOriginal(xml);
    // The reader gets the stored text, with its declaration already normalised, and not the raw
    // input.
    reader.Arquivo = m_xmlOriginal;
    return reader.LerXml();
}

bool NotaFiscal::GravarXML(const QString &nomeArquivo, const QString &pathArquivo) {
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    // Set before writing, so it holds the intended file even when Gravar returns false.
    NomeArq = CalcularNomeArquivoCompleto(nomeArquivo, pathArquivo);
    return Dono().Gravar(NomeArq, m_xmlOriginal);
}

bool NotaFiscal::GravarStream(QIODevice &stream) {
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    // A short write counts as a failure, as does the -1 that QIODevice returns on an error.
    return stream.write(m_xmlOriginal) == m_xmlOriginal.size();
}

void NotaFiscal::Imprimir() {
    if (TFxNFeDANFeClass *danfe = danfeOuErro())
        danfe->ImprimirDANFE(&NFe);
}

QString NotaFiscal::ImprimirPDF() {
    Etapas::Medida medida("danfe");
    TFxNFeDANFeClass *danfe = danfeOuErro();
    return danfe ? danfe->ImprimirDANFEPDF(&NFe) : QString();
}

TFxNFeDANFeClass *NotaFiscal::danfeOuErro() {
    ServicosDoDono &engine = Dono();
    // For a model 65 document the message reads "Componente DANFCe não associado."
    if (!engine.DANFE())
        engine.GerarException(QStringLiteral("Componente DA") + prefixoModelo() +
                              QStringLiteral(" não associado."));
    return engine.DANFE();
}

QString NotaFiscal::prefixoModelo() const {
    // Goes by the document's own model number, which may differ from the configured one after a
    // load.
    return ConfiguracoesTypes::ModeloDFToPrefixo(
        ConfiguracoesTypes::ModeloDFFromCodigo(NFe.Ide.modelo));
}

void NotaFiscal::EnviarEmail(const QString &para, const QString &assunto,
                             const QStringList &mensagem, bool enviaPDF, const QStringList &cc,
                             const QStringList &anexos, const QStringList &replyTo,
                             bool manterPDFSalvo, const QStringList &bcc) {
    ServicosDoDono &engine = Dono();
    // Tested first, so without a mail component no XML or PDF is produced.
    if (!engine.MAIL()) {
        engine.GerarException(QStringLiteral("Componente FxMail não associado"));
        return;
    }
    if (m_xmlOriginal.isEmpty())
        GerarXML();

    QStringList arquivos = anexos;
    QString arquivoPDF;
    // A missing DANFE is no error here, unlike in ImprimirPDF: the mail goes without the PDF.
    if (enviaPDF && engine.DANFE()) {
        arquivoPDF = engine.DANFE()->ImprimirDANFEPDF(&NFe);
        if (!arquivoPDF.isEmpty())
            arquivos << arquivoPDF;
    }
    // The PDF made only for this mail goes away whatever the send's outcome.
    struct RemoverPDF {
        // Empty when there is nothing to delete: no PDF was made, or manterPDFSalvo keeps it.
        QString arquivo;
        ~RemoverPDF() {
            if (!arquivo.isEmpty())
                QFile::remove(arquivo);
        }
    } remover{manterPDFSalvo ? QString() : arquivoPDF};

    // The PDF may be deleted as soon as this method ends, so the attachments must have been read
    // by the time the call returns.
    engine.EnviarEmail(para, assunto, mensagem, cc, arquivos, m_xmlOriginal,
                       NumID() + QStringLiteral("-nfe.xml"), replyTo, bcc);
}

QString NotaFiscal::CalcularNomeArquivo() const {
    const QString id = NumID();
    // Without a key the name would be just "-nfe.xml", the same for each such document.
    if (id.isEmpty())
        throw EFxNFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    return id + QStringLiteral("-nfe.xml");
}

QString NotaFiscal::CalcularPathArquivo() {
    TArquivosConfNFe &arquivos = Dono().ConfiguracoesNFe().Arquivos;
    // With EmissaoPathNFe off, GetPathNFe receives 0 in place of the issue date.
    const TDateTime data = arquivos.EmissaoPathNFe ? NFe.Ide.dEmi : 0;
    return arquivos.GetPathNFe(data, NFe.Emit.CNPJCPF, NFe.Emit.IE, NFe.Ide.modelo);
}

QString NotaFiscal::CalcularNomeArquivoCompleto(const QString &nomeArquivo,
                                                const QString &pathArquivo) {
    // Separators are unified first because the tests below look only for '/'. "a.xml" with the
    // folder "/tmp" gives "/tmp/a.xml", while "sub/a.xml" is returned as it is and pathArquivo is
    // ignored.
    QString nome = QDir::fromNativeSeparators(nomeArquivo.trimmed());
    if (nome.isEmpty())
        nome = CalcularNomeArquivo();
    if (nome.contains(QLatin1Char('/')))
        return nome;
    QString pasta = QDir::fromNativeSeparators(pathArquivo.trimmed());
    // The configured folder is worked out only when the caller gives none.
    if (pasta.isEmpty())
        pasta = CalcularPathArquivo();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta + nome;
}
