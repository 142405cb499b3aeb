/*
 * Builds the engine's parts in one block, exposes them as references, and runs sending, querying,
 * printing, mailing, schema lookup and file saving over them. Most failures detected here go
 * through GerarException, which raises unless the log hook marks them handled; that is why a
 * return of false or an empty value follows such a call. Enviar signs and validates the loaded
 * documents before the web-service clients transmit them. The methods share the status, the linked
 * mail component and a cached listing of the schema folder.
 */
#include "TFxNFe.h"

#include "FxDFeException.h"
#include "FxMail.h"
#include "ProtecaoDeSegredos.h"
#include "TConfiguracoesNFe.h"
#include "TDFeSSL.h"
#include "TEventoNFe.h"
#include "TFxNFeDANFeClass.h"
#include "TNotasFiscais.h"
#include "TWebServices.h"
#include "XmlDeclaration.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
const QString CRLF = QStringLiteral("\r\n");

// Puts the engine back to idle however the guarded step ends.
class StatusGuard {
public:
    StatusGuard(TFxNFe &engine, TStatusFxNFe status) : m_engine(engine) {
        m_engine.SetStatus(status);
    }
    // Sets stIdle and not the earlier status, so a guard nested in another would end the outer
    // status early. OnStatusChange can run from here, and a destructor is noexcept, so the handler
    // must not throw.
    ~StatusGuard() { m_engine.SetStatus(stIdle); }
    StatusGuard(const StatusGuard &) = delete;
    StatusGuard &operator=(const StatusGuard &) = delete;

private:
    TFxNFe &m_engine;
};

QString semTags(const QString &html) {
    // Static, so the pattern is built once. "<b>Total</b>" becomes "Total", while entities such as
    // "&amp;" stay as written.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString texto = html;
    texto.remove(tag);
    return texto;
}

QString mensagemDe(const std::exception &e) {
    // The engine's own exceptions carry a QString, taken as it is; other ones, such as
    // std::bad_alloc, offer just what(), read in the local encoding.
    if (const auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->Message();
    return QString::fromLocal8Bit(e.what());
}
} // namespace

// Declared in this order: the configuration forwards to SSL, documents read the configuration.
struct TFxNFe::Partes {
    // dono is still under construction here and its reference members are bound after this
    // returns, so the constructors of the parts must not call back through it. Destruction runs in
    // reverse, documents before configuration and SSL.
    explicit Partes(ServicosDoDono &dono) : Configuracoes(SSL), NotasFiscais(dono) {}
    TDFeSSL SSL;
    TConfiguracoesNFe Configuracoes;
    TNotasFiscais NotasFiscais;
    TEventoNFe EventoNFe;
};

TFxNFe::TFxNFe()
    : m_partes(std::make_unique<Partes>(*this)), SSL(m_partes->SSL),
      Configuracoes(m_partes->Configuracoes), NotasFiscais(m_partes->NotasFiscais),
      EventoNFe(m_partes->EventoNFe) {
    // The engine holds the certificate's key and password: a crash must not write them to disk.
    ProtecaoDeSegredos::DesativarCoreDumps();
    // Built last because the clients receive the engine itself, whose references are bound by now.
    WebServices = std::make_unique<TWebServices>(*this);
}

TFxNFe::~TFxNFe() {
    // The clients were built on this engine, so they go first; the documents are then emptied
    // while the configuration and SSL still exist.
    WebServices.reset();
    NotasFiscais.Clear();
}

void TFxNFe::SetStatus(TStatusFxNFe value) {
    if (value == m_status)
        return;
    // Stored before the hook runs, so a handler that reads Status() sees the new value.
    m_status = value;
    if (OnStatusChange)
        OnStatusChange(*this);
}

bool TFxNFe::Enviar(qint64 lote, bool imprimir, bool sincrono, bool zipado) {
    // A log hook that marks these failures handled still stops the send.
    const int quantidade = NotasFiscais.Count();
    if (quantidade <= 0) {
        GerarException(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
        return false;
    }
    if (quantidade > 50) {
        GerarException(QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) "
                                      "excedido. Quantidade atual: ") +
                       QString::number(quantidade));
        return false;
    }

    // Signing comes before validation because the NF-e schema requires the signature element. An
    // exception from either step leaves before anything is transmitted.
    NotasFiscais.Assinar();
    NotasFiscais.Validar();

    const bool resultado = WebServices->Envia(lote, sincrono, zipado);

    // DANFE() may be null here without an error, since the send has already taken place. Printing
    // does not alter resultado: with three documents and one unconfirmed, two are printed.
    if (imprimir && DANFE())
        for (int i = 0; i < NotasFiscais.Count(); ++i)
            if (NotasFiscais.Items(i).Confirmada())
                NotasFiscais.Items(i).Imprimir();
    return resultado;
}

bool TFxNFe::Consultar(const QString &chave, bool extrairEventos) {
    QStringList chaves;
    // A key of blanks counts as none and selects the loaded documents.
    if (!chave.trimmed().isEmpty()) {
        chaves << chave;
    } else {
        for (int i = 0; i < NotasFiscais.Count(); ++i)
            chaves << NotasFiscais.Items(i).NumID();
    }
    if (chaves.isEmpty()) {
        GerarException(QStringLiteral("ERRO: Nenhuma NF-e ou Chave Informada!"));
        return false;
    }
    bool resultado = true;
    for (const QString &c : std::as_const(chaves)) {
        WebServices->Consulta.setNFeChave(c);
        WebServices->Consulta.ExtrairEventos = extrairEventos;
        // Executar stands to the left of && so that it runs for each key. With the operands
        // swapped, the first failure would skip the remaining queries.
        resultado = WebServices->Consulta.Executar() && resultado;
    }
    return resultado;
}

void TFxNFe::ImprimirEvento() {
    if (TFxNFeDANFeClass *danfe = DANFEObrigatorio())
        danfe->ImprimirEVENTO();
}

QString TFxNFe::ImprimirEventoPDF() {
    TFxNFeDANFeClass *danfe = DANFEObrigatorio();
    // A null danfe means DANFEObrigatorio came back without raising, and the caller then gets an
    // empty text.
    return danfe ? danfe->ImprimirEVENTOPDF() : QString();
}

void TFxNFe::ImprimirInutilizacao() {
    if (TFxNFeDANFeClass *danfe = DANFEObrigatorio())
        danfe->ImprimirINUTILIZACAO();
}

QString TFxNFe::ImprimirInutilizacaoPDF() {
    TFxNFeDANFeClass *danfe = DANFEObrigatorio();
    return danfe ? danfe->ImprimirINUTILIZACAOPDF() : QString();
}

void TFxNFe::EnviarEmail(const QString &para, const QString &assunto, const QStringList &mensagem,
                         const QStringList &cc, const QStringList &anexos,
                         const QByteArray &conteudo, const QString &nomeArquivo,
                         const QStringList &replyTo, const QStringList &bcc) {
    if (!m_mail) {
        GerarException(QStringLiteral("Componente FxMail não associado"));
        return;
    }
    FxMail &mail = *m_mail;
    // Opened after the check for a linked component, so a missing one leaves the status untouched.
    // The guard restores idle even when Send throws.
    StatusGuard status(*this, stNFeEmail);

    // The component is reused between mails; without this, recipients and attachments of the
    // previous mail would be added to.
    mail.Clear();
    mail.AddAddress << para;
    mail.Subject = assunto;
    // The mail component sends plain text: the message lines go without their HTML tags.
    for (const QString &linha : mensagem)
        mail.Body << semTags(linha);
    // Either one is enough: a name without content attaches an empty file, and content without a
    // name is still attached.
    if (!conteudo.isEmpty() || !nomeArquivo.isEmpty())
        mail.Attachments.push_back({nomeArquivo, conteudo, "application/xml"});
    for (const QString &anexo : anexos)
        if (!anexo.trimmed().isEmpty())
            mail.AddAttachmentFile(anexo);
    mail.AddCC << cc;
    mail.AddBCC << bcc;
    mail.AddReplyTo << replyTo;
    mail.Send();
}

void TFxNFe::LimparRetornoEnvio() {
    WebServices->Enviar.Clear();
}

QString TFxNFe::GerarNomeArqSchema(const QString &nomeSchema, double versao,
                                   double *versaoEncontrada) {
    // Set first so that each exit without a match leaves 0 behind.
    if (versaoEncontrada)
        *versaoEncontrada = 0;
    const QString pasta = Configuracoes.Arquivos.PathSchemas();
    // The folder is listed again only when its path changes or the last listing was empty. A
    // schema file added later to a folder already listed is not seen until then.
    if (pasta != m_pastaSchemasListada || m_arquivosSchema.isEmpty()) {
        m_arquivosSchema = QDir(pasta).entryList({QStringLiteral("*.xsd")}, QDir::Files,
                                                 QDir::Name | QDir::IgnoreCase);
        m_pastaSchemasListada = pasta;
    }
    if (m_arquivosSchema.isEmpty()) {
        GerarException(QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: ") + CRLF +
                       QDir::toNativeSeparators(pasta));
        return {};
    }

    // Two decimals are forced: "nfe" with 4.0 looks for "nfe_v4.00.xsd".
    const QString exato = nomeSchema + QStringLiteral("_v") + QString::number(versao, 'f', 2) +
                          QStringLiteral(".xsd");
    QString escolhido;
    double melhor = 0;
    // Anchored at both ends, so "nfe" does not pick up "procNFe_v4.00.xsd".
    const QRegularExpression padrao(QStringLiteral("^") + QRegularExpression::escape(nomeSchema) +
                                        QStringLiteral("_v([0-9]+(?:\\.[0-9]+)?)\\.xsd$"),
                                    QRegularExpression::CaseInsensitiveOption);
    for (const QString &arquivo : std::as_const(m_arquivosSchema)) {
        // An exact name wins at once, whatever lower version an earlier file had supplied.
        if (arquivo.compare(exato, Qt::CaseInsensitive) == 0) {
            escolhido = arquivo;
            melhor = versao;
            break;
        }
        const QRegularExpressionMatch m = padrao.match(arquivo);
        if (!m.hasMatch())
            continue;
        // Wanting 4.00 with 3.10 and 5.00 in the folder, 3.10 is kept (310 <= 400) and 5.00 is
        // passed over (500 > 400). Rounding to hundredths keeps binary fractions from upsetting an
        // equal comparison.
        const double v = m.captured(1).toDouble();
        // Versions compare at the two decimals they are written with.
        if (qRound(v * 100) <= qRound(versao * 100) && v > melhor) {
            melhor = v;
            escolhido = arquivo;
        }
    }
    // A folder with schemas but no fitting version is not an error; the caller must test for the
    // empty path.
    if (escolhido.isEmpty())
        return {};
    if (versaoEncontrada)
        *versaoEncontrada = melhor;
    return pasta + QLatin1Char('/') + escolhido;
}

QString TFxNFe::GetNomeModeloDFe() const {
    return ConfiguracoesTypes::ModeloDFToPrefixo(Configuracoes.Geral.ModeloDF);
}

bool TFxNFe::Gravar(const QString &nomeArquivo, const QByteArray &conteudo, const QString &path) {
    try {
        const QString nome = QDir::fromNativeSeparators(nomeArquivo.trimmed());
        const QFileInfo info(nome);
        if (nome.isEmpty() || nome.endsWith(QLatin1Char('/')) || info.fileName().isEmpty())
            throw EFxDFeException(QStringLiteral("Nome de arquivo não informado"));

        QString completo = nome;
        // A name that holds a folder is used as given and path is ignored. "a.xml" with path
        // "/tmp" becomes "/tmp/a.xml"; with a blank path it goes to PathSalvar.
        if (!nome.contains(QLatin1Char('/'))) {
            QString pasta = QDir::fromNativeSeparators(path.trimmed());
            if (pasta.isEmpty())
                pasta = Configuracoes.Arquivos.PathSalvar();
            if (!pasta.endsWith(QLatin1Char('/')))
                pasta += QLatin1Char('/');
            completo = pasta + nome;
        }

        QByteArray texto = conteudo;
        texto.replace("<-><->", "");
        const QByteArray declaracao = XmlDeclaration::find(texto);
        if (declaracao.isEmpty())
            texto = QByteArray(XmlDeclaration::Utf8) + XmlDeclaration::remove(texto);
        else if (!XmlDeclaration::namesUtf8(declaracao))
            // The engine's texts are UTF-8 bytes; a declaration naming another encoding would lie.
            texto = QByteArray(XmlDeclaration::Utf8) + XmlDeclaration::remove(texto);

        // QSaveFile does not create folders, so the whole chain must exist before open.
        const QString pastaFinal = QFileInfo(completo).absolutePath();
        if (!QDir().mkpath(pastaFinal))
            throw Exception(QStringLiteral("Não foi possível criar a pasta: ") +
                            QDir::toNativeSeparators(pastaFinal));
        // Written beside the target under a temporary name and renamed over it, so a reader
        // never sees half a file and a failure leaves the old one in place.
        QSaveFile arquivo(completo);
        // The order matters: a short or failed write skips commit, and the QSaveFile destructor
        // then discards the temporary file.
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(texto) != texto.size() ||
            !arquivo.commit())
            throw Exception(QDir::toNativeSeparators(completo) + QStringLiteral(": ") +
                            arquivo.errorString());
        return true;
    } catch (const EFxDFeException &e) {
        // Logged and then rethrown as it is, so the hook cannot suppress a missing file name,
        // unlike the failures handled below.
        GerarLog(QStringLiteral("ERRO: ") + e.Message());
        throw;
    } catch (const std::exception &e) {
        GerarException(QStringLiteral("Erro ao salvar."), &e);
    }
    return false;
}

// Can return normally when the hook sets tratado, so code after a call must still leave the
// method. With a cause, the text reads "Erro ao salvar.", CRLF, then the cause's message.
void TFxNFe::GerarException(const QString &mensagem, const std::exception *causa) {
    QString texto = mensagem;
    if (causa)
        texto += CRLF + mensagemDe(*causa);
    bool tratado = false;
    if (OnGerarLog)
        OnGerarLog(QStringLiteral("ERRO: ") + texto, tratado);
    if (!tratado)
        throw EFxNFeException(texto);
}

void TFxNFe::GerarLog(const QString &mensagem) {
    // The hook's answer is dropped, as a plain log line raises nothing that could be suppressed.
    bool tratado = false;
    if (OnGerarLog)
        OnGerarLog(mensagem, tratado);
}
