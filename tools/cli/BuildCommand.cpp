// fxnfe build --db "<libpq key=value list>" --company N [--pfx F
// --password-file P] NFCOD Builds (or reloads) the document of one ERP invoice
// exactly as the application does, stores it in the invoice's nfe row and
// prints the signed XML on standard output. The database password is best left
// to PGPASSWORD or ~/.pgpass: a password in --db shows in the process list.
#include "CliCommand.h"
#include "CliDocumento.h"
#include "CliSenha.h"
#include "ConfiguracaoEmpresa.h"
#include "ConfiguracaoInstalacao.h"
#include "TConfiguracoesNFe.h"
#include "TContextoMontagem.h"
#include "TFDConnection.h"
#include "TFDQuery.h"
#include "TFxNFe.h"
#include "TMontagemNFe.h"
#include "TNotasFiscais.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <exception>

namespace {
void erro(const QString &texto) {
    QTextStream(stderr) << texto << Qt::endl;
}

// libpq's key=value list ("host=127.0.0.1 port=5432 dbname=erp user=x"), values
// optionally in single quotes, mapped to the connection's parameter names.
bool lerConexao(const QString &texto, TFDConnection &conexao) {
    static const QRegularExpression par(
        QStringLiteral(R"((\w+)\s*=\s*(?:'((?:[^'\\]|\\.)*)'|(\S*)))"));
    // Both host and hostaddr land on server, set in the order the text gives them. A key outside
    // this list is refused below, so a new libpq key needs a line here first.
    static const QList<QPair<QString, QString>> nomes = {
        {QStringLiteral("host"), QStringLiteral("server")},
        {QStringLiteral("hostaddr"), QStringLiteral("server")},
        {QStringLiteral("port"), QStringLiteral("port")},
        {QStringLiteral("user"), QStringLiteral("user_name")},
        {QStringLiteral("password"), QStringLiteral("password")},
        {QStringLiteral("dbname"), QStringLiteral("database")}};
    bool algum = false;
    for (auto it = par.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        const QString chave = m.captured(1).toLower();
        // A null group 2 means the bare alternative matched. The quoted form keeps its escapes in
        // the capture, so 'd\'agua' still needs the replacement below to become d'agua.
        QString valor = m.captured(2).isNull() ? m.captured(3) : m.captured(2);
        valor.replace(QStringLiteral("\\'"), QStringLiteral("'"));
        bool conhecida = false;
        for (const auto &[libpq, nosso] : nomes)
            if (chave == libpq) {
                conexao.Params().setValue(nosso, valor);
                conhecida = true;
            }
        // Parameters set by earlier pairs stay in conexao, but the caller returns on false without
        // opening it.
        if (!conhecida) {
            erro(QStringLiteral("fxnfe build: parâmetro de conexão desconhecido: %1").arg(chave));
            return false;
        }
        algum = true;
    }
    // False when the text holds no pair at all, so the caller does not try to open a connection
    // nobody described.
    return algum;
}

// Fills the single placeholder of sql and gives the first column of the first row as text, or an
// empty string when no row comes back. The caller reads empty as "not found", which works because
// it selects nfcod, a number above zero.
QString primeiroValor(TFDConnection &c, const QString &sql, const QVariant &parametro) {
    TFDQuery q(&c);
    q.SQL.Add(sql);
    q.Params(0).setValue(parametro);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
}

// Checks the arguments, then the invoice, then the company's cert row, and only then assembles the
// document, so each refusal comes before the work that depends on it. Bad usage returns 2, a
// missing record or a failed step 1. Messages go to stderr, which leaves standard output to the
// XML alone.
int build(const QStringList &argumentos, QTextStream &out, QTextStream &) {
    QString db, pfx, arquivoSenha;
    int empresa = 0;
    int nfcod = 0;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        // Moves i past the value, so the loop does not read it again as an argument. At the end of
        // the list it gives an empty string, and a trailing --db or --company then fails the check
        // below as empty or 0.
        const auto proximo = [&]() -> QString {
            return i + 1 < argumentos.size() ? argumentos.at(++i) : QString();
        };
        if (a == QLatin1String("--db"))
            db = proximo();
        else if (a == QLatin1String("--company"))
            empresa = proximo().toInt();
        else if (a == QLatin1String("--pfx"))
            pfx = proximo();
        else if (a == QLatin1String("--password-file"))
            arquivoSenha = proximo();
        else if (nfcod == 0 && a.toInt() > 0)
            nfcod = a.toInt();
        else {
            // A second invoice number also ends here, because nfcod is no longer 0, as do a zero,
            // a negative number and an unknown option.
            erro(QStringLiteral("fxnfe build: argumento inesperado: %1").arg(a));
            return cliUso;
        }
    }
    // The comparison of the two isEmpty results is true when just one of --pfx and --password-file
    // was given; both or neither pass.
    if (db.isEmpty() || empresa <= 0 || nfcod <= 0 || pfx.isEmpty() != arquivoSenha.isEmpty()) {
        erro(QStringLiteral("uso: fxnfe build --db \"<conexão libpq>\" --company N "
                            "[--pfx ARQUIVO --password-file ARQUIVO] NFCOD"));
        return cliUso;
    }

    try {
        // Declared before the queries, the context and the assembler that use it, so it is
        // destroyed after them.
        TFDConnection conexao;
        if (!lerConexao(db, conexao))
            return cliUso;
        conexao.Open();

        if (primeiroValor(conexao,
                          QStringLiteral("select nfcod from nf where nfcod=:0 and "
                                         "nftipoemissao='P'"),
                          nfcod)
                .isEmpty()) {
            erro(QStringLiteral("fxnfe build: nota fiscal %1 não encontrada entre as de emissão "
                                "própria")
                     .arg(nfcod));
            return cliInvalido;
        }

        TFxNFe engine;
        const ConfiguracaoInstalacao instalacao = ConfiguracaoInstalacao::Ler();
        ConfiguracaoEmpresa::AplicarFixos(engine, nullptr, nullptr, instalacao);
        TFDQuery cert(&conexao);
        cert.SQL.Add(QStringLiteral("select * from cert where certempparcod=:0"));
        cert.Params(0).setValue(empresa);
        cert.Open();
        if (cert.IsEmpty()) {
            erro(QStringLiteral("fxnfe build: Parâmentros não encontrados. Alimentar cadastro "
                                "\"cert\"!"));
            return cliInvalido;
        }
        // A second query leaves cert open on its row. DaLinha(cert) and UFEmpresa(sql, empresa)
        // are arguments of the same call, whose evaluation order C++ does not fix, so they must
        // not share one.
        TFDQuery sql(&conexao);
        ConfiguracaoEmpresa::AplicarCert(engine, nullptr, CertEmpresa::DaLinha(cert),
                                         ConfiguracaoEmpresa::UFEmpresa(sql, empresa),
                                         CliDocumento::pastaSchemas(), QString(), {});
        // From here the command's own choices go on top of what AplicarFixos and AplicarCert set,
        // so this block has to stay after both calls.
        TConfiguracoesNFe &c = engine.Configuracoes;
        // The command writes nothing into the company's folders: the document goes to standard
        // output and into the nfe row.
        c.Arquivos.Salvar = false;
        c.Geral.Salvar = false;
        c.WebServices.TimeZoneConf.ModoDeteccao = tzPCN;
        // Without --pfx the certificate settings made from the cert row stay in force; with it,
        // the file and its password take their place.
        if (!pfx.isEmpty()) {
            c.Geral.setSSLLib(libOpenSSL);
            c.Certificados.setArquivoPFX(pfx);
            c.Certificados.setSenha(CliSenha::lerArquivoSenha(arquivoSenha));
        }

        // The context is completed before the assembler is built from it, so RespTec and the
        // message callback are there from the start.
        TContextoMontagem ctx{conexao, empresa, engine};
        ctx.RespTec = instalacao.RespTec;
        ctx.Mensagem = [](const QString &linha) { erro(linha); };
        TMontagemNFe montagem(ctx);
        montagem.CarregarNFe(nfcod);

        // The count is checked first because Items(0) needs at least one loaded invoice. Without
        // one the XML is empty and the command returns 1 with nothing on standard output.
        const QByteArray xml = engine.NotasFiscais.Count() > 0
                                   ? engine.NotasFiscais.Items(0).XMLOriginal()
                                   : QByteArray();
        if (xml.isEmpty())
            return cliInvalido;
        out << QString::fromUtf8(xml) << Qt::endl;
        return cliOk;
    } catch (const CliFalha &) {
        // A CliFalha, for example from an unreadable password file, goes on to the caller with its
        // own message and code; the handler below turns other standard exceptions into exit 1.
        throw;
    } catch (const std::exception &e) {
        erro(QStringLiteral("fxnfe build: ") + QString::fromUtf8(e.what()));
        return cliInvalido;
    }
}

const CliRegistration
    registro({QStringLiteral("build"),
              QStringLiteral("--db \"CONEXAO\" --company N [--pfx ARQUIVO.pfx "
                             "--password-file ARQUIVO_SENHA] NFCOD"),
              QStringLiteral("Monta (ou recarrega) a NF-e de uma nota do ERP, grava-a "
                             "na linha nfe e imprime o XML assinado"),
              build});
} // namespace
