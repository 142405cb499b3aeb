#pragma once
// The event batch (envEvento) the engine owns: up to 20 events, each signed alone. GerarXML writes
// the unsigned text (XmlEnvio); MontarMensagem signs each event and validates the message against
// the batch schema and the detail schema of the type. Raises EFxDFeException with the operator's
// texts for signing and schema failures; writing alone never raises.
#include "TInfEventoCollectionItem.h"
#include "TNFeXmlWriterOptions.h"
#include "TTimeZoneConf.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>

class TDFeSSL;

class TEventoNFe {
public:
    static constexpr int MaximoEventos = 20;

    qint64 idLote = 0;
    QString Versao = QStringLiteral("1.00");
    QList<TInfEventoCollectionItem> Evento;
    QByteArray XmlEnvio;
    TNFeXmlWriterOptions Opcoes;
    TTimeZoneConf TimeZoneConf;
    // The signed events of the last MontarMensagem, in order, without declaration.
    QList<QByteArray> EventosAssinados;
    // Alerts of the last GerarXML.
    QStringList Alertas;

    TInfEventoCollectionItem &New();

    // Replaces the items by the one event of a stored text (a processed event, a single event or
    // a batch), with the authority's registration when the text carries its retEvento. False,
    // leaving no item, when the text holds no NF-e event. Never raises.
    bool LerXML(const QByteArray &texto);

    // Writes XmlEnvio from the items (ids copied back into them) and returns it.
    QByteArray GerarXML();

    // Signs each event of XmlEnvio (document element evento, signed element infEvento) and joins
    // the batch; then validates the message (schema of the batch) and each event's detail (schema
    // of its own type). arquivoSchema gives the path of a schema name ("envEvento",
    // "e110111") in version Versao, or empty.
    QByteArray MontarMensagem(TDFeSSL &ssl,
                              const std::function<QString(const QString &nome)> &arquivoSchema);
};
