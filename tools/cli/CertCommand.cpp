// fxnfe cert import ARQUIVO.pfx --password-file ARQUIVO_SENHA: brings a PFX file into the user's
// certificate store (the password is needed only here); fxnfe cert list [--pkcs11 MODULO]: the
// store's certificates, and with a PKCS #11 module those on its tokens (A3) after them.
#include "CertificateStore.h"
#include "CliDocumento.h"
#include "CliSenha.h"
#include "Exception.h"
#include "TDFeSSL.h"

#include <QFileInfo>

namespace {
const QString uso =
    QStringLiteral("Uso: fxnfe cert import ARQUIVO.pfx --password-file ARQUIVO_SENHA | "
                   "fxnfe cert list [--pkcs11 MODULO.so]");

// Needs exactly one positional argument, the PFX path, plus the password file. Both files are read
// before the store is opened, and a failure there keeps its exit code 2, while an error raised by
// the import itself becomes exit 1.
int importar(const QStringList &args, QTextStream &out) {
    QHash<QString, QString> valores;
    const QStringList arquivos =
        CliDocumento::opcoes(args, {QStringLiteral("password-file")}, valores);
    if (arquivos.size() != 1 || !valores.contains(QStringLiteral("password-file")))
        throw CliFalha{uso};
    const QByteArray pfx = CliDocumento::lerArquivo(arquivos.first());
    const QString senha = CliSenha::lerArquivoSenha(valores.value(QStringLiteral("password-file")));
    CertificateStore store(CertificateStore::defaultFolder());
    try {
        const QString serie = store.importPkcs12(pfx, senha).serialNumberHex();
        out << QStringLiteral("Certificado importado: %1 em %2").arg(serie, store.folder())
            << Qt::endl;
    } catch (const Exception &e) {
        throw CliFalha{e.Message(), cliInvalido};
    }
    return cliOk;
}

// Takes no positional argument. The whole list is read before the header is printed, so a store or
// token error ends the command with exit 1 and no half-written table.
int listar(const QStringList &args, QTextStream &out) {
    QHash<QString, QString> valores;
    if (!CliDocumento::opcoes(args, {QStringLiteral("pkcs11")}, valores).isEmpty())
        throw CliFalha{uso};
    TDFeSSL ssl;
    ssl.setSSLCryptLib(cryWinCrypt);
    // Made absolute so that a relative path, even a bare modulo.so, means the file in the current
    // folder and does not depend on how the module is looked up later.
    if (valores.contains(QStringLiteral("pkcs11")))
        ssl.setModuloPKCS11(QFileInfo(valores.value(QStringLiteral("pkcs11"))).absoluteFilePath());
    QList<TDadosCertificado> certificados;
    try {
        certificados = ssl.LerCertificadosStore();
    } catch (const Exception &e) {
        throw CliFalha{e.Message(), cliInvalido};
    }
    const bool comTokens = valores.contains(QStringLiteral("pkcs11"));
    // The header and the rows test the same flag, so a line has four tab-separated columns without
    // --pkcs11 and five with it. Scripts that split on tabs depend on the two staying in step.
    out << "NumeroSerie\tValidade\tCNPJ\tRazaoSocial" << (comTokens ? "\tLocal" : "") << Qt::endl;
    for (const TDadosCertificado &d : certificados) {
        out << d.NumeroSerie << '\t'
            << DateTimeUtil::toQDate(d.DataVenc).toString(QStringLiteral("dd/MM/yyyy")) << '\t'
            << d.CNPJ << '\t' << d.RazaoSocial;
        if (comTokens)
            out << '\t' << d.Local();
        out << Qt::endl;
    }
    return cliOk;
}

// Picks the action by the first word and passes on the rest: "list --pkcs11 m.so" reaches listar
// as just the option and its value. No word, or another one, raises the usage text with exit code
// 2.
int cert(const QStringList &args, QTextStream &out, QTextStream &) {
    if (!args.isEmpty() && args.first() == QLatin1String("import"))
        return importar(args.mid(1), out);
    if (!args.isEmpty() && args.first() == QLatin1String("list"))
        return listar(args.mid(1), out);
    throw CliFalha{uso};
}

const CliRegistration
    registro({QStringLiteral("cert"),
              QStringLiteral("import ARQUIVO.pfx --password-file ARQUIVO_SENHA | list "
                             "[--pkcs11 MODULO.so]"),
              QStringLiteral("importa um certificado A1 para o repositório do usuário ou "
                             "lista os certificados dele e os dos tokens (A3)"),
              cert});
} // namespace
