/*
 * Sets up, drives and tears down one main window for a test. The constructor prepares the servers,
 * the database and a settings file, and publishes that file through TREVIX_CONF before any window
 * exists. abrir then builds the data module and the window on top of them. The methods that touch
 * widgets need abrir first; the others read the database, the output folders or the message list.
 */
#include "JanelaDeTeste.h"

#include "AcharWidget.h"
#include "ConfigNFeIni.h"
#include "MensagemSeam.h"
#include "PkiFiles.h"
#include "TDM.h"
#include "TFDConnection.h"
#include "TFormPrincipal.h"
#include "TestPaths.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

JanelaDeTeste::JanelaDeTeste(bool comSimulador)
    : m_confAnterior(qgetenv("TREVIX_CONF")), m_loja(std::make_unique<TempCertificateStore>()) {
    if (comSimulador)
        m_sim = std::make_unique<SefazSimulador>();
    // Started before the database is adjusted, because the update below stores the port this peer
    // reports.
    m_smtp = std::make_unique<TestPeer>(
        TestPaths::fixture(QStringLiteral("platform_net/smtp_sink.py")),
        QStringList{QStringLiteral("{dir}"), QStringLiteral("{port_file}")});
    m_db = std::make_unique<TestDatabase>(TestDatabase::Content::Demo);
    m_db->exec(QStringLiteral("update conf set conf_email_smtp = '127.0.0.1', "
                              "conf_email_porta_smtp = %1, conf_email_usa_ssl = 'N', "
                              "conf_email_usa_aut = 'N', conf_email_senha = ''")
                   .arg(m_smtp->port()));
    QDir(m_pasta.path()).mkpath(QStringLiteral("xml"));
    QDir(m_pasta.path()).mkpath(QStringLiteral("pdf"));
    // One arg call fills both %1 marks: a folder /tmp/x gives /tmp/x/xml and /tmp/x/pdf.
    m_db->exec(QStringLiteral("update cert set certnfepastaxml = '%1/xml', certnfepastapdf = "
                              "'%1/pdf'")
                   .arg(m_pasta.path()));

    const QString conf = m_pasta.filePath(QStringLiteral("trevix.conf"));
    QFile f(conf);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("trevix.conf");
    QByteArray texto =
        "[SEFAZ]\nSchemas=" + qEnvironmentVariable("TREVIX_BIN_DIR").toUtf8() + "/Schemas/NFe\n";
    // Must stay ahead of [Suporte], since the key belongs to the [SEFAZ] section. Without a
    // simulator the key is left out.
    if (m_sim)
        texto += "IniServicos=" + m_sim->ini().toUtf8() + "\n";
    texto += "CABundle=" + PkiFiles::path(QStringLiteral("ca.crt")).toUtf8() + "\n";
    texto += "TimeOut=10000\n[Suporte]\nLink=https://suporte.example/certificado\n";
    texto += "[Impressao]\nPasta=" + m_pasta.filePath(QStringLiteral("impressos")).toUtf8() + "\n";
    f.write(texto);
    // Closing flushes the text to disk before the variable points readers at it.
    f.close();
    qputenv("TREVIX_CONF", conf.toLocal8Bit());
    QFile::remove(ConfigNFeIni().path());
    MensagemSeam::limparMensagens();
}

// The window goes first, while the database and servers it uses still exist; those members are
// destroyed only after this body. A variable that was set but empty comes back unset.
JanelaDeTeste::~JanelaDeTeste() {
    fechar();
    if (m_confAnterior.isEmpty())
        qunsetenv("TREVIX_CONF");
    else
        qputenv("TREVIX_CONF", m_confAnterior);
    QFile::remove(ConfigNFeIni().path());
}

QStringList JanelaDeTeste::parametros(const QString &empresa) const {
    return {m_db->host(),
            m_db->port(),
            m_db->user(),
            m_db->password(),
            m_db->name(),
            empresa,
            "2",
            "operador",
            ""};
}

// Calling it again acts as a restart on the same database and settings. DM is assigned before the
// window is constructed, so the window can already reach it. The returned reference lasts until
// the next abrir or fechar.
TFormPrincipal &JanelaDeTeste::abrir(const QString &empresa) {
    fechar();
    m_dm = std::make_unique<TDM>();
    DM = m_dm.get();
    m_janela = std::make_unique<TFormPrincipal>(parametros(empresa));
    FormPrincipal = m_janela.get();
    m_janela->show();
    if (!QTest::qWaitForWindowExposed(m_janela.get()))
        throw std::runtime_error("main window not exposed");
    return *m_janela;
}

// The window is destroyed while DM still points to a live module, and DM is cleared before that
// module goes. A repeated call does nothing.
void JanelaDeTeste::fechar() {
    m_janela.reset();
    DM = nullptr;
    m_dm.reset();
}

// Ordered by file name; a file that cannot be opened is skipped.
QStringList JanelaDeTeste::emails() const {
    QStringList r;
    const QDir d(m_smtp->dir());
    for (const QString &nome : d.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            r << QString::fromUtf8(f.readAll());
    }
    return r;
}

// Returns bare file names, and an empty list while the folder does not exist yet.
QStringList JanelaDeTeste::impressos() const {
    return QDir(m_pasta.filePath(QStringLiteral("impressos")))
        .entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// The column name is pasted into the SQL as it stands, so it must be a valid identifier.
QString JanelaDeTeste::nfe(const char *coluna, const QString &nfcod) const {
    return m_db->scalar(QStringLiteral("select %1 from nfe where nfenfcod = %2")
                            .arg(QString::fromLatin1(coluna), nfcod));
}

// Ticking each situation and the any-date box leaves the number as the filter that narrows the
// list.
void JanelaDeTeste::listarSo(const QString &nfnum) {
    for (const char *caixa : {"CBNaoEnviado", "CBRejeitado", "CBAutorizado", "CBCancelado",
                              "CBDenegado", "CBInutilizado", "CBQQData"})
        acharWidget<QCheckBox>(*m_janela, caixa)->setChecked(true);
    acharWidget<QLineEdit>(*m_janela, "EditNFiscal")->setText(nfnum);
    QTest::mouseClick(acharWidget<QPushButton>(*m_janela, "bbSelecionar"), Qt::LeftButton);
}

QStringList JanelaDeTeste::mensagens() {
    QStringList r;
    for (const auto &m : MensagemSeam::mensagens())
        r << m.Texto;
    return r;
}

std::unique_ptr<TFDConnection> JanelaDeTeste::outraEstacao() const {
    auto outra = std::make_unique<TFDConnection>();
    TFDConnectionDefParams &p = outra->Params();
    p.setValue("server", m_db->host());
    p.setValue("port", m_db->port());
    p.setValue("user_name", m_db->user());
    p.setValue("password", m_db->password());
    p.setValue("database", m_db->name());
    outra->Open();
    return outra;
}

// The try form returns false at once when another session holds the lock, instead of waiting. The
// lock belongs to the session, so release it on the same conexao that took it.
bool JanelaDeTeste::travarNota(TFDConnection &conexao, const QString &nfcod, bool travar) {
    // The lock space of invoice treatments ("NFE") and the invoice code.
    return conexao
        .ExecSQLScalar(travar ? QStringLiteral("select pg_try_advisory_lock(:0, :1)")
                              : QStringLiteral("select pg_advisory_unlock(:0, :1)"),
                       {0x4E4645, nfcod.toInt()})
        .toBool();
}

// The inner query sorts and limits, the outer one joins the codes: "11,12" becomes two entries.
// With no match the text is empty, and SkipEmptyParts turns it into an empty list.
QStringList JanelaDeTeste::naoEnviadas(int quantas) const {
    return m_db
        ->scalar(QStringLiteral(
                     "select string_agg(nfcod::text, ',') from (select nfcod from nf join nfe on "
                     "nfenfcod = nfcod join opnf on nfopnfcod = opnfcod where nfempparcod = 1 and "
                     "nftipoemissao = 'P' and nfmodelo = '55' and opnfsta in ('C', 'GC') and "
                     "coalesce(trim(nfesituacao), '') in ('NAO_ENVIADO', '') order by nfnum "
                     "limit %1) n")
                     .arg(quantas))
        .split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Needs at least one code, since "not in ()" is invalid SQL. The others get type 'T', which
// naoEnviadas filters out, and a later call does not bring them back.
void JanelaDeTeste::deixarSo(const QStringList &nfcods) const {
    m_db->exec(QStringLiteral("update nf set nftipoemissao = 'T' where nfempparcod = 1 and nfcod "
                              "not in (%1); update nf set nfdtemi = current_date where nfcod in "
                              "(%1)")
                   .arg(nfcods.join(QLatin1Char(','))));
}
