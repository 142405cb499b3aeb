#pragma once
// The engine's configuration tree (TFxNFe::Configuracoes): Geral, WebServices, Certificados,
// Arquivos, RespTec, each with the defaults of a new engine. Owned by the engine; the groups that
// reach into the security object hold a reference to the engine's SSL, which outlives them.
#include "TArquivosConfNFe.h"
#include "TCertificadosConf.h"
#include "TGeralConfNFe.h"
#include "TRespTecConf.h"
#include "TWebServicesConfNFe.h"

class TDFeSSL;

class TConfiguracoesNFe {
public:
    explicit TConfiguracoesNFe(TDFeSSL &ssl);
    TConfiguracoesNFe(const TConfiguracoesNFe &) = delete;
    TConfiguracoesNFe &operator=(const TConfiguracoesNFe &) = delete;

    TGeralConfNFe Geral;
    TWebServicesConfNFe WebServices;
    TCertificadosConf Certificados;
    TArquivosConfNFe Arquivos;
    TRespTecConf RespTec;
};
