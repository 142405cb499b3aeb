#pragma once
// Shared pieces of the web-service tests: an engine set up as the application sets it up (its files
// in a temporary folder), signed test documents for the demo company, and the SEFAZ stand-in
// running as a peer process with its admin endpoint and request log.
#include "TestFxnfe.h"
#include "TestPeer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>

// Readable texts in the failure messages of the tests.
inline void PrintTo(const QString &texto, std::ostream *saida) {
    *saida << '"' << texto.toStdString() << '"';
}

class NotaFiscal;
class TFxNFe;

// The message of the engine exception a call raises; empty when it raises none.
QString MensagemDaExcecao(const std::function<void()> &chamada);

// An engine with the demo certificate (from the user's store, as the application has it), the
// official schemas, homologation in SP, and PathSalvar in a temporary folder.
class MotorDeTeste {
public:
    explicit MotorDeTeste(const QString &iniServicos = {},
                          const QString &certificado = QStringLiteral("demo"));
    ~MotorDeTeste();
    TFxNFe &fxnfe() { return *m_fxnfe; }
    QString pastaSalvar() const;
    // The text of a file in PathSalvar (empty when missing).
    QByteArray arquivo(const QString &nome) const;

private:
    QTemporaryDir m_pasta;
    std::unique_ptr<TFxNFe> m_fxnfe;
};

namespace NFeTeste {
inline constexpr char CNPJEmitente[] = "11222333000181";
inline constexpr char CNPJDestinatario[] = "11444777000161";
// A number not used before in this run (the stand-in refuses a number under another key).
int ProximoNumero();
// A schema-valid NF-e 4.00 of the demo company, unsigned, and its access key.
QByteArray Xml(int nNF, QString *chave, int tpAmb = 2,
               const QString &destinatario = QString::fromLatin1(CNPJDestinatario));
// A document signed by the engine and added to its collection, with the model fields the web
// services read (key, state, number, environment, issuer, digest).
NotaFiscal &Adicionar(TFxNFe &fxnfe, int nNF = 0);
// The same signed text loaded into another engine, as the application reloads a stored document.
NotaFiscal &Carregar(TFxNFe &fxnfe, const QByteArray &xmlAssinado);
} // namespace NFeTeste

// The SEFAZ stand-in on a free port with its own service table.
class SefazSimulador {
public:
    SefazSimulador();
    QString ini() const;
    int porta() const { return m_peer.port(); }
    // POST /__admin with a JSON object; raises std::runtime_error when refused.
    void admin(const QByteArray &json);
    // The service lines logged since the last call: "<service> -> <cStat or fault>". detalhes, when
    // given, receives the lines about what events and voiding requests asked ("<path> evento
    // tpEvento=... cOrgao=... -> <cStat>", "<path> inutilizacao ano=... -> <cStat>").
    QStringList requisicoes(QStringList *detalhes = nullptr);
    // The serials (upper-case hexadecimal) of the TLS client certificates of the service requests
    // since the last call, in order.
    QStringList certificadosCliente();

private:
    // Waits for the stand-in's log lines on their way and keeps them for both readers above.
    void lerSaida();

    TestPeer m_peer;
    QString m_paraRequisicoes, m_paraCertificados;
};

// The stand-in's admin request that rewrites the next `vezes` answers of a service (its
// address-table key) after processing them: each pair is a regular expression and its replacement.
QByteArray ReescritaDaResposta(const QString &servico, const QList<QPair<QString, QString>> &trocas,
                               int vezes = 1);

// fxnfe run as the operator runs it against the stand-in: the demo certificate from the test
// store, the stand-in's service table and CA, and the exchange files under `pasta`.
TestFxnfe::Execucao FxnfeNoSimulador(const SefazSimulador &sim, const QString &pasta,
                                     QStringList argumentos);
