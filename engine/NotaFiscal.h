#pragma once
// One document of the engine's collection (TFxNFe::NotasFiscais): the model it owns, its XML as
// generated, signed or loaded, the file it was last written to, and the operations that write,
// sign, validate, read, store, print and mail it. Owned by TNotasFiscais; reaches the engine's
// configuration, security object and links through its owner's ServicosDoDono. The model is held
// behind this header, so code that only handles documents does not compile against it. Failures
// raise EFxNFeException (or EFxDFeException from the security object) with the operator's texts;
// the document keeps whatever state it reached.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QIODevice;
class TFxNFeDANFeClass;
class TNFe;
class TNotasFiscais;
class ServicosDoDono;

class NotaFiscal {
public:
    explicit NotaFiscal(TNotasFiscais &owner);
    ~NotaFiscal();
    NotaFiscal(const NotaFiscal &) = delete;
    NotaFiscal &operator=(const NotaFiscal &) = delete;

private:
    // Declared ahead of NFe, which refers to it.
    std::unique_ptr<TNFe> m_nfe;

public:
    TNFe &NFe;

    // The last generated or loaded XML (UTF-8), always with the UTF-8 declaration. Setting it also
    // sets XMLAssinado to the same text when it carries a signature, else clears it.
    const QByteArray &XMLOriginal() const { return m_xmlOriginal; }
    void setXMLOriginal(const QByteArray &xml);
    // The signed XML, or empty.
    const QByteArray &XMLAssinado() const { return m_xmlAssinado; }
    void setXMLAssinado(const QByteArray &xml);
    // The file the document was last written to or loaded from.
    QString NomeArq;
    // The writer's alerts of the last generation, one per line.
    QString Alertas;
    QString ErroValidacao;
    QString ErroValidacaoCompleto;
    QString ErroRegrasdeNegocios;

    // cStat 100 or 150.
    bool Confirmada() const;
    bool Processada() const;
    // cStat 101, 135, 151 or 155.
    bool Cancelada() const;
    int cStat() const;
    QString Msg() const;
    // The digits of infNFe.Id (the access key).
    QString NumID() const;
    // The digest of the document's signature, which the authority's protocol repeats.
    QString DigestValue() const;
    void setDigestValue(const QString &digest);

    // Runs the writer with the engine's options; returns and keeps the text as XMLOriginal.
    QByteArray GerarXML();
    // Checks the issuer against the certificate, generates and signs; writes the file when
    // Arquivos.Salvar is on and SalvarApenasNFeProcessadas off.
    void Assinar();
    QByteArray GetXMLAssinado();
    // Against the authorisation schema of the document's version; raises with ErroValidacao or
    // ErroValidacaoCompleto (Geral.ExibirErroSchema).
    void Validar();
    bool VerificarAssinatura();
    // Fills the model from NFe or nfeProc text (protocol included).
    bool LerXML(const QByteArray &xml);
    // Writes XMLOriginal (generating first when empty) to nomeArquivo in pathArquivo, or to the
    // document's file name in its folder; remembers the name in NomeArq.
    bool GravarXML(const QString &nomeArquivo = {}, const QString &pathArquivo = {});
    bool GravarStream(QIODevice &stream);

    // Forwarded to the linked DANFE component.
    void Imprimir();
    // Returns the PDF file written.
    QString ImprimirPDF();
    // Mails the XML (as NumID + "-nfe.xml") and, with enviaPDF and a linked DANFE, the PDF, whose
    // file is deleted afterwards unless manterPDFSalvo.
    void EnviarEmail(const QString &para, const QString &assunto, const QStringList &mensagem = {},
                     bool enviaPDF = true, const QStringList &cc = {},
                     const QStringList &anexos = {}, const QStringList &replyTo = {},
                     bool manterPDFSalvo = true, const QStringList &bcc = {});

    // "<key>-nfe.xml"; an empty Id raises "ID Inválido. Impossível Salvar XML".
    QString CalcularNomeArquivo() const;
    // The document's folder (Arquivos.GetPathNFe with its CNPJ, IE, model and date).
    QString CalcularPathArquivo();
    // nomeArquivo when it carries a folder; else pathArquivo (or the document's folder) + the name
    // (or the document's file name).
    QString CalcularNomeArquivoCompleto(const QString &nomeArquivo = {},
                                        const QString &pathArquivo = {});

    TNotasFiscais &Owner() const { return m_owner; }
    ServicosDoDono &Dono() const;

private:
    void aplicarPadroes();
    // The linked DANFE, or "Componente DA" + model prefix + " não associado.".
    TFxNFeDANFeClass *danfeOuErro();
    QString prefixoModelo() const;

    TNotasFiscais &m_owner;
    QByteArray m_xmlOriginal;
    QByteArray m_xmlAssinado;
};
