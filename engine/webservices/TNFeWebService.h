#pragma once
// The common part of every web-service client of TWebServices: the fields every answer fills and
// the one cycle all of them run (Executar): resolve the endpoint in the service-address table,
// build the data message and its SOAP 1.2 envelope, save the exchange files, refuse an expired
// certificate, post over HTTPS with the client certificate, extract and read the answer, log its
// summary and save the answer files. A client only says what it is (TDescricaoServico), where it
// goes (DefinirLocal), what it sends (GerarDadosMsg), how it names its files and how it reads the
// answer (TratarResposta).
//
// Owned by TWebServices and valid as long as its engine. Failures raise EFxDFeException (its NF-e
// subclass from the engine's GerarException) with the operator's texts; a time-out raises
// EFxDFeTimeOut. An answer that is not a success is no failure: Executar returns false and the
// fields say why. Fields keep what was read before a failure.
#include "EnumsIde.h"
#include "TDateTime.h"
#include "TStatusFxNFe.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class ServicosDoDono;
class TFxXmlDocument;
class TFxXmlNode;
class TWebServices;

// What a client is, as the layout's web-service table fixes it.
struct TDescricaoServico {
    QString NomeClasse; // in the log and in the configuration errors
    TStatusFxNFe Status = stIdle;
    QString ChaveServico;  // key in the address table ("NfeStatusServico")
    QString ServicoPadrao; // namespace when the table gives none: NF-e namespace + "/wsdl/" + this
    QString AcaoPadrao;    // action when the table gives none: namespace + "/" + this
    QStringList ElementosResposta; // tried in order
    QString ElementoRet;           // the answer inside it, in the NF-e namespace ("retEnviNFe")
    QString SufixoEnvio;           // exchange files: <prefix>-<suffix>.xml
    QString SufixoResposta;
    QString Schema;      // schema of the data message, whose file may lower the service version
    QString NomeServico; // names the service in the text of an unexpected failure
};

class TNFeWebService {
public:
    virtual ~TNFeWebService();
    TNFeWebService(const TNFeWebService &) = delete;
    TNFeWebService &operator=(const TNFeWebService &) = delete;

    // One exchange with the status of the service set around it; the service's success test.
    virtual bool Executar();
    // Resets what the last answer filled in; the caller's inputs stay.
    virtual void Clear();

    const TDescricaoServico &Descricao() const { return m_descricao; }

    // --- the answer ---
    int cStat = 0;
    QString xMotivo;
    // The text to show the operator.
    QString Msg;
    QString versao;
    TFxTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cUF = 0;

    // --- the exchange ---
    QByteArray DadosMsg;
    QByteArray Envelope;
    // The raw SOAP answer and the answer element taken out of it.
    QByteArray RetornoWS;
    QByteArray RetWS;

    // --- the endpoint of the last exchange ---
    QString URL;
    QString Servico; // namespace of the data message's wrapper
    QString SoapAction;
    double VersaoServico = 0;
    // The service version as written in the messages ("4.00").
    QString VersaoServicoTexto() const;

protected:
    TNFeWebService(TWebServices &owner, TDescricaoServico descricao);
    TWebServices &Owner() const { return m_owner; }
    ServicosDoDono &Dono() const;

    // The section of the address table: model prefix ("NFe"/"NFCe"), authority and environment.
    // Default: the configured model, state (or contingency authority) and environment.
    virtual void DefinirLocal(QString &modelo, QString &uf, TFxTipoAmbiente &ambiente);
    // The authority for a state under the configured emission form: "SVC-AN", "SVC-RS" or uf.
    QString AutoridadeContingencia(const QString &uf) const;
    // Model and authority of the first loaded document (sending and batch results); unchanged
    // when none is loaded.
    void LocalDoPrimeiroDocumento(QString &modelo, QString &uf) const;

    virtual QByteArray GerarDadosMsg() = 0;
    // What Geral.Salvar writes as the request file (the data message unless a client keeps
    // another form of it).
    virtual QByteArray DadosMsgParaArquivo() const { return DadosMsg; }
    virtual bool Compactado() const { return false; }
    // The action sent with the request (the resolved SoapAction unless a client varies it).
    virtual QString AcaoEnvio() const { return SoapAction; }
    // Reads RetWS into the fields; returns the success test.
    virtual bool TratarResposta() = 0;
    // Loads RetWS into doc and reads what every answer carries on its root (versao, tpAmb,
    // verAplic, cStat, xMotivo); returns the root. An answer for another environment is refused
    // (VerificarAmbiente).
    TFxXmlNode LerCabecalhoResposta(TFxXmlDocument &doc);
    // The environment the request was made for: the configured one unless a client asks about
    // another.
    virtual TFxTipoAmbiente AmbienteEsperado() const;
    // Raises ERespostaRecusada when an answer's tpAmb text is not the expected environment's code.
    void VerificarAmbiente(const QString &tpAmbResposta) const;
    // Raises ERespostaRecusada with "Resposta do webservice recusada: " + motivo.
    [[noreturn]] static void Recusar(const QString &motivo);
    // File name prefix of the request (resposta false) or of the answer (true).
    virtual QString PrefixoArquivo(bool resposta) = 0;
    virtual QString SufixoResposta() const { return m_descricao.SufixoResposta; }
    // The summary offered to the engine's log after every answer.
    virtual QString GerarMsgLog() const;

    // The exchange without the status handling, for clients that repeat it (receipt polling).
    bool ExecutarTroca();

    // Sets the engine's status for a scope and puts it back to stIdle however the scope ends.
    class StatusDuranteServico {
    public:
        StatusDuranteServico(ServicosDoDono &engine, TStatusFxNFe status);
        ~StatusDuranteServico();
        StatusDuranteServico(const StatusDuranteServico &) = delete;
        StatusDuranteServico &operator=(const StatusDuranteServico &) = delete;

    private:
        ServicosDoDono &m_engine;
    };

private:
    void definirServicoEURL();
    // RetWS out of RetornoWS, refusing an answer that is not the one asked for.
    void extrairResposta();
    // "WebService <service>:" and the standard advice, ahead of an unexpected failure's message.
    QString erroInesperado() const;
    void verificarValidadeCertificado();
    void salvarEnvio();
    void salvarResposta();

    TWebServices &m_owner;
    TDescricaoServico m_descricao;
};
