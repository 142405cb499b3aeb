// fxnfe inut CNPJ ANO SERIE INICIAL FINAL --just JUSTIFICATIVA [--modelo 55|65] OPTIONS: voids a
// range of unused numbers with the configured state's authority; with --salvar the processed
// voiding is written in the voiding folder (also for 563, a range voided before).
#include "CliWebServices.h"
#include "Exception.h"
#include "TConfiguracoesNFe.h"
#include "TFxNFe.h"
#include "TWebServices.h"

#include <QDateTime>

namespace {
QString uso() {
    return QStringLiteral("CNPJ ANO SERIE INICIAL FINAL --just JUSTIFICATIVA [--modelo 55|65] ") +
           CliWebServices::usoOpcoes();
}

// Zero is accepted, as a series may be 0; negative, empty and non-numeric texts throw. The name
// opens the message, as in "Ano inválido: abc".
int numero(const QString &texto, const QString &nome) {
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok || valor < 0)
        throw CliFalha{nome + QStringLiteral(" inválido: ") + texto};
    return valor;
}

// Parses all the numbers before the engine is created, so a typing error costs no exchange. The
// CNPJ is the one positional passed on as text, because converting it would drop leading zeros and
// overflow an int.
int inut(const QStringList &args, QTextStream &out, QTextStream &err) {
    QHash<QString, QString> valores;
    const QStringList nomes = CliWebServices::nomesOpcoes()
                              << QStringLiteral("just") << QStringLiteral("modelo");
    const QStringList p = CliDocumento::opcoes(args, nomes, valores);
    if (p.size() != 5)
        throw CliFalha{QStringLiteral("Uso: fxnfe inut ") + uso()};
    const int ano = numero(p.at(1), QStringLiteral("Ano"));
    const int serie = numero(p.at(2), QStringLiteral("Série"));
    const int inicial = numero(p.at(3), QStringLiteral("Número inicial"));
    const int final_ = numero(p.at(4), QStringLiteral("Número final"));
    // Without --modelo the text "55" goes through the same conversion as a typed value.
    const int modelo = numero(valores.value(QStringLiteral("modelo"), QStringLiteral("55")),
                              QStringLiteral("Modelo"));

    TFxNFe fxnfe;
    CliWebServices::configurar(fxnfe, valores);
    // Taken before the call because its fields are read on both paths, also after Inutiliza has
    // thrown.
    TNFeInutilizacao &inutilizacao = fxnfe.WebServices->Inutilizacao;
    // Carries the reason past the try block, so that the authority's answer is printed first and
    // the failure follows on the error stream.
    QString falha;
    try {
        fxnfe.WebServices->Inutiliza(p.at(0), valores.value(QStringLiteral("just")), ano, modelo,
                                     serie, inicial, final_);
    } catch (const Exception &e) {
        // Refused before the exchange: nothing to show but the reason.
        if (inutilizacao.cStat == 0)
            throw CliFalha{e.Message(), cliInvalido};
        // A status other than zero means that the authority did answer, so the command goes on and
        // shows status, Id and whatever else came back before it exits with cliInvalido.
        falha = e.Message();
    }
    CliWebServices::imprimir(out, inutilizacao);
    out << "Id: " << inutilizacao.ID << Qt::endl;
    if (!inutilizacao.Protocolo.isEmpty())
        out << "Protocolo: " << inutilizacao.Protocolo << Qt::endl;
    if (inutilizacao.dhRecbto > 0)
        out << "dhRecbto: "
            << DateTimeUtil::toQDateTime(inutilizacao.dhRecbto).toString(Qt::ISODate) << Qt::endl;
    // The name alone is not enough: the line appears only when saving is switched on in the
    // configuration.
    if (!inutilizacao.NomeArquivo.isEmpty() && fxnfe.Configuracoes.Arquivos.Salvar)
        out << "Arquivo: " << inutilizacao.NomeArquivo << Qt::endl;
    // An empty text stands for success here, as only the catch block above fills it.
    if (!falha.isEmpty()) {
        err << falha << Qt::endl;
        return cliInvalido;
    }
    return cliOk;
}

const CliRegistration registro({QStringLiteral("inut"), uso(),
                                QStringLiteral("inutiliza uma faixa de numeração da NF-e na "
                                               "SEFAZ"),
                                inut});
} // namespace
