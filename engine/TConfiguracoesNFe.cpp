/*
 * Builds the configuration groups around one shared security object; Arquivos also receives this
 * object, to reach its sibling groups.
 */
#include "TConfiguracoesNFe.h"

TConfiguracoesNFe::TConfiguracoesNFe(TDFeSSL &ssl)
    : Geral(ssl), WebServices(ssl), Certificados(ssl), Arquivos(*this, ssl) {}
