/*
 * Sets up a TFxNFe from command-line options, runs exchanges with the web services and prints
 * their answers. configurar has to come first, since it supplies the certificate, state,
 * environment, folders and timeout. A command then loads its invoices, runs the exchange through
 * executar or executarValor, which turn a library Exception into exit code 1, and prints the
 * outcome. Invalid option values raise a CliFalha with code 2 instead.
 */
#include "CliWebServices.h"

#include "CliCertificado.h"
#include "Exception.h"
#include "FxValidador.h"
#include "NotaFiscal.h"
#include "TConfiguracoesNFe.h"
#include "TFxNFe.h"
#include "TNFe.h"
#include "TNFeWebService.h"
#include "TNotasFiscais.h"

#include <QFileInfo>

namespace CliWebServices {
QStringList nomesOpcoes() {
    return CliCertificado::nomesOpcoes() +
           QStringList{QStringLiteral("ini"),    QStringLiteral("ca"),
                       QStringLiteral("uf"),     QStringLiteral("ambiente"),
                       QStringLiteral("salvar"), QStringLiteral("timeout")};
}

QString usoOpcoes() {
    return CliCertificado::usoOpcoes() +
           QStringLiteral(" [--ini FxNFeServicos.ini] [--ca CA.pem] [--uf UF] "
                          "[--ambiente 1|2] [--salvar PASTA] [--timeout MS]");
}

// Takes the listed flags out before the remaining arguments go to a parser that expects a value
// after each option.
QStringList separarFlags(const QStringList &args, const QStringList &flags, QStringList &achadas) {
    QStringList resto;
    for (const QString &a : args) {
        if (a.startsWith(QLatin1String("--")) && flags.contains(a.mid(2)))
            achadas << a.mid(2);
        else
            resto << a;
    }
    return resto;
}

void configurar(TFxNFe &fxnfe, const QHash<QString, QString> &valores) {
    TConfiguracoesNFe &conf = fxnfe.Configuracoes;
    // The inner call runs first: it puts the certificate source on fxnfe.SSL and returns the
    // library that setSSLLib then selects.
    conf.Geral.setSSLLib(CliCertificado::configurar(fxnfe.SSL, valores));

    const QString ini = valores.value(QStringLiteral("ini"));
    if (!ini.isEmpty()) {
        if (!QFileInfo(ini).isFile())
            throw CliFalha{QStringLiteral("Arquivo de serviços não encontrado: ") + ini};
        conf.Arquivos.setIniServicos(QFileInfo(ini).absoluteFilePath());
    }
    const QString ca = valores.value(QStringLiteral("ca"));
    if (!ca.isEmpty()) {
        if (!QFileInfo(ca).isFile())
            throw CliFalha{QStringLiteral("Arquivo de CAs não encontrado: ") + ca};
        conf.WebServices.CaBundle = QFileInfo(ca).absoluteFilePath();
    }

    // Defaults to SP and accepts lower case; a code of 0 marks an unknown state.
    const QString uf = valores.value(QStringLiteral("uf"), QStringLiteral("SP")).toUpper();
    if (FxValidador::UFParaCodigo(uf) == 0)
        throw CliFalha{QStringLiteral("UF desconhecida: ") + uf};
    conf.WebServices.setUF(uf);

    // Without the option the test environment is used, so production has to be asked for with an
    // explicit 1.
    const QString ambiente = valores.value(QStringLiteral("ambiente"), QStringLiteral("2"));
    if (ambiente != QLatin1String("1") && ambiente != QLatin1String("2"))
        throw CliFalha{QStringLiteral("Ambiente deve ser 1 (produção) ou 2 (homologação)")};
    conf.WebServices.Ambiente = ambiente == QLatin1String("1") ? taProducao : taHomologacao;

    const QString salvar = valores.value(QStringLiteral("salvar"));
    if (!salvar.isEmpty())
        conf.Arquivos.setPathSalvar(QFileInfo(salvar).absoluteFilePath());
    conf.Arquivos.setPathSchemas(CliDocumento::pastaSchemas());

    // Milliseconds, 15000 by default. "abc" fails through ok and "0" through the range test.
    bool ok = true;
    const int timeout =
        valores.value(QStringLiteral("timeout"), QStringLiteral("15000")).toInt(&ok);
    if (!ok || timeout <= 0)
        throw CliFalha{QStringLiteral("Tempo limite inválido: ") +
                       valores.value(QStringLiteral("timeout"))};
    conf.WebServices.setTimeOut(timeout);
}

bool executar(const std::function<bool()> &exchange) {
    // The bool travels as 1 or 0, which keeps the translation of exceptions in executarValor
    // alone.
    return executarValor([&] { return qint64(exchange()); }) != 0;
}

qint64 executarValor(const std::function<qint64()> &passo) {
    try {
        // A CliFalha raised inside passo is not an Exception, so it passes through with its own
        // code.
        return passo();
    } catch (const Exception &e) {
        throw CliFalha{e.Message(), cliInvalido};
    }
}

void imprimir(QTextStream &out, const TNFeWebService &servico) {
    out << "cStat: " << servico.cStat << Qt::endl << "xMotivo: " << servico.xMotivo << Qt::endl;
    // Msg is printed only when it adds something to the xMotivo line above it.
    if (!servico.Msg.trimmed().isEmpty() && servico.Msg.trimmed() != servico.xMotivo)
        out << "Msg: " << servico.Msg.trimmed() << Qt::endl;
    out << "verAplic: " << servico.verAplic << Qt::endl << "URL: " << servico.URL << Qt::endl;
}
void imprimirNotas(QTextStream &out, const TFxNFe &fxnfe) {
    for (int i = 0; i < fxnfe.NotasFiscais.Count(); ++i) {
        const NotaFiscal &nota = fxnfe.NotasFiscais.Items(i);
        out << nota.NumID() << ": " << nota.cStat() << " - " << nota.Msg();
        if (!nota.NFe.procNFe.nProt.isEmpty())
            out << " (protocolo " << nota.NFe.procNFe.nProt << ")";
        out << Qt::endl;
    }
}

qint64 lote(TFxNFe &fxnfe, const QHash<QString, QString> &valores) {
    // "lote" is not among nomesOpcoes, so a command that offers it must add the name to its own
    // option list. Without it the number comes from ProximoLote.
    if (!valores.contains(QStringLiteral("lote")))
        return executarValor([&] { return fxnfe.ProximoLote(); });
    bool ok = false;
    const qint64 numero = valores.value(QStringLiteral("lote")).toLongLong(&ok);
    // Accepts 1 to 999999999999999, at most fifteen digits; 1000000000000000 is refused.
    if (!ok || numero <= 0 || numero > 999999999999999LL)
        throw CliFalha{QStringLiteral("Lote inválido: ") + valores.value(QStringLiteral("lote"))};
    return numero;
}

void carregarNFe(TFxNFe &fxnfe, const QString &arquivo) {
    try {
        // The CliFalha raised here skips the handler below, which catches only Exception. Both
        // paths end in code 2, unlike the exchanges, where a library error gives 1.
        if (!fxnfe.NotasFiscais.LoadFromFile(arquivo))
            throw CliFalha{QStringLiteral("Nenhuma NF-e no arquivo: ") + arquivo};
    } catch (const Exception &e) {
        throw CliFalha{e.Message()};
    }
    // Empties the file name on each loaded invoice, so later steps that read NomeArq do not get
    // one left over from loading.
    for (int i = 0; i < fxnfe.NotasFiscais.Count(); ++i)
        fxnfe.NotasFiscais.Items(i).NomeArq.clear();
}
} // namespace CliWebServices
