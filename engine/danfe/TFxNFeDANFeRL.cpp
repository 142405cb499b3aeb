/*
 * Turns invoices and their events into report layouts, then sends these to the print handler or
 * writes them as PDF. Documents come from the caller's pointer or, when it is null, from the
 * engine's list; events come from an installed source or the engine's batch. Printing goes through
 * imprimir, while the PDF paths resolve a file name with pastaPDF and completarNome before
 * writing. Templates read this component's settings, so state such as NFeCancelada must be in
 * place before a layout is generated.
 */
#include "TFxNFeDANFeRL.h"

#include "DANFeFormato.h"
#include "FxDFeException.h"
#include "PastaAplicacao.h"
#include "PdfMetadata.h"
#include "ReportPdfWriter.h"
#include "ReportPrintHandler.h"
#include "ServicosDoDono.h"
#include "TConfiguracoesNFe.h"
#include "TEventoDANFe.h"
#include "TEventoNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"
#include "TfrlDANFeEventoRLRetrato.h"
#include "TfrlDANFeRLPaisagem.h"
#include "TfrlDANFeRLRetrato.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

std::unique_ptr<TfrlDANFeRL> criarRelatorio(const TNFe &nfe, const TFxNFeDANFeRL &config,
                                            bool pdf) {
    // The simplified and label templates are never chosen by this application: the portrait
    // one stands in for them.
    if (config.TipoDANFE == tiPaisagem)
        return std::make_unique<TfrlDANFeRLPaisagem>(nfe, config, config.QuebraDeLinha(), pdf);
    return std::make_unique<TfrlDANFeRLRetrato>(nfe, config, config.QuebraDeLinha(), pdf);
}

// Clears NFeCancelada however the print ends.
class CanceladaDuranteImpressao {
public:
    // The flag is set on the component because the report receives its settings from there. The
    // destructor leaves it false whatever it was before.
    explicit CanceladaDuranteImpressao(TFxNFeDANFeRL &danfe) : m_danfe(danfe) {
        m_danfe.NFeCancelada = true;
    }
    ~CanceladaDuranteImpressao() { m_danfe.NFeCancelada = false; }
    // A copy would clear the flag on its own destruction, possibly while the print is still
    // running.
    CanceladaDuranteImpressao(const CanceladaDuranteImpressao &) = delete;
    CanceladaDuranteImpressao &operator=(const CanceladaDuranteImpressao &) = delete;

private:
    TFxNFeDANFeRL &m_danfe;
};

} // namespace

TFxNFeDANFeRL::TFxNFeDANFeRL() = default;
TFxNFeDANFeRL::~TFxNFeDANFeRL() = default;

// Without an engine there is no configured line-break character, so "|" is used.
QString TFxNFeDANFeRL::QuebraDeLinha() const {
    if (FxNFe())
        return FxNFe()->ConfiguracoesNFe().WebServices.QuebradeLinha;
    return QStringLiteral("|");
}

// A given document wins over the engine's list. The pointers are not owned and stay good only
// while the engine's documents are neither removed nor moved. The result is empty when there is
// neither a document nor an engine.
std::vector<const TNFe *> TFxNFeDANFeRL::documentos(const TNFe *nfe) const {
    if (nfe)
        return {nfe};
    std::vector<const TNFe *> lista;
    if (FxNFe())
        for (int i = 0; i < FxNFe()->Documentos().Count(); ++i)
            lista.push_back(&FxNFe()->Documentos().Items(i).NFe);
    return lista;
}

ReportLayout TFxNFeDANFeRL::GerarLayout(const TNFe &nfe, bool pdf) {
    return criarRelatorio(nfe, *this, pdf)->Gerar();
}

PdfMetadata TFxNFeDANFeRL::MetadadosPDF(const TNFe &nfe) const {
    const QString numero = DANFeFormato::NumeroDocumento(nfe.Ide.nNF, FormatarNumeroDocumento);
    PdfMetadata m;
    m.title = QStringLiteral("DANFE - Nota fiscal nº ") + numero;
    m.keywords = QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") +
                 DANFeFormato::Data(nfe.Ide.dEmi) + QStringLiteral("; Destinatário: ") +
                 nfe.Dest.xNome + QStringLiteral("; CNPJ: ") + nfe.Dest.CNPJCPF +
                 QStringLiteral("; Valor total: ") + DANFeFormato::Valor(nfe.Total.ICMSTot.vNF);
    m.creator = Sistema;
    return m;
}

// An empty job returns before the handler is checked, so having nothing to print is not an error
// even with no printer attached. With documents to print, a missing handler throws.
void TFxNFeDANFeRL::imprimir(const std::vector<ReportLayout> &job, const QString &titulo,
                             const PdfMetadata &metadados) {
    if (job.empty())
        return;
    if (!m_printHandler)
        throw EFxDFeException(QStringLiteral("Nenhuma impressora associada ao componente DANFE"));
    ReportPrintOptions opcoes;
    // The configured printer is passed on only together with a positive number of copies;
    // otherwise copies is 0 and the printer name keeps its default.
    if (NumCopias > 0) {
        opcoes.printerName = Impressora;
        opcoes.copies = NumCopias;
    } else {
        opcoes.copies = 0;
    }
    opcoes.showPreview = MostraPreview;
    // The setup dialog is requested only when no preview is shown, so the two are never asked for
    // together.
    opcoes.showSetup = MostraSetup && !MostraPreview;
    opcoes.showProgress = MostraStatus;
    opcoes.jobName = titulo;
    opcoes.pdf = metadados;
    m_printHandler->print(job, opcoes);
}

// All documents go out as one job. Title and metadata come from the first document, and are taken
// again from the next one for as long as the title is still empty.
void TFxNFeDANFeRL::ImprimirDANFE(const TNFe *nfe) {
    std::vector<ReportLayout> job;
    QString titulo;
    PdfMetadata metadados;
    for (const TNFe *doc : documentos(nfe)) {
        auto relatorio = criarRelatorio(*doc, *this, false);
        job.push_back(relatorio->Gerar());
        if (titulo.isEmpty()) {
            titulo = relatorio->Titulo();
            metadados = MetadadosPDF(*doc);
        }
    }
    imprimir(job, titulo, metadados);
}

// The guard lives until the print returns or throws, so the cancelled state covers the generation
// of every layout in the job.
void TFxNFeDANFeRL::ImprimirDANFECancelado(const TNFe *nfe) {
    CanceladaDuranteImpressao cancelada(*this);
    ImprimirDANFE(nfe);
}

void TFxNFeDANFeRL::ImprimirDANFEResumido(const TNFe *nfe) {
    ImprimirDANFE(nfe);
}

// Returns the folder with a trailing slash, which completarNome needs because it simply joins
// folder and name. The output name is written only when PathPDF holds a file name, so callers
// start with an empty string. "/tmp/saida/nota.pdf" gives "/tmp/saida/" and "nota.pdf".
QString TFxNFeDANFeRL::pastaPDF(QString *nomeNaPasta) const {
    QString pasta = PathPDF.trimmed();
    // A PathPDF ending in a file name gives the folder and the document name at once.
    const QFileInfo info(pasta);
    // An existing directory whose name contains a dot is still taken as a folder; the suffix test
    // alone would mistake it for a file.
    if (!pasta.isEmpty() && !info.isDir() && !info.suffix().isEmpty() &&
        !pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\'))) {
        if (nomeNaPasta)
            *nomeNaPasta = info.fileName();
        pasta = info.path();
    }
    if (pasta.isEmpty())
        pasta = PastaAplicacao::Com(QStringLiteral("pdf"));
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    return pasta;
}

namespace {

// An absolute name ignores the folder, and a name without a suffix gets ".pdf". The directory is
// created here, parents included, so the writer finds it in place. A blank name or a directory
// that cannot be created throws.
QString completarNome(QString pasta, const QString &nome) {
    if (nome.trimmed().isEmpty())
        throw EFxDFeException(QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
    QString caminho = QFileInfo(nome).isAbsolute() ? nome : pasta + nome;
    if (QFileInfo(caminho).suffix().isEmpty())
        caminho += QStringLiteral(".pdf");
    const QString diretorio = QFileInfo(caminho).absolutePath();
    if (!QDir().mkpath(diretorio))
        throw EFxDFeException(QStringLiteral("Erro ao gerar PDF. Diretório: ") + diretorio +
                              QStringLiteral(" não pode ser criado"));
    return caminho;
}

} // namespace

// The name is chosen in order: NomeDocumento, the file name inside PathPDF, then the digits of the
// access key plus "-nfe.pdf". If all three are empty, completarNome throws.
QString TFxNFeDANFeRL::NomeArquivoPDF(const TNFe &nfe) {
    QString nomeNaPasta;
    const QString pasta = pastaPDF(&nomeNaPasta);
    QString nome = !NomeDocumento.trimmed().isEmpty() ? NomeDocumento.trimmed() : nomeNaPasta;
    if (nome.isEmpty()) {
        const QString chave = DANFeFormato::Digitos(nfe.infNFe.ID);
        if (!chave.isEmpty())
            nome = chave + QStringLiteral("-nfe.pdf");
    }
    return completarNome(pasta, nome);
}

// Writes one file per document and returns the path of the last, or an empty string when there are
// none. The full list, one path per line, is stored only after the loop, so an exception midway
// leaves the previous value.
QString TFxNFeDANFeRL::ImprimirDANFEPDF(const TNFe *nfe) {
    QStringList arquivos;
    for (const TNFe *doc : documentos(nfe)) {
        const QString arquivo = NomeArquivoPDF(*doc);
        ReportPdfWriter::writeFile({GerarLayout(*doc, true)}, arquivo, MetadadosPDF(*doc));
        arquivos << arquivo;
    }
    m_arquivoPDF = arquivos.join(QLatin1Char('\n'));
    return arquivos.isEmpty() ? QString() : arquivos.last();
}

// Unlike the file version, this puts all documents into a single PDF carrying the first one's
// metadata. With no documents the stream is left untouched.
void TFxNFeDANFeRL::ImprimirDANFEPDF(QIODevice &stream, const TNFe *nfe) {
    std::vector<ReportLayout> job;
    PdfMetadata metadados;
    for (const TNFe *doc : documentos(nfe)) {
        if (job.empty())
            metadados = MetadadosPDF(*doc);
        job.push_back(GerarLayout(*doc, true));
    }
    if (!job.empty())
        ReportPdfWriter::write(job, stream, metadados);
}

void TFxNFeDANFeRL::ImprimirDANFEPDF(QIODevice *stream, const TNFe *nfe) {
    if (!stream)
        throw EFxDFeException(QStringLiteral("AStream precisa estar definido"));
    ImprimirDANFEPDF(*stream, nfe);
}

QString TFxNFeDANFeRL::ImprimirDANFEResumidoPDF(const TNFe *nfe) {
    return ImprimirDANFEPDF(nfe);
}

void TFxNFeDANFeRL::ImprimirDANFEResumidoPDF(QIODevice &stream, const TNFe *nfe) {
    ImprimirDANFEPDF(stream, nfe);
}

// An installed event source replaces the engine's batch entirely, even when it returns no events.
std::vector<TEventoDANFe> TFxNFeDANFeRL::eventos() const {
    if (m_fonteEventos)
        return m_fonteEventos();
    std::vector<TEventoDANFe> lista;
    if (FxNFe())
        for (const auto &item : FxNFe()->LoteEventos().Evento)
            lista.push_back(TEventoDANFe::DoItem(item));
    return lista;
}

// A document given by the caller is used without comparing keys. Otherwise keys are matched by
// digits alone, so an ID with a letter prefix such as "NFe" still matches the bare key. A null
// result means the event is laid out without its invoice.
const TNFe *TFxNFeDANFeRL::documentoDoEvento(const TEventoDANFe &evento, const TNFe *nfe) const {
    if (nfe)
        return nfe;
    const QString chave = DANFeFormato::Digitos(evento.chNFe);
    for (const TNFe *doc : documentos(nullptr))
        if (DANFeFormato::Digitos(doc->infNFe.ID) == chave)
            return doc;
    return nullptr;
}

ReportLayout TFxNFeDANFeRL::GerarLayoutEvento(const TEventoDANFe &evento, const TNFe *nfe,
                                              bool pdf) {
    return TfrlDANFeEventoRLRetrato(evento, nfe, *this, QuebraDeLinha(), pdf).Gerar();
}

// Each event is a print job of its own, titled with the digits of its key, so several events can
// bring up the preview or setup several times.
void TFxNFeDANFeRL::ImprimirEVENTO(const TNFe *nfe) {
    for (const TEventoDANFe &evento : eventos()) {
        PdfMetadata metadados;
        metadados.title = evento.DescEvento;
        metadados.creator = Sistema;
        imprimir({GerarLayoutEvento(evento, documentoDoEvento(evento, nfe), false)},
                 DANFeFormato::Digitos(evento.chNFe), metadados);
    }
}

QString TFxNFeDANFeRL::ImprimirEVENTOPDF(const TNFe *nfe) {
    QStringList arquivos;
    for (const TEventoDANFe &evento : eventos()) {
        QString nomeNaPasta;
        const QString pasta = pastaPDF(&nomeNaPasta);
        QString nome = !NomeDocumento.trimmed().isEmpty() ? NomeDocumento.trimmed() : nomeNaPasta;
        const QString chave = DANFeFormato::Digitos(evento.chNFe);
        // The default name joins event type, key and a sequence of at least two digits: type
        // 110111 with sequence 1 gives "110111", the key, then "01-procEventoNFe.pdf". With no key
        // and no configured name, completarNome throws.
        if (nome.isEmpty() && !chave.isEmpty())
            nome = QString::number(evento.tpEvento) + chave +
                   QStringLiteral("%1").arg(qMax(1, evento.nSeqEvento), 2, 10, QLatin1Char('0')) +
                   QStringLiteral("-procEventoNFe.pdf");
        const QString arquivo = completarNome(pasta, nome);
        PdfMetadata metadados;
        metadados.title = evento.DescEvento;
        metadados.creator = Sistema;
        ReportPdfWriter::writeFile(
            {GerarLayoutEvento(evento, documentoDoEvento(evento, nfe), true)}, arquivo, metadados);
        arquivos << arquivo;
    }
    m_arquivoPDF = arquivos.join(QLatin1Char('\n'));
    return arquivos.isEmpty() ? QString() : arquivos.last();
}

// This and its PDF counterpart throw on every call, so callers must be ready for the exception.
void TFxNFeDANFeRL::ImprimirINUTILIZACAO(const TNFe *) {
    throw EFxDFeException(
        QStringLiteral("Impressão de inutilização não disponível no componente DANFE"));
}

QString TFxNFeDANFeRL::ImprimirINUTILIZACAOPDF(const TNFe *) {
    throw EFxDFeException(
        QStringLiteral("Impressão de inutilização não disponível no componente DANFE"));
}
