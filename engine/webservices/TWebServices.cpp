/*
 * Builds the service clients around one engine and runs the operations that need more than a
 * single call: sending a batch and then polling its result, and voiding numbers after local
 * checks. Results stay in the client objects, where callers read them afterwards, and failures go
 * to the owner's GerarException.
 */
#include "TWebServices.h"

#include "FxValidador.h"
#include "NotaFiscal.h"
#include "ProtocoloDocumento.h"
#include "ServicosDoDono.h"
#include "TConfiguracoesNFe.h"
#include "TNFe.h"

// m_owner is declared after the clients and so is bound after they are built. A client's
// constructor may keep the reference to this object but must not call Dono or Servicos.
TWebServices::TWebServices(ServicosDoDono &owner)
    : StatusServico(*this), Enviar(*this), Retorno(*this), Consulta(*this), Inutilizacao(*this),
      EnvEvento(*this), m_owner(owner) {}

TWebServices::~TWebServices() = default;

const TServicosIni &TWebServices::Servicos() {
    // A null pointer means not loaded yet; a table that loaded empty is kept and not read again.
    if (!m_servicos) {
        const TConfiguracoesNFe &conf = m_owner.ConfiguracoesNFe();
        m_servicos = std::make_unique<TServicosIni>(
            TServicosIni::Carregar(conf.Arquivos.IniServicos(), conf.WebServices.ResourceName));
    }
    return *m_servicos;
}

bool TWebServices::Envia(qint64 lote, bool sincrono, bool zipado) {
    // The protocols of the previous send no longer describe the documents that go now.
    QList<TProtocoloNFe> anteriores = Retorno.ProtNFe;
    // Protocols may have come from either client, and both lists are gathered before the Clear
    // calls.
    anteriores << Enviar.ProtNFe;
    for (const TProtocoloNFe &protocolo : std::as_const(anteriores))
        if (NotaFiscal *nota = ProtocoloDocumento::Localizar(m_owner.Documentos(), protocolo.chNFe))
            nota->NFe.procNFe = TProcNFe();
    Enviar.Clear();
    Retorno.Clear();

    Enviar.Lote = lote;
    Enviar.Sincrono = sincrono;
    Enviar.Zipado = zipado;
    if (!Enviar.Executar()) {
        m_owner.GerarException(Enviar.Msg);
        return false;
    }
    // A synchronous send normally ends here. If it was answered with a receipt and status 103, the
    // result is still to come and is polled as for an asynchronous one.
    if (Enviar.Sincrono && (Enviar.Recibo.isEmpty() || Enviar.cStat != 103))
        return true;

    Retorno.Recibo = Enviar.Recibo;
    if (!Retorno.Executar()) {
        m_owner.GerarException(Retorno.Msg);
        return false;
    }
    return true;
}

void TWebServices::Inutiliza(const QString &CNPJ, const QString &Justificativa, int Ano, int Modelo,
                             int Serie, int NumeroInicial, int NumeroFinal) {
    const QString documento = FxValidador::ApenasNumeros(CNPJ);
    // Eleven digits are checked as a CPF and any other length as a CNPJ; an empty message from the
    // validator means valid.
    const bool valido = documento.size() == 11 ? FxValidador::ValidarCPF(documento).isEmpty()
                                               : FxValidador::ValidarCNPJ(documento).isEmpty();
    if (documento.isEmpty() || !valido) {
        m_owner.GerarException(QStringLiteral("CNPJ: ") + documento +
                               QStringLiteral(", inválido."));
        return;
    }
    const QString justificativa = Justificativa.trimmed();
    if (justificativa.isEmpty()) {
        m_owner.GerarException(QStringLiteral("Informar uma Justificativa para Inutilização de "
                                              "numeração da Nota Fiscal Eletronica"));
        return;
    }
    if (justificativa.size() < 15) {
        m_owner.GerarException(QStringLiteral("A Justificativa para Inutilização de numeração da "
                                              "Nota Fiscal Eletronica deve ter no minimo 15 "
                                              "caracteres"));
        return;
    }

    // Set only once all checks have passed, so a refused call leaves the fields of the previous
    // voiding in place.
    Inutilizacao.CNPJ = documento;
    Inutilizacao.Justificativa = justificativa;
    Inutilizacao.Ano = Ano;
    Inutilizacao.Modelo = Modelo;
    Inutilizacao.Serie = Serie;
    Inutilizacao.NumeroInicial = NumeroInicial;
    Inutilizacao.NumeroFinal = NumeroFinal;
    if (!Inutilizacao.Executar())
        m_owner.GerarException(Inutilizacao.Msg);
}
