/*
 * Holds the engine's documents and runs the batch operations over them in the order they were
 * added. Loading decodes a file to text, cuts out each document element and gives it to a new
 * NotaFiscal to parse; generating, signing, validating and saving then go through the same list.
 * Printing is passed to the DANFE component linked to the owner, which takes the documents from
 * there. The owner also supplies the size cap for files and the model named in messages.
 */
#include "TNotasFiscais.h"

#include "EArgumentOutOfRangeException.h"
#include "FxDFeException.h"
#include "ServicosDoDono.h"
#include "TConfiguracoesNFe.h"
#include "TFxNFeDANFeClass.h"
#include "XmlDeclaration.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {
const QString CRLF = QStringLiteral("\r\n");

// Where the next document element (<nfeProc, <procNFe or <NFe) starts at or after from, and its
// name; -1 when there is none. "<NFe" must not be taken for "<NFeX...".
int proximoDocumento(const QString &texto, int from, QString &nome) {
    // The three names are searched separately and the earliest match wins. In "<nfeProc><NFe>" the
    // wrapper is found at 0 and the inner element at 9, so the wrapper is taken whole.
    int melhor = -1;
    for (const QString &candidato :
         {QStringLiteral("nfeProc"), QStringLiteral("procNFe"), QStringLiteral("NFe")}) {
        const QString abertura = QLatin1Char('<') + candidato;
        for (int p = texto.indexOf(abertura, from); p >= 0; p = texto.indexOf(abertura, p + 1)) {
            const int depois = p + abertura.size();
            const QChar c = depois < texto.size() ? texto.at(depois) : QChar();
            // The character after the name decides: in "<NFeX><NFe>" the match at 0 is followed by
            // "X" and rejected, and the search goes on to 6. At the end of the text the null
            // character matches none of these, so a cut-off tag is not taken.
            if (c == u'>' || c == u'/' || c.isSpace()) {
                if (melhor < 0 || p < melhor) {
                    melhor = p;
                    nome = candidato;
                }
                break;
            }
        }
    }
    return melhor;
}

// A file's bytes as text: UTF-8 unless its declaration names Latin-1 (or its Windows cousin).
QString decodificar(const QByteArray &bytes) {
    // Lower-cased because encoding names may be written in either case. Without a declaration
    // nothing matches and UTF-8 applies, as it does by default in XML.
    const QByteArray declaracao = XmlDeclaration::find(bytes).toLower();
    if (declaracao.contains("iso-8859-1") || declaracao.contains("latin1") ||
        declaracao.contains("windows-1252"))
        return QString::fromLatin1(bytes);
    return QString::fromUtf8(bytes);
}
} // namespace

TNotasFiscais::TNotasFiscais(ServicosDoDono &owner) : m_owner(owner) {}

TNotasFiscais::~TNotasFiscais() = default;

NotaFiscal &TNotasFiscais::Add() {
    // Each document is held by pointer, so the returned reference stays valid while more are
    // added; Clear ends it.
    m_items.push_back(std::make_unique<NotaFiscal>(*this));
    return *m_items.back();
}

NotaFiscal &TNotasFiscais::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EArgumentOutOfRangeException();
    return *m_items[size_t(index)];
}

void TNotasFiscais::Clear() {
    m_items.clear();
}

int TNotasFiscais::IndexOf(const TNFe &nfe) const {
    // Compares addresses, not contents: a copy of a document's NFe is not found, even when it is
    // equal in every field.
    for (int i = 0; i < Count(); ++i)
        if (&m_items[size_t(i)]->NFe == &nfe)
            return i;
    return -1;
}

void TNotasFiscais::GerarNFe() {
    for (auto &nota : m_items)
        nota->GerarXML();
}

void TNotasFiscais::Assinar() {
    for (auto &nota : m_items)
        nota->Assinar();
}

void TNotasFiscais::Validar() {
    for (auto &nota : m_items)
        nota->Validar();
}

bool TNotasFiscais::VerificarAssinatura(QString &erros) {
    erros.clear();
    // An empty collection counts as a failure with its own message, so the caller cannot mistake
    // "nothing checked" for "all valid".
    if (m_items.empty()) {
        erros = QStringLiteral("Nenhuma ") +
                ConfiguracoesTypes::ModeloDFToPrefixo(m_owner.ConfiguracoesNFe().Geral.ModeloDF) +
                QStringLiteral(" carregada");
        return false;
    }
    bool resultado = true;
    // Goes on after a failure, so that erros gathers one entry for each document that failed.
    for (auto &nota : m_items)
        if (!nota->VerificarAssinatura()) {
            resultado = false;
            erros += nota->ErroValidacao + CRLF;
        }
    return resultado;
}

// Each document element is cut from its start to the end of its own closing tag, in the order
// they stand, so a bare NFe ahead of an nfeProc is not skipped.
bool TNotasFiscais::LoadFromString(const QString &xml, bool gerarNFe) {
    int posicao = 0;
    // Without another closing NFe tag there is no complete document left, so trailing text ends
    // the loop.
    while (xml.indexOf(QStringLiteral("</NFe>"), posicao) >= 0) {
        QString nome;
        const int inicio = proximoDocumento(xml, posicao, nome);
        if (inicio < 0)
            break;
        const QString fechamento = QStringLiteral("</") + nome + QLatin1Char('>');
        // Searching for the closing tag of the same name keeps what follows the inner NFe, such as
        // the protocol in an nfeProc, inside the cut.
        const int fim = xml.indexOf(fechamento, inicio);
        if (fim < 0)
            break;
        const int depois = fim + fechamento.size();

        // A DTD ahead of the document goes to the parser with it, which refuses it by name: cut
        // off, it would leave only undefined entities behind.
        const int corte = xml.mid(posicao, inicio - posicao).contains(QLatin1String("<!DOCTYPE"))
                              ? posicao
                              : inicio;
        NotaFiscal &nota = Add();
        // A cut that begins at the element leaves the XML declaration behind, so the UTF-8 bytes
        // given here do not clash with another encoding named in it.
        nota.LerXML(xml.mid(corte, depois - corte).toUtf8());
        if (gerarNFe)
            nota.GerarXML();
        // Moving past the wrapper's closing tag keeps its inner NFe from being loaded a second
        // time.
        posicao = depois;
    }
    return Count() > 0;
}

bool TNotasFiscais::LoadFromFile(const QString &caminhoArquivo, bool gerarNFe) {
    QFile arquivo(caminhoArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EFxNFeException(QStringLiteral("Não foi possível ler o arquivo: ") +
                              QDir::toNativeSeparators(caminhoArquivo) + CRLF +
                              arquivo.errorString());
    // Refused before it is read: every document in it is held to the same cap anyway.
    const qsizetype maximo = m_owner.ConfiguracoesNFe().Geral.TamanhoMaximoXML;
    if (arquivo.size() > maximo)
        throw EFxNFeException(
            QStringLiteral("Arquivo XML maior que o tamanho máximo permitido (%1 bytes): ")
                .arg(maximo) +
            QDir::toNativeSeparators(caminhoArquivo));
    QByteArray bytes = arquivo.readAll();
    // The UTF-8 byte order mark is not part of the document, so it goes before decoding.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    // Remembered so that only the documents added by this call get the file's name; those loaded
    // earlier keep theirs.
    const int antes = Count();
    const bool resultado = LoadFromString(decodificar(bytes), gerarNFe);
    for (int i = antes; i < Count(); ++i)
        Items(i).NomeArq = caminhoArquivo;
    return resultado;
}

bool TNotasFiscais::GravarXML(const QString &pathNomeArquivo) {
    const QString caminho = QDir::fromNativeSeparators(pathNomeArquivo.trimmed());
    QString pasta;
    QString nome = caminho;
    // Splits at the last slash: "C:\notas\a.xml" gives the folder "C:/notas" and the name "a.xml".
    // A bare name leaves the folder empty.
    const int barra = caminho.lastIndexOf(QLatin1Char('/'));
    if (barra >= 0) {
        pasta = caminho.left(barra);
        nome = caminho.mid(barra + 1);
    }
    // Stops at the first document that cannot be saved; those before it stay written.
    for (auto &nota : m_items)
        if (!nota->GravarXML(nome, pasta))
            return false;
    return true;
}

// Can return null when the owner's log hook handled the missing component, so each printing method
// tests the result and then does nothing.
TFxNFeDANFeClass *TNotasFiscais::danfe() const {
    return m_owner.DANFEObrigatorio();
}

void TNotasFiscais::Imprimir() {
    // Called without a document, which the component takes as the whole collection.
    if (TFxNFeDANFeClass *d = danfe())
        d->ImprimirDANFE();
}

void TNotasFiscais::ImprimirCancelado() {
    if (TFxNFeDANFeClass *d = danfe())
        d->ImprimirDANFECancelado();
}

void TNotasFiscais::ImprimirResumido() {
    if (TFxNFeDANFeClass *d = danfe())
        d->ImprimirDANFEResumido();
}

void TNotasFiscais::ImprimirPDF() {
    if (TFxNFeDANFeClass *d = danfe())
        d->ImprimirDANFEPDF();
}

void TNotasFiscais::ImprimirPDF(QIODevice &stream) {
    if (TFxNFeDANFeClass *d = danfe())
        d->ImprimirDANFEPDF(stream);
}

void TNotasFiscais::ImprimirResumidoPDF() {
    if (TFxNFeDANFeClass *d = danfe())
        d->ImprimirDANFEResumidoPDF();
}

void TNotasFiscais::ImprimirResumidoPDF(QIODevice &stream) {
    if (TFxNFeDANFeClass *d = danfe())
        d->ImprimirDANFEResumidoPDF(stream);
}
