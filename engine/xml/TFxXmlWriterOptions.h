#pragma once
// Options every document writer shares: the alert template and how field values are rendered.
#include <QString>

class TFxXmlWriterOptions {
public:
    virtual ~TFxXmlWriterOptions() = default;

    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false; // kept for the configuration; document texts are never indented
    bool SuprimirDecimais = false;
    bool SomenteValidar = false;
    QChar DecimalChar = u'.';
    QString QuebraLinha = QStringLiteral(";");
};
