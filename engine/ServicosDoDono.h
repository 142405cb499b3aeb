#pragma once
// What the engine's parts (the web-service clients, the DANFE component and the documents) need of
// the object that owns them: the configuration, the security object, the document collection, the
// event batch, file writing, schema lookup, status and log, and for a document the DANFE and mail
// links. TFxNFe implements it; a part keeps a reference to this interface and never to the facade,
// so each part builds and tests without it and no library of a part links the facade's.
//
// The DANFE link is kept here, both ways: a component is linked to at most one owner, setDANFE and
// TFxNFeDANFeClass::setFxNFe do the same thing, and whichever of the two goes first unlinks the
// other. Failures raise as TFxNFe documents them (EFxNFeException through GerarException).
#include "TStatusFxNFe.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>

class FxMail;
class TConfiguracoesNFe;
class TDFeSSL;
class TEventoNFe;
class TFxNFeDANFeClass;
class TNotasFiscais;

class ServicosDoDono {
public:
    ServicosDoDono(const ServicosDoDono &) = delete;
    ServicosDoDono &operator=(const ServicosDoDono &) = delete;

    virtual TConfiguracoesNFe &ConfiguracoesNFe() = 0;
    virtual TDFeSSL &DFeSSL() = 0;
    virtual TNotasFiscais &Documentos() = 0;
    // The event batch the event client sends and the DANFE component prints.
    virtual TEventoNFe &LoteEventos() = 0;

    // Writes conteudo as nomeArquivo (in path, else the exchange folder).
    virtual bool Gravar(const QString &nomeArquivo, const QByteArray &conteudo,
                        const QString &path = {}) = 0;
    // The full path of the schema file for nomeSchema at (or below) versao; empty when none.
    virtual QString GerarNomeArqSchema(const QString &nomeSchema, double versao,
                                       double *versaoEncontrada = nullptr) = 0;

    virtual TStatusFxNFe Status() const = 0;
    virtual void SetStatus(TStatusFxNFe value) = 0;
    virtual void GerarLog(const QString &mensagem) = 0;
    // Raises EFxNFeException with mensagem unless the owner's log hook handled it.
    virtual void GerarException(const QString &mensagem, const std::exception *causa = nullptr) = 0;

    // The mail link of a document's EnviarEmail (null when none) and the send itself.
    virtual FxMail *MAIL() const = 0;
    virtual void EnviarEmail(const QString &para, const QString &assunto,
                             const QStringList &mensagem = {}, const QStringList &cc = {},
                             const QStringList &anexos = {}, const QByteArray &conteudo = {},
                             const QString &nomeArquivo = {}, const QStringList &replyTo = {},
                             const QStringList &bcc = {}) = 0;

    TFxNFeDANFeClass *DANFE() const { return m_danfe; }
    // Links both ways; the previously linked component is unlinked.
    void setDANFE(TFxNFeDANFeClass *danfe);
    // The linked DANFE, or "Componente DANFE não associado." (null when the log hook handled it).
    TFxNFeDANFeClass *DANFEObrigatorio();

protected:
    ServicosDoDono() = default;
    ~ServicosDoDono();

private:
    friend class TFxNFeDANFeClass;
    void desvincularDANFE(TFxNFeDANFeClass *danfe);

    TFxNFeDANFeClass *m_danfe = nullptr;
};
