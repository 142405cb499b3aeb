#pragma once
// The main window as an installation runs it, for the window tests: a demo database of its own,
// the demo certificate in a temporary certificate store, the SEFAZ stand-in with the installation
// settings file pointing the engine at it and at the test CA, and the company's XML and PDF folders
// in a temporary folder. Modal questions go through the message seam (TREVIX_NONINTERACTIVE).
#include "SecurityTestSupport.h"
#include "TestDatabase.h"
#include "TestPeer.h"
#include "WebServicesTestSupport.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class TDM;
class TFDConnection;
class TFormPrincipal;

class JanelaDeTeste {
public:
    explicit JanelaDeTeste(bool comSimulador = true);
    ~JanelaDeTeste();

    // Creates the data module and the main window for company `empresa` and shows it.
    TFormPrincipal &abrir(const QString &empresa = QStringLiteral("1"));
    // Destroys window and data module (the next abrir starts afresh).
    void fechar();

    TestDatabase &db() { return *m_db; }
    SefazSimulador &sim() { return *m_sim; }
    bool temSimulador() const { return bool(m_sim); }
    // Stops the stand-in: its port then refuses connections.
    void pararSimulador() { m_sim.reset(); }
    TFormPrincipal &janela() { return *m_janela; }
    TDM &dm() { return *m_dm; }
    QString pasta() const { return m_pasta.path(); }
    // The SMTP sink the company's e-mail settings point at, and the messages it received.
    TestPeer &smtp() { return *m_smtp; }
    QStringList emails() const;
    // The print jobs written so far (one PDF per printed copy).
    QStringList impressos() const;
    QStringList parametros(const QString &empresa) const;
    // The first `quantas` unsent invoices of the demo company (by number) that the invoice list
    // shows, as nfcod texts.
    QStringList naoEnviadas(int quantas) const;
    // Only these invoices of the demo company stay in any list, dated today; the others are
    // hidden from it.
    void deixarSo(const QStringList &nfcods) const;
    // Column `coluna` of invoice nfcod's nfe row, as text ("" for null).
    QString nfe(const char *coluna, const QString &nfcod) const;
    // Lists only invoice nfnum (whatever its date and situation), marked.
    void listarSo(const QString &nfnum);
    // The texts of the messages answered without an operator since the last clear, oldest first.
    static QStringList mensagens();
    // Another workstation's connection to the window's database, open.
    std::unique_ptr<TFDConnection> outraEstacao() const;
    // The advisory lock a workstation holds while it treats an invoice, taken (true) or released
    // on conexao.
    static bool travarNota(TFDConnection &conexao, const QString &nfcod, bool travar = true);

private:
    QTemporaryDir m_pasta;
    QByteArray m_confAnterior;
    std::unique_ptr<TempCertificateStore> m_loja;
    std::unique_ptr<SefazSimulador> m_sim;
    std::unique_ptr<TestPeer> m_smtp;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<TFormPrincipal> m_janela;
};
