#pragma once
// Writes an event batch (envEvento, layout 1.00) with the field primitive. Bad values become
// alerts in ListaDeAlertas, never exceptions: the schema checks reject what the alerts describe.
#include "TFxXmlWriter.h"
#include "TTimeZoneConf.h"

class TEventoNFe;
class TInfEventoCollectionItem;

class TEventoNFeWriter : public TFxXmlWriter {
public:
    TEventoNFeWriter(const TFxXmlWriterOptions &opcoes, const TTimeZoneConf &fuso);
    // The serialised batch without declaration and without line breaks; the items receive their
    // computed id.
    QByteArray Gerar(TEventoNFe &lote);

    // "ID" + type + key digits + nSeqEvento with at least two digits.
    static QString GerarId(const QString &tpEvento, const QString &chave, int nSeqEvento);

private:
    TFxXmlNode gerarEvento(TInfEventoCollectionItem &item, const QString &versao);
    TFxXmlNode gerarDetalhe(const TInfEventoCollectionItem &item, const QString &versao);
    const TTimeZoneConf &m_fuso;
};
