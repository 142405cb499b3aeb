#pragma once
// Writing the rows of a dataset to a semicolon-separated text file or to an .xlsx workbook: a
// header line of display labels, then every row from the first. A dataset being edited is posted
// first; it is left after its last row. Files are written under a temporary name and renamed, so
// a failure leaves any earlier file as it was. Failures raise Exception naming the file.
#include <QString>

class TDataSource;
class TField;

// The cell text of a field in the current row: integers and booleans as their text, floats
// "#0.00" with the system's decimal mark, dates month first ("MM/dd/yyyy"), times "hh:mm:ss",
// date-times "MM/dd/yyyy hh:mm:ss"; nulls "" (text), "0", "0.00", "01/01/1500", "00:00:00",
// "01/01/1500 00:00"; other types "".
QString RetornaValor(const TField &Campo);

// The text file: every value followed by ";", lines ending CR LF, UTF-8. A value holding ";", a
// quote or a line break is enclosed in double quotes (inner quotes doubled), and a text starting
// with "=", "+", "-" or "@" gets a leading apostrophe, so that a spreadsheet reads the file as
// data.
void EscreverExportacaoTexto(TDataSource *Ds, const QString &Arquivo);
// The workbook: one sheet "Teste"; numbers as number cells, dates, times and date-times as date
// cells, booleans as boolean cells, nulls as empty cells, everything else as text cells (never a
// formula).
void EscreverExportacaoXlsx(TDataSource *Ds, const QString &Arquivo);
