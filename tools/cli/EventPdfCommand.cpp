// fxnfe event-pdf ARQUIVO [--nfe NFE] [--out PDF] [--logo IMAGEM]: the print of an event (a
// processed event, a single event or a batch) as a PDF, with the issuer and recipient of the NF-e
// when its XML is given.
#include "CliDanfe.h"
#include "DANFeFormato.h"
#include "Exception.h"
#include "TEventoDANFe.h"
#include "TEventoNFe.h"
#include "TFxNFeDANFeRL.h"

namespace {

// Reads the event, and the NF-e if one is given, before the component is set up, so an unreadable
// input ends the command without a PDF.
int eventPdf(const QStringList &args, QTextStream &out, QTextStream &) {
    QHash<QString, QString> valores;
    QSet<QString> marcadas;
    const QStringList arquivos = CliDanfe::opcoes(
        args, {QStringLiteral("out"), QStringLiteral("nfe"), QStringLiteral("logo")}, {}, valores,
        marcadas);
    if (arquivos.size() != 1)
        throw CliFalha{
            QStringLiteral("Uso: fxnfe event-pdf ARQUIVO [--nfe NFE] [--out PDF] [--logo IMAGEM]")};
    const QByteArray xml = CliDocumento::lerArquivo(arquivos.first());
    TEventoNFe lido;
    if (!lido.LerXML(xml))
        throw CliFalha{QStringLiteral("O arquivo não contém um evento de NF-e (procEventoNFe, "
                                      "evento ou envEvento).")};
    // Only the first event is converted: a batch of three still gives one print.
    const TEventoDANFe evento = TEventoDANFe::DoItem(lido.Evento.first());

    // Stays an empty model without --nfe. The print call below then gets a null pointer instead,
    // so that a missing NF-e is not taken for a blank one.
    TNFe nfe;
    const QString arquivoNFe = valores.value(QStringLiteral("nfe"));
    if (!arquivoNFe.isEmpty())
        CliDocumento::lerNFe(CliDocumento::lerArquivo(arquivoNFe), nfe);

    TFxNFeDANFeRL componente;
    CliDanfe::configurarComoAplicacao(componente);
    componente.Logo = valores.value(QStringLiteral("logo"));
    // The component asks for its events through this function. The lambda holds its own copy of
    // the event and builds a new one-element list at each call.
    componente.setFonteEventos([evento] { return std::vector<TEventoDANFe>{evento}; });
    // The default name puts the event type before the key, so a cancellation and a correction
    // letter of the same NF-e get different files.
    CliDanfe::destino(componente, valores.value(QStringLiteral("out")),
                      QString::number(evento.tpEvento) + DANFeFormato::Digitos(evento.chNFe) +
                          QStringLiteral("-evento.pdf"));
    QString arquivo;
    try {
        // A printing failure exits with cliInvalido, while the usage errors above keep the default
        // code of CliFalha.
        arquivo = componente.ImprimirEVENTOPDF(arquivoNFe.isEmpty() ? nullptr : &nfe);
    } catch (const Exception &e) {
        throw CliFalha{e.Message(), cliInvalido};
    }
    out << arquivo << Qt::endl;
    return cliOk;
}

const CliRegistration registro(
    {QStringLiteral("event-pdf"), QStringLiteral("ARQUIVO [--nfe NFE] [--out PDF] [--logo IMAGEM]"),
     QStringLiteral("grava em PDF a impressão de um evento (carta de correção, cancelamento...)"),
     eventPdf});
} // namespace
