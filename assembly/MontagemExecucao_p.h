#pragma once
// The working state of one CarregarNFe run, shared by the block files of TMontagemNFe: the four
// queries created for the run (released with it), the item-code setting and the document being
// filled. Private to the assembly.
#include "TFDQuery.h"
#include "TMontagemNFe.h"

#include <QString>
#include <memory>

class NotaFiscal;

struct TMontagemNFe::Execucao {
    QString certnfecodref;
    // The sales order's number as the items carry it (xPed), cut to the layout's size.
    QString xPed;
    std::unique_ptr<TFDQuery> cabecalho;
    std::unique_ptr<TFDQuery> itens;
    std::unique_ptr<TFDQuery> receber;
    std::unique_ptr<TFDQuery> pagamentos;
    NotaFiscal *nota = nullptr;
    TNFe *nfe = nullptr;
};

namespace Montagem {
// Field readers by name: null numbers read 0, null texts empty.
QString texto(const TFDQuery &q, const char *campo);
double numero(const TFDQuery &q, const char *campo);
int inteiro(const TFDQuery &q, const char *campo);
double dataHora(const TFDQuery &q, const char *campo);
// StrToInt of a text: raises EConvertError for an empty or non-numeric text.
int textoParaInteiro(const QString &texto);
} // namespace Montagem
