// Every SEFAZ answer reader on outside text: the first byte picks the service, the rest is the
// answer. Mode 0 runs the SOAP envelope check that stands before every reader; the others hand
// the text to a reader as if the envelope check had passed it, with one document loaded, so that
// the protocol matching runs too.
#include "Entrada.h"
#include "RespostaSoap.h"
#include "TFxNFe.h"
#include "TNFeAutorizacao.h"
#include "TNFeConsulta.h"
#include "TNFeEnvEvento.h"
#include "TNFeInutilizacao.h"
#include "TNFeRetAutorizacao.h"
#include "TNFeStatusServico.h"
#include "TNotasFiscais.h"
#include "TWebServices.h"

#include <QFile>

namespace {
template <typename T> struct Leitor : T {
    using T::T;
    void ler(const QByteArray &resposta) {
        this->RetWS = resposta;
        this->TratarResposta();
    }
};

TFxNFe &engine() {
    static TFxNFe *fx = [] {
        auto *novo = new TFxNFe;
        QFile nfe(QStringLiteral(TREVIX_FUZZ_NFE));
        if (nfe.open(QIODevice::ReadOnly))
            Entrada::Recusavel(
                [&] { novo->NotasFiscais.LoadFromString(QString::fromUtf8(nfe.readAll())); });
        return novo;
    }();
    return *fx;
}

template <typename T> void ler(const QByteArray &resposta) {
    Leitor<T> leitor(*engine().WebServices);
    Entrada::Recusavel([&] { leitor.ler(resposta); });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    if (tamanho < 1)
        return 0;
    const QByteArray resposta = Entrada::Bytes(dados + 1, tamanho - 1);
    switch (dados[0] % 7) {
    case 0:
        Entrada::Recusavel([&] {
            RespostaSoap::ExtrairVerificado(
                resposta,
                QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4"),
                {QStringLiteral("nfeResultMsg")}, QStringLiteral("retConsStatServ"));
        });
        break;
    case 1:
        ler<TNFeStatusServico>(resposta);
        break;
    case 2:
        ler<TNFeAutorizacao>(resposta);
        break;
    case 3:
        ler<TNFeRetAutorizacao>(resposta);
        break;
    case 4:
        ler<TNFeConsulta>(resposta);
        break;
    case 5:
        ler<TNFeEnvEvento>(resposta);
        break;
    default:
        ler<TNFeInutilizacao>(resposta);
        break;
    }
    return 0;
}
