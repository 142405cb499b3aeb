#pragma once
// The NF-e engine: the one object through which the application writes, signs, validates, sends,
// stores, prints and mails NF-e documents. It owns its security object SSL, its configuration
// Configuracoes, its collection NotasFiscais, its event batch EventoNFe and its web-service clients
// WebServices; DANFE and MAIL are links to components the application owns (not owned; a destroyed
// DANFE unlinks itself, MAIL must outlive the engine or be reset first). Everything runs on the
// caller's thread. Failures raise EFxNFeException/EFxDFeException with the operator's texts
// (GerarException).
//
// The parts are held behind this header: it declares them only, so a program that includes it
// compiles against the engine's interface and not against the document model. A part reaches its
// owner through ServicosDoDono, which TFxNFe implements; no part includes this header.
#include "ServicosDoDono.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

class FxMail;
class TConfiguracoesNFe;
class TDFeSSL;
class TEventoNFe;
class TFxNFeDANFeClass;
class TNotasFiscais;
class TWebServices;

class TFxNFe final : public ServicosDoDono {
private:
    // Declared ahead of the references below, which it initialises.
    struct Partes;
    std::unique_ptr<Partes> m_partes;

public:
    TFxNFe();
    ~TFxNFe();
    TFxNFe(const TFxNFe &) = delete;
    TFxNFe &operator=(const TFxNFe &) = delete;

    TDFeSSL &SSL;
    TConfiguracoesNFe &Configuracoes;
    TNotasFiscais &NotasFiscais;
    std::unique_ptr<TWebServices> WebServices;
    // The event batch EnviarEvento sends; the caller fills it and clears it.
    TEventoNFe &EventoNFe;

    TConfiguracoesNFe &ConfiguracoesNFe() override { return Configuracoes; }
    TDFeSSL &DFeSSL() override { return SSL; }
    TNotasFiscais &Documentos() override { return NotasFiscais; }
    TEventoNFe &LoteEventos() override { return EventoNFe; }

    TStatusFxNFe Status() const override { return m_status; }
    // Calls OnStatusChange when the value changes.
    void SetStatus(TStatusFxNFe value) override;
    std::function<void(TFxNFe &engine)> OnStatusChange;
    // The log hook: receives every log line (errors as "ERRO: " + message); setting tratado keeps
    // GerarException from raising. The application installs none.
    std::function<void(const QString &mensagem, bool &tratado)> OnGerarLog;

    // DANFE(), setDANFE and DANFEObrigatorio come from ServicosDoDono.
    FxMail *MAIL() const override { return m_mail; }
    void setMAIL(FxMail *mail) { m_mail = mail; }

    // Signs and validates every document, then sends them as batch lote (at most 50); with
    // imprimir and a linked DANFE prints the confirmed ones. Returns the send result.
    bool Enviar(qint64 lote, bool imprimir = true, bool sincrono = false, bool zipado = false);

    // The next batch number of this installation, kept beside the exchange files (PathSalvar) so
    // that files named by batch never overwrite an earlier batch's; see NumeracaoLote.
    qint64 ProximoLote();

    // The send for documents whose earlier send may have reached the authority unheard (a lost
    // answer, a time-out): an authorisation is never asked for twice. Every loaded document's key
    // is queried first (Consultar); a document the authority already processed gets its protocol
    // attached (for an authorised one the nfeProc is written) and is not sent again. When the
    // authority knows none of them (217), they are sent as Enviar sends them; when it knows all,
    // nothing is sent and the result says whether all of them are authorised. Raises, sending
    // nothing, when it knows some but not all ("send the rest in another batch") and when a query
    // gives another answer (its Msg).
    bool EnviarConsultandoAntes(qint64 lote, bool imprimir = true, bool sincrono = false,
                                bool zipado = false);

    // Queries the authority about chave, or (chave empty) about every loaded document, whose
    // protocol data the answer updates. True when every query was answered with a success; an
    // unknown key is an answer, not a failure.
    bool Consultar(const QString &chave = {}, bool extrairEventos = false);

    // Sends EventoNFe (1 to 20 events; a correction letter's sequence at most 20) as batch idLote.
    // A cancellation answered 218 (already cancelled; its first answer may have been lost) is
    // taken as registered when a query of the key shows that cancellation event registered. With
    // documents loaded, an event's key must
    // be one of theirs (none: the first document's), and an empty CNPJ, or a cancellation's empty
    // nProt, comes from that document (its protocol, else a protocol query). True when the batch
    // was processed (128), even when an event in it was refused: each item's RetInfEvento says.
    // Raises the batch's xMotivo otherwise, and the batch, signing and schema errors before
    // anything is sent.
    bool EnviarEvento(qint64 idLote);

    // The event print of the linked DANFE ("Componente DANFE não associado." without one).
    void ImprimirEvento();
    QString ImprimirEventoPDF();
    void ImprimirInutilizacao();
    QString ImprimirInutilizacaoPDF();

    // Mails through MAIL: body from the message lines (HTML, with a plain-text alternative),
    // conteudo attached as nomeArquivo, then every listed file. Status stNFeEmail during the send.
    void EnviarEmail(const QString &para, const QString &assunto, const QStringList &mensagem = {},
                     const QStringList &cc = {}, const QStringList &anexos = {},
                     const QByteArray &conteudo = {}, const QString &nomeArquivo = {},
                     const QStringList &replyTo = {}, const QStringList &bcc = {}) override;

    // Forgets the answer of the last send (WebServices->Enviar), so that a document assembled
    // afterwards carries nothing of it.
    void LimparRetornoEnvio();

    // The schema file for nomeSchema ("nfe", "envEvento", "e110111"...) and the wanted version:
    // <name>_v<version>.xsd when present, else the highest version not above it; the full path, or
    // empty. versaoEncontrada receives that file's version (0 when none). An empty schema folder
    // raises "Nenhum arquivo de Schema encontrado na pasta: " + CRLF + folder.
    QString GerarNomeArqSchema(const QString &nomeSchema, double versao,
                               double *versaoEncontrada = nullptr) override;
    // "NFe" or "NFCe" by Geral.ModeloDF.
    QString GetNomeModeloDFe() const;

    // Writes conteudo (UTF-8 declaration added when missing) as nomeArquivo, in path or
    // PathSalvar when the name has no folder; through a temporary file and a rename.
    bool Gravar(const QString &nomeArquivo, const QByteArray &conteudo,
                const QString &path = {}) override;
    // Offers "ERRO: " + message to OnGerarLog and, unless handled, raises EFxNFeException with
    // mensagem (joined by CRLF with the cause's message when there is one).
    void GerarException(const QString &mensagem, const std::exception *causa = nullptr) override;
    void GerarLog(const QString &mensagem) override;

private:
    TStatusFxNFe m_status = stIdle;
    FxMail *m_mail = nullptr;
    QString m_pastaSchemasListada;
    QStringList m_arquivosSchema;
};
