#pragma once
// The engine's web-service clients (TFxNFe::WebServices), one per SEFAZ service, and the
// authorisation flow that chains two of them (Envia). Created by the engine as TWebServices(engine)
// and destroyed before it; owns its clients and the service-address table, which is read on first
// use from Arquivos.IniServicos (when that file exists) or the embedded resource, and kept until
// the engine goes (a later change of IniServicos has no effect).
//
// Further clients (voiding, events) derive from TNFeWebService like the ones here: construct them
// with this object, describe the service in a TDescricaoServico and override GerarDadosMsg,
// TratarResposta, PrefixoArquivo and, when the authority is not the configured state, DefinirLocal.
// Failures raise EFxDFeException/EFxNFeException (EFxDFeTimeOut for a time-out).
#include "TNFeAutorizacao.h"
#include "TNFeConsulta.h"
#include "TNFeEnvEvento.h"
#include "TNFeInutilizacao.h"
#include "TNFeRetAutorizacao.h"
#include "TNFeStatusServico.h"
#include "TServicosIni.h"

#include <QtGlobal>
#include <memory>

class ServicosDoDono;

class TWebServices {
public:
    explicit TWebServices(ServicosDoDono &owner);
    ~TWebServices();
    TWebServices(const TWebServices &) = delete;
    TWebServices &operator=(const TWebServices &) = delete;

    ServicosDoDono &Dono() const { return m_owner; }
    // The address table, loaded on first use.
    const TServicosIni &Servicos();

    TNFeStatusServico StatusServico;
    TNFeAutorizacao Enviar;
    TNFeRetAutorizacao Retorno;
    TNFeConsulta Consulta;
    TNFeInutilizacao Inutilizacao;
    TNFeEnvEvento EnvEvento;

    // Sends the loaded documents as batch lote and, unless the authority answered at once, polls
    // the result; the protocols are attached to their documents. Raises the failing client's Msg
    // when the batch is refused or its result is not a success.
    bool Envia(qint64 lote, bool sincrono = false, bool zipado = false);

    // Voids the numbers NumeroInicial to NumeroFinal of a series (Inutilizacao). The document and
    // the justification (at least 15 characters once trimmed) are checked before any exchange.
    // Returns only when the authority answers 102; any other answer (563 included) raises its
    // xMotivo after Inutilizacao's fields, and for 563 the processed voiding file, were set.
    void Inutiliza(const QString &CNPJ, const QString &Justificativa, int Ano, int Modelo,
                   int Serie, int NumeroInicial, int NumeroFinal);

private:
    ServicosDoDono &m_owner;
    std::unique_ptr<TServicosIni> m_servicos;
};
