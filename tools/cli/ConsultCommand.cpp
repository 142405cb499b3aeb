// fxnfe consult CHAVE [--nfe ARQUIVO] OPTIONS: asks the authority of the key's state what it holds
// about the key (protocol, cancellation, events); the answer is saved as <key>-sit.xml in the save
// folder. With --nfe the document file of that key (signed first when it is not, as send signs it)
// takes the authority's protocol: the processed document (nfeProc) is written to the save folder
// (the input file is never rewritten), which finishes a send whose answer was lost.
#include "CliWebServices.h"
#include "Exception.h"
#include "NotaFiscal.h"
#include "TFxNFe.h"
#include "TNotasFiscais.h"
#include "TWebServices.h"

#include <QDateTime>

namespace {
QString uso() {
    return QStringLiteral("CHAVE [--nfe ARQUIVO] ") + CliWebServices::usoOpcoes();
}

int consult(const QStringList &args, QTextStream &out, QTextStream &) {
    QHash<QString, QString> valores;
    QStringList nomes = CliWebServices::nomesOpcoes();
    nomes << QStringLiteral("nfe");
    const QStringList chaves = CliDocumento::opcoes(args, nomes, valores);
    if (chaves.size() != 1)
        throw CliFalha{QStringLiteral("Uso: fxnfe consult ") + uso()};
    TFxNFe fxnfe;
    CliWebServices::configurar(fxnfe, valores);
    TNFeConsulta &consulta = fxnfe.WebServices->Consulta;
    try {
        consulta.setNFeChave(chaves.first());
    } catch (const Exception &e) {
        throw CliFalha{e.Message()};
    }
    const QString arquivo = valores.value(QStringLiteral("nfe"));
    if (!arquivo.isEmpty()) {
        CliWebServices::carregarNFe(fxnfe, arquivo);
        if (fxnfe.NotasFiscais.Count() != 1 ||
            fxnfe.NotasFiscais.Items(0).NumID() != consulta.NFeChave())
            throw CliFalha{QStringLiteral("O arquivo ") + arquivo +
                           QStringLiteral(" não é a NF-e da chave ") + consulta.NFeChave()};
        // An unsigned file is signed as send signed it, so that its digest is the one the
        // authority holds.
        NotaFiscal &nota = fxnfe.NotasFiscais.Items(0);
        if (!nota.XMLOriginal().contains("<Signature"))
            CliWebServices::executar([&] {
                nota.Assinar();
                return true;
            });
    }
    const bool ok = CliWebServices::executar([&] { return consulta.Executar(); });
    CliWebServices::imprimir(out, consulta);
    if (!consulta.Protocolo.isEmpty())
        out << "Protocolo: " << consulta.Protocolo << Qt::endl;
    if (consulta.DhRecbto > 0)
        out << "dhRecbto: " << DateTimeUtil::toQDateTime(consulta.DhRecbto).toString(Qt::ISODate)
            << Qt::endl;
    out << "Cancelada: " << (consulta.Cancelado ? "sim" : "não") << Qt::endl;
    for (const TProcEventoNFe &e : consulta.procEventoNFe)
        out << "Evento " << e.tpEvento << " seq " << e.nSeqEvento << ": " << e.cStat << " - "
            << e.xMotivo << " (protocolo " << e.nProt << ")" << Qt::endl;
    if (!arquivo.isEmpty()) {
        CliWebServices::imprimirNotas(out, fxnfe);
        NotaFiscal &nota = fxnfe.NotasFiscais.Items(0);
        if (nota.XMLOriginal().contains("<nfeProc"))
            out << "Arquivo: " << nota.CalcularNomeArquivoCompleto() << Qt::endl;
    }
    return ok ? cliOk : cliInvalido;
}

const CliRegistration registro({QStringLiteral("consult"), uso(),
                                QStringLiteral("consulta a situação de uma chave de acesso na "
                                               "SEFAZ"),
                                consult});
} // namespace
