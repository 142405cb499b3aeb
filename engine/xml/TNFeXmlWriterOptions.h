#pragma once
// Options of the NF-e writer; the engine copies the configured ones into it before every
// generation.
#include "TFxXmlWriterOptions.h"
#include "TTimeZoneConf.h"

// When the Signature element is written.
enum TFxTagAssinatura : quint8 { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };

// When a tag that some authorities reject when missing (rejections 938 and 906) is forced.
enum TForcarGeracaoTag : quint8 { fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre };

class TNFeXmlWriterOptions : public TFxXmlWriterOptions {
public:
    TNFeXmlWriterOptions() { QuebraLinha = QStringLiteral("|"); }

    bool AjustarTagNro = false;
    bool GerarTagIPIparaNaoTributado = true;
    bool NormatizarMunicipios = false;
    QString PathArquivoMunicipios;
    TFxTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = fgtNunca;
    // The engine-wide time-zone setting, copied from the web-service configuration before each
    // generation.
    TTimeZoneConf TimeZoneConf;
};
