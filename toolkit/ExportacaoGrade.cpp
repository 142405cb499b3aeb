/*
 * Exports a dataset's rows through two entry points, one for separated text and one for a
 * workbook. Both get the dataset from dataSetDe, write the labels, then walk the rows with First,
 * Next and Eof, which moves the dataset's own cursor. The text path passes each value through
 * RetornaValor and then celulaTexto; the workbook path writes typed cells and uses RetornaValor
 * only for values left without one. QSaveFile handles the temporary file for text, while the
 * workbook library needs a path, so that side manages its own and depends on its locals being
 * destroyed in reverse order.
 */
#include "ExportacaoGrade.h"

#include "DateTimeText.h"
#include "EmptyMarkers.h"
#include "EventosCampo.h"
#include "Exception.h"
#include "FloatText.h"
#include "TDataSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <clocale>
#include <memory>
#include <string>
#include <xlsxwriter.h>

namespace {
// Posting here makes a pending edit or insert part of the export. Both writers call this first, so
// an exception from it comes before any file is created.
TDataSet &dataSetDe(TDataSource *Ds) {
    if (!Ds || !Ds->DataSet())
        throw Exception(QStringLiteral("Nenhum conjunto de dados para exportar."));
    TDataSet &ds = *Ds->DataSet();
    if (ds.State() == dsEdit || ds.State() == dsInsert)
        ds.Post();
    return ds;
}

// A value as a spreadsheet reads it back: quoted when it holds the separator, a quote or a line
// break; a text that a spreadsheet would take for a formula starts with an apostrophe.
QString celulaTexto(QString valor, bool texto) {
    // The apostrophe goes in before the quoting below, so it ends up inside the quotes: the text
    // =A;B becomes "'=A;B". Numbers and dates come with texto false, so -5.00 keeps its plain
    // minus sign.
    static const QString formula = QStringLiteral("=+-@");
    if (texto && !valor.isEmpty() && formula.contains(valor.front()))
        valor.prepend(QLatin1Char('\''));
    if (valor.contains(QLatin1Char(';')) || valor.contains(QLatin1Char('"')) ||
        valor.contains(QLatin1Char('\n')) || valor.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer pair is added; in the other order the
        // enclosing quotes would be doubled too.
        valor.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        valor = QLatin1Char('"') + valor + QLatin1Char('"');
    }
    return valor;
}

// The workbook library prints numbers with the C library's current decimal mark; under a locale
// with a decimal comma it would write cells no spreadsheet reads. Everything runs on the
// user-interface thread, so switching the process's numeric locale for the write is safe.
class LocaleNumericoC {
public:
    LocaleNumericoC() {
        // The name is copied because a later setlocale call may overwrite the buffer returned
        // here.
        if (const char *atual = std::setlocale(LC_NUMERIC, nullptr))
            m_anterior = atual;
        std::setlocale(LC_NUMERIC, "C");
    }
    ~LocaleNumericoC() { std::setlocale(LC_NUMERIC, m_anterior.c_str()); }
    LocaleNumericoC(const LocaleNumericoC &) = delete;
    LocaleNumericoC &operator=(const LocaleNumericoC &) = delete;

private:
    std::string m_anterior = "C";
};

// Closing is also how the library frees a workbook, so this serves the exits by exception. The
// file such a close writes is then removed by Descarte.
struct FechaWorkbook {
    void operator()(lxw_workbook *wb) const {
        if (wb)
            workbook_close(wb);
    }
};
using WorkbookPtr = std::unique_ptr<lxw_workbook, FechaWorkbook>;

// Parts not asked for stay zero, so a time alone carries no date. Milliseconds become a fraction
// of the seconds: 5 s and 250 ms give 5.25.
lxw_datetime paraLxw(const QDateTime &dt, bool data, bool hora) {
    lxw_datetime r{};
    if (data) {
        r.year = dt.date().year();
        r.month = dt.date().month();
        r.day = dt.date().day();
    }
    if (hora) {
        r.hour = dt.time().hour();
        r.min = dt.time().minute();
        r.sec = dt.time().second() + dt.time().msec() / 1000.0;
    }
    return r;
}

// A QDateTime needs a date to be valid, so a bare time gets 30 December 1899, a filler that
// neither the time text nor the time cell shows.
QDateTime comoDataHora(const QVariant &v) {
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    return v.toDateTime();
}

// A temporary name beside the target, so that the rename stays on one file system.
QString nomeTemporario(const QString &Arquivo) {
    QTemporaryFile tmp(QFileInfo(Arquivo).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    // Otherwise the destructor would delete the file on return and give up the name. The empty
    // file stays as a reservation that the caller must rename or remove.
    tmp.setAutoRemove(false);
    if (!tmp.open())
        throw Exception(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                            .arg(Arquivo, tmp.errorString()));
    return tmp.fileName();
}
} // namespace

// Null is checked within each type, so the conversions run only on fields that hold a value. 7
// March 2024 gives 03/07/2024, month first, although the workbook's date cells show the day first.
QString RetornaValor(const TField &Campo) {
    const TFieldType t = Campo.DataType();
    const bool nulo = Campo.IsNull();
    if (IsTextFieldType(t))
        return nulo ? QString() : Campo.AsString();
    switch (t) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftBoolean:
    case ftBytes:
    case ftAutoInc:
    case ftLargeint:
        return nulo ? QStringLiteral("0") : Campo.AsString();
    case ftFloat:
    case ftCurrency:
        return nulo ? QStringLiteral("0.00")
                    : FloatText::FormatFloat(QStringLiteral("#0.00"), Campo.AsFloat());
    case ftDate:
        return nulo ? EmptyMarkers::DateText
                    : DateTimeText::FormatDateTime(QStringLiteral("MM/dd/yyyy"),
                                                   comoDataHora(Campo.Value()));
    case ftTime:
        return nulo ? EmptyMarkers::TimeText
                    : DateTimeText::FormatDateTime(QStringLiteral("hh:mm:ss"),
                                                   comoDataHora(Campo.Value()));
    case ftDateTime:
        return nulo ? EmptyMarkers::DateTimeText
                    : DateTimeText::FormatDateTime(QStringLiteral("MM/dd/yyyy hh:mm:ss"),
                                                   comoDataHora(Campo.Value()));
    default:
        return {};
    }
}

void EscreverExportacaoTexto(TDataSource *Ds, const QString &Arquivo) {
    TDataSet &ds = dataSetDe(Ds);
    // QSaveFile drops its temporary file unless commit is reached, so an exception thrown below
    // leaves the target untouched.
    QSaveFile arquivo(Arquivo);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                            .arg(Arquivo, arquivo.errorString()));
    auto linha = [&](const QString &texto) {
        const QByteArray bytes = (texto + QStringLiteral("\r\n")).toUtf8();
        // The comparison is in UTF-8 bytes, not characters; write gives -1 on an error, which
        // fails the same test.
        if (arquivo.write(bytes) != bytes.size())
            throw Exception(QStringLiteral("Erro ao gravar o arquivo %1: %2")
                                .arg(Arquivo, arquivo.errorString()));
    };
    QString cabecalho;
    for (int i = 0; i < ds.FieldCount(); ++i)
        cabecalho += celulaTexto(ds.Fields(i)->DisplayLabel(), true) + QLatin1Char(';');
    linha(cabecalho);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QString texto;
        for (int i = 0; i < ds.FieldCount(); ++i) {
            const TField &f = *ds.Fields(i);
            texto += celulaTexto(RetornaValor(f), IsTextFieldType(f.DataType())) + QLatin1Char(';');
        }
        linha(texto);
    }
    // Buffered data is flushed here at the latest, so a full disk may show only in this result.
    if (!arquivo.commit())
        throw Exception(
            QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(Arquivo, arquivo.errorString()));
}

void EscreverExportacaoXlsx(TDataSource *Ds, const QString &Arquivo) {
    TDataSet &ds = dataSetDe(Ds);
    const QString temporario = nomeTemporario(Arquivo);
    // The temporary file goes on every way out but the rename.
    struct Descarte {
        QString nome;
        // Runs after the workbook and the locale guard are gone, as they are declared later, so
        // the workbook is closed before its file is removed.
        ~Descarte() {
            if (!nome.isEmpty())
                QFile::remove(nome);
        }
    } descarte{temporario};
    const QByteArray caminho = QFile::encodeName(temporario);
    // Must be declared before wb: the library formats numbers while closing, including the close
    // made by the deleter.
    const LocaleNumericoC numerosComPonto;
    WorkbookPtr wb(workbook_new(caminho.constData()));
    if (!wb) {
        throw Exception(QStringLiteral("Não foi possível criar o arquivo %1.").arg(Arquivo));
    }
    // The sheet and the formats belong to the workbook and are freed with it, so these pointers
    // end with the close.
    lxw_worksheet *ws = workbook_add_worksheet(wb.get(), "Teste");
    lxw_format *fmtData = workbook_add_format(wb.get());
    format_set_num_format(fmtData, "dd/mm/yyyy");
    lxw_format *fmtHora = workbook_add_format(wb.get());
    format_set_num_format(fmtHora, "hh:mm:ss");
    lxw_format *fmtDataHora = workbook_add_format(wb.get());
    format_set_num_format(fmtDataHora, "dd/mm/yyyy hh:mm:ss");

    lxw_error erro = LXW_NO_ERROR;
    // Keeps the first error while the loop goes on, so the message gives the original cause. One
    // refused cell, such as a text over the library's length limit, therefore fails the whole
    // export.
    auto anotar = [&erro](lxw_error e) {
        if (erro == LXW_NO_ERROR)
            erro = e;
    };
    for (int i = 0; i < ds.FieldCount(); ++i)
        anotar(worksheet_write_string(ws, 0, lxw_col_t(i),
                                      ds.Fields(i)->DisplayLabel().toUtf8().constData(), nullptr));
    lxw_row_t linha = 1;
    for (ds.First(); !ds.Eof(); ds.Next(), ++linha) {
        for (int i = 0; i < ds.FieldCount(); ++i) {
            const TField &f = *ds.Fields(i);
            const lxw_col_t col = lxw_col_t(i);
            // The cell stays empty instead of taking a null marker of RetornaValor, and the
            // branches below can count on a value.
            if (f.IsNull())
                continue;
            const TFieldType t = f.DataType();
            const QDateTime dt = t == ftDate || t == ftTime || t == ftDateTime
                                     ? comoDataHora(f.Value())
                                     : QDateTime();
            // The workbook's calendar starts in 1900; older dates go as their text.
            const bool dataValida = dt.isValid() && (t == ftTime || dt.date().year() >= 1900);
            // ftBytes is held out of the number cells and reaches the text branch. The year test
            // above exempts ftTime because comoDataHora dates times in 1899.
            if (IsNumberFieldType(t) && t != ftBytes) {
                anotar(worksheet_write_number(ws, linha, col, f.AsFloat(), nullptr));
            } else if (t == ftBoolean) {
                anotar(worksheet_write_boolean(ws, linha, col, f.AsBoolean(), nullptr));
            } else if (dataValida) {
                lxw_datetime v = paraLxw(dt, t != ftTime, t != ftDate);
                lxw_format *fmt = t == ftDate ? fmtData : (t == ftTime ? fmtHora : fmtDataHora);
                anotar(worksheet_write_datetime(ws, linha, col, &v, fmt));
            } else {
                // Text needs no apostrophe here, since a string cell is not evaluated. A date of
                // 31 December 1899 also arrives here and is stored as 12/31/1899.
                const QString texto = IsTextFieldType(t) ? f.AsString() : RetornaValor(f);
                anotar(worksheet_write_string(ws, linha, col, texto.toUtf8().constData(), nullptr));
            }
        }
    }
    // The release keeps the deleter from closing the workbook again. The library assembles the
    // file during this call, so disk errors surface here.
    const lxw_error fechamento = workbook_close(wb.release());
    anotar(fechamento);
    if (erro != LXW_NO_ERROR) {
        throw Exception(QStringLiteral("Erro ao gravar o arquivo %1: %2")
                            .arg(Arquivo, QString::fromUtf8(lxw_strerror(erro))));
    }
    QFile::remove(Arquivo);
    if (!QFile::rename(temporario, Arquivo))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(Arquivo));
    // The temporary name no longer exists after the rename, so Descarte is left with nothing to
    // remove.
    descarte.nome.clear();
}
