// fxnfe store ARQUIVO --save-dir PASTA [certificate options of CliCertificado] [--by-issue-date]:
// loads every NF-e of a file, signs the unsigned ones, checks
// them against the official schema (and the signed ones' signatures) and writes each where the
// application keeps it: PASTA/<CNPJ>/NFe/<AAAA>/<MM>/<chave>-nfe.xml. Prints the files written.
#include "CliCertificado.h"
#include "CliDocumento.h"
#include "Exception.h"
#include "TConfiguracoesNFe.h"
#include "TFxNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"

#include <QFileInfo>

namespace {
const QString uso = QStringLiteral("Uso: fxnfe store ARQUIVO --save-dir PASTA [") +
                    CliCertificado::usoOpcoes() + QStringLiteral("] [--by-issue-date]");

// The engine's settings as the application's data module fixes them, with the folder levels the
// application uses.
void configurarComoAplicacao(TFxNFe &engine, const QString &pasta, bool pelaEmissao) {
    TConfiguracoesNFe &c = engine.Configuracoes;
    c.Geral.setSSLLib(libCustom);
    c.Geral.setSSLCryptLib(cryWinCrypt);
    c.Geral.setSSLHttpLib(httpNone);
    c.Geral.setSSLXmlSignLib(xsLibXml2);
    c.Arquivos.SepararPorCNPJ = true;
    c.Arquivos.SepararPorModelo = true;
    c.Arquivos.SepararPorAno = true;
    c.Arquivos.setSepararPorMes(true);
    c.Arquivos.EmissaoPathNFe = pelaEmissao;
    c.Arquivos.setPathSalvar(QFileInfo(pasta).absoluteFilePath());
    c.Arquivos.setPathSchemas(CliDocumento::pastaSchemas());
    // The document is written once, below the save folder, after it passed the checks; signing
    // must not write it on its own (and never over the input file).
    c.Arquivos.Salvar = false;
}

// Only the crypto back end follows the certificate's kind; the rest stays as the application has
// it.
void usarCertificado(TFxNFe &engine, const QHash<QString, QString> &valores) {
    const TSSLLib lib = CliCertificado::configurar(engine.SSL, valores);
    engine.Configuracoes.Geral.setSSLCryptLib(lib == libOpenSSL ? cryOpenSSL : cryWinCrypt);
}

int store(const QStringList &args, QTextStream &out, QTextStream &) {
    const QStringList semFlags = [&] {
        QStringList resto = args;
        resto.removeAll(QStringLiteral("--by-issue-date"));
        return resto;
    }();
    const bool pelaEmissao = semFlags.size() != args.size();
    QHash<QString, QString> valores;
    const QStringList arquivos = CliDocumento::opcoes(
        semFlags, QStringList{QStringLiteral("save-dir")} + CliCertificado::nomesOpcoes(), valores);
    const QString pasta = valores.value(QStringLiteral("save-dir"));
    if (arquivos.size() != 1 || pasta.isEmpty())
        throw CliFalha{uso};
    bool temCertificado = false;
    for (const QString &opcao : CliCertificado::nomesOpcoes())
        temCertificado = temCertificado || valores.contains(opcao);

    TFxNFe engine;
    configurarComoAplicacao(engine, pasta, pelaEmissao);
    if (temCertificado)
        usarCertificado(engine, valores);

    try {
        if (!QFileInfo(arquivos.first()).isFile())
            throw CliFalha{QStringLiteral("Arquivo não encontrado: ") + arquivos.first()};
        if (!engine.NotasFiscais.LoadFromFile(arquivos.first()))
            throw CliFalha{QStringLiteral("Nenhuma NF-e encontrada em ") + arquivos.first()};
    } catch (const Exception &e) {
        throw CliFalha{e.Message()};
    }

    // Every document passes its checks before any is written.
    for (int i = 0; i < engine.NotasFiscais.Count(); ++i) {
        NotaFiscal &nota = engine.NotasFiscais[i];
        // Where it is written comes from the folder levels, not from the file it was read from.
        nota.NomeArq.clear();
        try {
            if (nota.XMLAssinado().isEmpty()) {
                if (!temCertificado)
                    throw CliFalha{QStringLiteral("NF-e %1 sem assinatura: informe o certificado "
                                                  "(--serial ou --pfx e --password-file)")
                                       .arg(nota.NFe.Ide.nNF)};
                nota.Assinar();
            } else if (!nota.VerificarAssinatura()) {
                throw CliFalha{nota.ErroValidacao, cliInvalido};
            }
            nota.Validar();
        } catch (const Exception &e) {
            throw CliFalha{e.Message(), cliInvalido};
        }
    }
    try {
        for (int i = 0; i < engine.NotasFiscais.Count(); ++i) {
            NotaFiscal &nota = engine.NotasFiscais[i];
            nota.GravarXML();
            out << nota.NomeArq << Qt::endl;
        }
    } catch (const Exception &e) {
        throw CliFalha{e.Message()};
    }
    return cliOk;
}

const CliRegistration
    registro({QStringLiteral("store"),
              QStringLiteral("ARQUIVO --save-dir PASTA [--serial SERIE | --pfx ARQUIVO.pfx "
                             "--password-file ARQUIVO_SENHA] [--by-issue-date]"),
              QStringLiteral("assina (quando preciso), valida e guarda as NF-e na pasta da "
                             "aplicação: CNPJ/NFe/ano/mês/chave-nfe.xml"),
              store});
} // namespace
