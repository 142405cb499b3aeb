#include "TWebServices.h"

#include "ProtocoloDocumento.h"
#include "TFxNFe.h"

TWebServices::TWebServices(TFxNFe &owner)
    : StatusServico(*this), Enviar(*this), Retorno(*this), Consulta(*this), m_owner(owner) {}

TWebServices::~TWebServices() = default;

const TServicosIni &TWebServices::Servicos() {
    if (!m_servicos) {
        const TConfiguracoesNFe &conf = m_owner.Configuracoes;
        m_servicos = std::make_unique<TServicosIni>(
            TServicosIni::Carregar(conf.Arquivos.IniServicos(), conf.WebServices.ResourceName));
    }
    return *m_servicos;
}

bool TWebServices::Envia(qint64 lote, bool sincrono, bool zipado) {
    // The protocols of the previous send no longer describe the documents that go now.
    QList<TProtocoloNFe> anteriores = Retorno.ProtNFe;
    anteriores << Enviar.ProtNFe;
    for (const TProtocoloNFe &protocolo : std::as_const(anteriores))
        if (NotaFiscal *nota = ProtocoloDocumento::Localizar(m_owner.NotasFiscais, protocolo.chNFe))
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
    if (Enviar.Sincrono && (Enviar.Recibo.isEmpty() || Enviar.cStat != 103))
        return true;

    Retorno.Recibo = Enviar.Recibo;
    if (!Retorno.Executar()) {
        m_owner.GerarException(Retorno.Msg);
        return false;
    }
    return true;
}
