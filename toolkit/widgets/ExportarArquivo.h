#pragma once
// The grid exports of unit Eventos with their completion message: ExportarPTexto writes the
// semicolon text file, ExportarPExcel the .xlsx workbook (ExportacaoGrade), and both then say
// "Exportação Concluída!" with the file's name. Failures raise Exception before any message.
#include <QString>

class TDataSource;

void ExportarPTexto(TDataSource *Ds, const QString &Arquivo);
void ExportarPExcel(TDataSource *Ds, const QString &Arquivo);
