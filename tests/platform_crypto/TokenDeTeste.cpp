/*
 * Builds a throwaway SoftHSM2 token with a shell script and points the process environment at it
 * until the object is destroyed. The object and the counting module work together through files in
 * the temporary folder: the module appends to "logins", which contagem() and mecanismos() read
 * back, and it treats the token as pulled out while "removido" exists. chavePrivada() and flags()
 * bypass that module and put their questions to SoftHSM2 through pkcs11-tool, so they add nothing
 * to the log.
 */
#include "TokenDeTeste.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>

namespace {
// Runs a program with the token's environment and returns its output; a failure stops the test.
QByteArray executar(const QString &programa, const QStringList &argumentos, bool exigirSucesso) {
    QProcess processo;
    // Error output is merged in so that the exception below can show why the program failed.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa, argumentos);
    // A timeout or a program that does not start throws whatever exigirSucesso says; the flag
    // governs only crashes and nonzero exit codes.
    if (!processo.waitForFinished(120000) ||
        (exigirSucesso &&
         (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)))
        throw std::runtime_error(("falhou: " + programa + QLatin1Char(' ') +
                                  argumentos.join(QLatin1Char(' ')) + QLatin1Char('\n') +
                                  QString::fromUtf8(processo.readAll()))
                                     .toStdString());
    return processo.readAll();
}

void definir(const char *nome, const QByteArray &valor) {
    qputenv(nome, valor);
}
} // namespace

QString TokenDeTeste::modulo() {
    return qEnvironmentVariable("TREVIX_BIN_DIR") +
           QStringLiteral("/../tests/libpkcs11_contador.so");
}

QString TokenDeTeste::moduloReal() {
    return QStringLiteral("/usr/lib/softhsm/libsofthsm2.so");
}

TokenDeTeste::TokenDeTeste(const QString &importar)
    : m_conf(qgetenv("SOFTHSM2_CONF")), m_real(qgetenv("TREVIX_PKCS11_REAL")),
      m_contagem(qgetenv("TREVIX_PKCS11_CONTAGEM")), m_removido(qgetenv("TREVIX_PKCS11_REMOVIDO")) {
    QStringList argumentos{qEnvironmentVariable("TREVIX_SOURCE_DIR") +
                               QStringLiteral("/tools/pki/make-token.sh"),
                           m_pasta.path(), qEnvironmentVariable("TREVIX_PKI_DIR")};
    if (!importar.isEmpty())
        argumentos << importar;
    executar(QStringLiteral("bash"), argumentos, true);
    QFile serial(m_pasta.filePath(QStringLiteral("serial")));
    if (!serial.open(QIODevice::ReadOnly))
        throw std::runtime_error("token sem certificado");
    m_serial = QString::fromLatin1(serial.readAll()).trimmed();
    // The environment changes only after the script and the serial file have succeeded: a
    // constructor that throws runs no destructor, so nothing would put the old values back.
    definir("SOFTHSM2_CONF", QFile::encodeName(m_pasta.filePath(QStringLiteral("softhsm2.conf"))));
    definir("TREVIX_PKCS11_REAL", QFile::encodeName(moduloReal()));
    definir("TREVIX_PKCS11_CONTAGEM",
            QFile::encodeName(m_pasta.filePath(QStringLiteral("logins"))));
    // Only the path is set here. The module looks for the file on each call it guards, so
    // remover() can switch the state in the middle of a test.
    definir("TREVIX_PKCS11_REMOVIDO",
            QFile::encodeName(m_pasta.filePath(QStringLiteral("removido"))));
}

TokenDeTeste::~TokenDeTeste() {
    const auto restaurar = [](const char *nome, const QByteArray &valor) {
        // Null means the variable was not set before, which differs from set but empty, so it is
        // unset again.
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor);
    };
    restaurar("SOFTHSM2_CONF", m_conf);
    restaurar("TREVIX_PKCS11_REAL", m_real);
    restaurar("TREVIX_PKCS11_CONTAGEM", m_contagem);
    restaurar("TREVIX_PKCS11_REMOVIDO", m_removido);
}

QString TokenDeTeste::arquivo(const QString &nome, const QByteArray &conteudo) const {
    const QString caminho = m_pasta.filePath(nome);
    QFile f(caminho);
    // An existing file of that name is replaced, and a short write counts as a failure.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        throw std::runtime_error("não gravou " + caminho.toStdString());
    return caminho;
}

namespace {
// For tipo "login", the line "login a0" gives "a0". A log that cannot be opened, as before the
// first entry, gives an empty list.
QStringList linhasDoRegistro(const QString &arquivo, const QByteArray &tipo) {
    QFile f(arquivo);
    QStringList valores;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &linha : f.readAll().split('\n'))
            if (linha.startsWith(tipo + ' '))
                valores << QString::fromLatin1(linha.mid(tipo.size() + 1)).trimmed();
    return valores;
}
} // namespace

QStringList TokenDeTeste::contagem() const {
    return linhasDoRegistro(m_pasta.filePath(QStringLiteral("logins")), "login");
}

QStringList TokenDeTeste::mecanismos() const {
    return linhasDoRegistro(m_pasta.filePath(QStringLiteral("logins")), "sign");
}

void TokenDeTeste::remover(bool removido) {
    const QString marca = m_pasta.filePath(QStringLiteral("removido"));
    // The module tests only that the file exists, so its content does not matter.
    if (removido)
        arquivo(QStringLiteral("removido"), "1");
    else
        QFile::remove(marca);
}

TokenDeTeste::Chave TokenDeTeste::chavePrivada() const {
    // OpenSC's pkcs11-tool, straight to SoftHSM2: an implementation independent of ours.
    const QString saida = QString::fromUtf8(executar(
        QStringLiteral("pkcs11-tool"),
        {QStringLiteral("--module"), moduloReal(), QStringLiteral("--token-label"), rotulo(),
         QStringLiteral("--login"), QStringLiteral("--pin"), pin(),
         QStringLiteral("--list-objects"), QStringLiteral("--type"), QStringLiteral("privkey")},
        true));
    Chave chave;
    static const QRegularExpression acesso(QStringLiteral("Access:\\s*(.*)"));
    const QRegularExpressionMatch m = acesso.match(saida);
    // Without an Access line the defaults are returned, so check achada before trusting the other
    // fields.
    if (!m.hasMatch())
        return chave;
    // Whole entries are compared because "never extractable" contains "extractable": "sensitive,
    // never extractable" sets sensivel and nuncaExtraivel but leaves extraivel false.
    const QStringList atributos = m.captured(1).trimmed().split(QStringLiteral(", "));
    chave.achada = true;
    chave.sensivel = atributos.contains(QStringLiteral("sensitive"));
    chave.extraivel = atributos.contains(QStringLiteral("extractable"));
    chave.nuncaExtraivel = atributos.contains(QStringLiteral("never extractable"));
    return chave;
}

// No login is made, so asking for the flags does not disturb the PIN state they describe.
QStringList TokenDeTeste::flags() const {
    const QString saida = QString::fromUtf8(executar(
        QStringLiteral("pkcs11-tool"),
        {QStringLiteral("--module"), moduloReal(), QStringLiteral("--list-token-slots")}, true));
    static const QRegularExpression linha(QStringLiteral("token flags\\s*:\\s*(.*)"));
    // Takes the first flags line of the output, so with several slots listed the later ones are
    // ignored.
    const QRegularExpressionMatch m = linha.match(saida);
    return m.hasMatch() ? m.captured(1).trimmed().split(QStringLiteral(", ")) : QStringList();
}
