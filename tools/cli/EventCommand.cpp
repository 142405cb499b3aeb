// fxnfe event cancel|cce|manif ... OPTIONS: registers one event of an NF-e with the authority (the
// key's state, or the national authority for the recipient's manifestation) and prints the batch
// and event answers; with --salvar the processed event of a registered one is written in the event
// folder.
#include "CliWebServices.h"
#include "Exception.h"
#include "TConfiguracoesNFe.h"
#include "TEventoNFe.h"
#include "TFxNFe.h"
#include "TWebServices.h"

#include <QDateTime>

namespace {
QString uso() {
    return QStringLiteral("cancel CHAVE --just JUSTIFICATIVA [--prot PROTOCOLO] | "
                          "cce CHAVE --correcao TEXTO [--seq N] [--cnpj CNPJ] | "
                          "manif confirmacao|ciencia|desconhecimento|nao-realizada CHAVE "
                          "--cnpj CNPJ [--just JUSTIFICATIVA] [--lote N] ") +
           CliWebServices::usoOpcoes();
}

// Returns the failure instead of throwing it, so the caller writes the throw and the compiler sees
// that the path ends there.
CliFalha falhaDeUso() {
    return CliFalha{QStringLiteral("Uso: fxnfe event ") + uso()};
}

// The comparison is exact and case-sensitive, so "Ciencia" is refused. An unknown name throws, so
// no default type is ever put in the event.
TpcnTpEvento manifestacao(const QString &nome) {
    if (nome == QLatin1String("confirmacao"))
        return teManifDestConfirmacao;
    if (nome == QLatin1String("ciencia"))
        return teManifDestCiencia;
    if (nome == QLatin1String("desconhecimento"))
        return teManifDestDesconhecimento;
    if (nome == QLatin1String("nao-realizada"))
        return teManifDestOperNaoRealizada;
    throw CliFalha{QStringLiteral("Manifestação desconhecida: ") + nome +
                   QStringLiteral(" (confirmacao, ciencia, desconhecimento ou nao-realizada)")};
}

// A missing option gives padrao. One that is present must be a whole number above zero: "0", "-1",
// "abc" and values too large for an int all throw instead of falling back to the default.
int inteiro(const QHash<QString, QString> &valores, const QString &nome, int padrao) {
    if (!valores.contains(nome))
        return padrao;
    bool ok = false;
    const int valor = valores.value(nome).toInt(&ok);
    if (!ok || valor <= 0)
        throw CliFalha{QStringLiteral("Valor inválido para --") + nome + QStringLiteral(": ") +
                       valores.value(nome)};
    return valor;
}

// The cancellation needs the authorisation protocol; without --prot the authority is asked.
QString protocoloDaChave(TFxNFe &fxnfe, const QString &chave) {
    TNFeConsulta &consulta = fxnfe.WebServices->Consulta;
    try {
        consulta.setNFeChave(chave);
    } catch (const Exception &e) {
        throw CliFalha{e.Message()};
    }
    // An engine failure has already left executar as an exception with exit 1. This test catches
    // the two quieter cases: an exchange that returned false, and one that succeeded but brought
    // no protocol. Either way the authority's status and reason go into the message.
    if (!CliWebServices::executar([&] { return consulta.Executar(); }) ||
        consulta.protNFe.nProt.isEmpty())
        throw CliFalha{QStringLiteral("Protocolo de autorização não encontrado: ") +
                           QString::number(consulta.cStat) + QStringLiteral(" - ") +
                           consulta.xMotivo,
                       cliInvalido};
    return consulta.protNFe.nProt;
}

// Fills one event inside the engine's own list, sends it with EnviarEvento and reads the answer
// back from that same list. Options must be applied to the engine before that, because the
// protocol query for a cancellation already uses the web service.
int event(const QStringList &args, QTextStream &out, QTextStream &) {
    QHash<QString, QString> valores;
    // The options of all three kinds are accepted together; each branch below reads just those it
    // needs, so --seq has no effect on a cancellation.
    const QStringList nomes = CliWebServices::nomesOpcoes()
                              << QStringLiteral("just") << QStringLiteral("prot")
                              << QStringLiteral("correcao") << QStringLiteral("seq")
                              << QStringLiteral("cnpj") << QStringLiteral("lote");
    const QStringList posicionais = CliDocumento::opcoes(args, nomes, valores);
    if (posicionais.isEmpty())
        throw falhaDeUso();
    const QString tipo = posicionais.first();
    const bool manif = tipo == QLatin1String("manif");
    // The kind itself counts as a positional: "cancel CHAVE" makes two, "manif ciencia CHAVE"
    // makes three. The key is therefore the last one in every form.
    if ((tipo != QLatin1String("cancel") && tipo != QLatin1String("cce") && !manif) ||
        posicionais.size() != (manif ? 3 : 2))
        throw falhaDeUso();

    TFxNFe fxnfe;
    CliWebServices::configurar(fxnfe, valores);
    // The flag only turns saving on; without it the configured value stays.
    if (valores.contains(QStringLiteral("salvar")))
        fxnfe.Configuracoes.Arquivos.SalvarEvento = true;

    // This is a reference into the engine's list, not a copy: what is assigned below is what gets
    // sent.
    TInfEvento &evento = fxnfe.EventoNFe.New().InfEvento;
    evento.chNFe = posicionais.last();
    evento.dhEvento = DateTimeUtil::now();
    evento.CNPJ = valores.value(QStringLiteral("cnpj"));
    evento.detEvento.xJust = valores.value(QStringLiteral("just"));
    if (tipo == QLatin1String("cancel")) {
        evento.tpEvento = teCancelamento;
        evento.detEvento.nProt = valores.value(QStringLiteral("prot"));
        // The query runs only when --prot is missing or empty. It throws when it finds no
        // protocol, so the cancellation is not sent without one.
        if (evento.detEvento.nProt.isEmpty())
            evento.detEvento.nProt = protocoloDaChave(fxnfe, evento.chNFe);
    } else if (tipo == QLatin1String("cce")) {
        evento.tpEvento = teCCe;
        // The first correction letter of an NF-e is number 1; a further one for the same key needs
        // --seq 2, and so on.
        evento.nSeqEvento = inteiro(valores, QStringLiteral("seq"), 1);
        evento.detEvento.xCorrecao = valores.value(QStringLiteral("correcao"));
    } else {
        evento.tpEvento = manifestacao(posicionais.at(1));
        // The recipient answers to the national environment.
        evento.cOrgao = 91;
        // Only the manifestation insists on --cnpj here; for the other kinds an empty value is
        // passed on to the engine.
        if (evento.CNPJ.isEmpty())
            throw CliFalha{QStringLiteral("Informe o CNPJ ou CPF do destinatário: --cnpj")};
    }

    TNFeEnvEvento &envio = fxnfe.WebServices->EnvEvento;
    // The batch number is asked for after every check above that can throw, so a refused command
    // line does not take one of the installation's numbers.
    const qint64 lote = CliWebServices::lote(fxnfe, valores);
    // The returned flag is not used: a false result still has an answer to print, and the exit
    // code comes from the event's own status below. An engine failure throws and ends the command
    // here.
    CliWebServices::executar([&] { return fxnfe.EnviarEvento(lote); });
    CliWebServices::imprimir(out, envio);

    // New was called once, so the first item holds both the event that was sent and its answer.
    const TInfEventoCollectionItem &item = fxnfe.EventoNFe.Evento.first();
    const TRetInfEvento &ret = item.RetInfEvento;
    out << "Id: " << item.InfEvento.id << Qt::endl
        << "Evento cStat: " << ret.cStat << Qt::endl
        << "Evento xMotivo: " << ret.xMotivo << Qt::endl;
    if (!ret.nProt.isEmpty())
        out << "Protocolo: " << ret.nProt << Qt::endl;
    if (ret.dhRegEvento > 0)
        out << "dhRegEvento: " << DateTimeUtil::toQDateTime(ret.dhRegEvento).toString(Qt::ISODate)
            << Qt::endl;
    if (!ret.NomeArquivo.isEmpty())
        out << "Arquivo: " << ret.NomeArquivo << Qt::endl;
    // The exit code follows the event's status and not the batch's, since an accepted batch can
    // carry a refused event. With 135, 136 or 155 it is cliOk, with any other value cliInvalido.
    const bool registrado = ret.cStat == 135 || ret.cStat == 136 || ret.cStat == 155;
    return registrado ? cliOk : cliInvalido;
}

const CliRegistration registro({QStringLiteral("event"), uso(),
                                QStringLiteral("registra um evento da NF-e: cancelamento, carta "
                                               "de correção ou manifestação do destinatário"),
                                event});
} // namespace
