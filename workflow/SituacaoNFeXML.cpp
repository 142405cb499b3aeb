/*
 * Reads the authority's answer with plain string searches, without an XML parser. Analisar first
 * looks for the cancellation event type: when it is present, the fields come from the retEvento
 * block that carries it, otherwise from the first matching tags of the whole text. Pieces that
 * cannot be found or converted end up as -1, an empty text or 0, so callers get a result in either
 * case.
 */
#include "SituacaoNFeXML.h"

#include <QDateTime>
#include <QFile>

namespace SituacaoNFeXML {
namespace {
const QString kCancelamento = QStringLiteral("<tpEvento>110111</tpEvento>");

// "100" gives 100; an empty or non-numeric text gives -1, the same value cStat starts with.
int numero(const QString &texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : -1;
}

TDateTime dataHora(const QString &texto) {
    // Rebuilding the value from its date and time parts drops the offset: a text ending in
    // T14:30:00-03:00 stays 14:30. Unreadable text gives 0.
    const QDateTime dt = QDateTime::fromString(texto.trimmed(), Qt::ISODate);
    // The instant as the authority wrote it: its own wall-clock time, whatever this machine's zone.
    return dt.isValid() ? DateTimeUtil::fromQDateTime(QDateTime(dt.date(), dt.time())) : 0.0;
}

// The retEvento block that carries the cancellation event; a file with the event type outside any
// block (a hand-made or truncated one) falls back to the first block, as a plain reading would.
QString blocoDoCancelamento(const QString &texto) {
    int de = 0;
    while (true) {
        // The opening is searched without its ">", so a block whose tag has attributes is found
        // too.
        const QString bloco = ExtrairBloco(texto.mid(de), QStringLiteral("<retEvento"),
                                           QStringLiteral("</retEvento>"));
        if (bloco.isEmpty())
            break;
        if (bloco.contains(kCancelamento))
            return bloco;
        // The block was cut from the text after de, so its place is looked up again in the whole
        // text. A block of 300 characters at 200 moves the next search to 500, which guarantees
        // that the loop ends.
        de = int(texto.indexOf(bloco, de)) + int(bloco.size());
    }
    return ExtrairBloco(texto, QStringLiteral("<retEvento"), QStringLiteral("</retEvento>"));
}
} // namespace

QString ExtrairEntreTags(const QString &texto, const QString &tag) {
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype i = texto.indexOf(abre);
    if (i < 0)
        return {};
    const qsizetype inicio = i + abre.size();
    const qsizetype f = texto.indexOf(fecha, inicio);
    return f < 0 ? QString() : texto.mid(inicio, f - inicio);
}

QString ExtrairBloco(const QString &texto, const QString &inicio, const QString &fim) {
    const qsizetype i = texto.indexOf(inicio);
    if (i < 0)
        return {};
    const qsizetype f = texto.indexOf(fim, i);
    if (f < 0)
        return {};
    return texto.mid(i, f + fim.size() - i);
}

SituacaoNFe Analisar(const QString &texto) {
    SituacaoNFe s;
    if (texto.contains(kCancelamento)) {
        s.Cancelado = true;
        const QString bloco = blocoDoCancelamento(texto);
        s.cStat = numero(ExtrairEntreTags(bloco, QStringLiteral("cStat")));
        s.xMotivo = ExtrairEntreTags(bloco, QStringLiteral("xMotivo"));
        s.chNFe = ExtrairEntreTags(bloco, QStringLiteral("chNFe"));
        // An event has its own registration time, dhRegEvento, which fills the field that
        // otherwise holds the receipt time of the document.
        s.dhRecbto = dataHora(ExtrairEntreTags(bloco, QStringLiteral("dhRegEvento")));
    } else {
        s.cStat = numero(ExtrairEntreTags(texto, QStringLiteral("cStat")));
        s.xMotivo = ExtrairEntreTags(texto, QStringLiteral("xMotivo"));
        s.chNFe = ExtrairEntreTags(texto, QStringLiteral("chNFe"));
        s.dhRecbto = dataHora(ExtrairEntreTags(texto, QStringLiteral("dhRecbto")));
    }
    return s;
}

SituacaoNFe AnalisarArquivo(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return Analisar(QString::fromUtf8(f.readAll()));
}
} // namespace SituacaoNFeXML
