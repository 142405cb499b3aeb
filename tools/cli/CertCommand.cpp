// fxnfe cert import ARQUIVO.pfx --password-file ARQUIVO_SENHA: brings a PFX file into the user's
// certificate store (the password is needed only here); fxnfe cert list: the store's certificates.
#include "CertificateStore.h"
#include "CliDocumento.h"
#include "CliSenha.h"
#include "Exception.h"
#include "TDFeSSL.h"

namespace {
const QString uso =
    QStringLiteral("Uso: fxnfe cert import ARQUIVO.pfx --password-file ARQUIVO_SENHA | "
                   "fxnfe cert list");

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

int listar(QTextStream &out) {
    TDFeSSL ssl;
    ssl.setSSLCryptLib(cryWinCrypt);
    QList<TDadosCertificado> certificados;
    try {
        certificados = ssl.LerCertificadosStore();
    } catch (const Exception &e) {
        throw CliFalha{e.Message(), cliInvalido};
    }
    out << "NumeroSerie\tValidade\tCNPJ\tRazaoSocial" << Qt::endl;
    for (const TDadosCertificado &d : certificados)
        out << d.NumeroSerie << '\t'
            << DateTimeUtil::toQDate(d.DataVenc).toString(QStringLiteral("dd/MM/yyyy")) << '\t'
            << d.CNPJ << '\t' << d.RazaoSocial << Qt::endl;
    return cliOk;
}

int cert(const QStringList &args, QTextStream &out, QTextStream &) {
    if (!args.isEmpty() && args.first() == QLatin1String("import"))
        return importar(args.mid(1), out);
    if (args == QStringList{QStringLiteral("list")})
        return listar(out);
    throw CliFalha{uso};
}

const CliRegistration
    registro({QStringLiteral("cert"),
              QStringLiteral("import ARQUIVO.pfx --password-file ARQUIVO_SENHA | list"),
              QStringLiteral("importa um certificado A1 para o repositório do usuário ou "
                             "lista os certificados dele"),
              cert});
} // namespace
