/*
 * Turns codes of the document into the short texts printed on the page. The three functions are
 * plain lookups without shared state; they differ in what an unlisted code gives, which is a
 * fallback text for payments and an empty string for freight and states.
 */
#include "DANFeDescricoes.h"

#include "TPag.h"

// Listed means of payment return their fixed text and ignore xPag, even when it is filled in.
QString DANFeDescricoes::Pagamento(const TpagCollectionItem &pagamento) {
    switch (pagamento.tPag) {
    case fpDinheiro:
        return QStringLiteral("Dinheiro");
    case fpCheque:
        return QStringLiteral("Cheque");
    case fpCartaoCredito:
        return QStringLiteral("Cartão de Crédito");
    case fpCartaoDebito:
        return QStringLiteral("Cartão de Débito");
    case fpCreditoLoja:
        return QStringLiteral("Crédito Loja");
    case fpValeAlimentacao:
        return QStringLiteral("Vale Alimentação");
    case fpValeRefeicao:
        return QStringLiteral("Vale Refeição");
    case fpValePresente:
        return QStringLiteral("Vale Presente");
    case fpValeCombustivel:
        return QStringLiteral("Vale Combustível");
    case fpDuplicataMercantil:
        return QStringLiteral("Duplicata Mercantil");
    case fpBoletoBancario:
        return QStringLiteral("Boleto Bancário");
    case fpDepositoBancario:
        return QStringLiteral("Depósito Bancário");
    case fpPagamentoInstantaneo:
        return QStringLiteral("Pagamento Instantâneo (PIX)");
    case fpTransfBancario:
        return QStringLiteral("Transferência Bancária");
    case fpProgramaFidelidade:
        return QStringLiteral("Programa de Fidelidade");
    case fpSemPagamento:
        return QStringLiteral("Sem Pagamento");
    case fpRegimeEspecial:
        return QStringLiteral("Regime Especial");
    case fpPagamentoInstantaneoEstatico:
        return QStringLiteral("PIX Estático");
    case fpCreditoEmLojaPorDevolucao:
        return QStringLiteral("Crédito em Loja por Devolução");
    case fpFalhaHardware:
        return QStringLiteral("Falha de Hardware");
    case fpPagamentoPosterior:
        return QStringLiteral("Pagamento Posterior");
    case fpPagInstantaneoPIXAutomatico:
        return QStringLiteral("PIX Automático");
    case fpTEFBookTransfer:
        return QStringLiteral("Transferência entre Contas (Book Transfer)");
    // Leaves the switch for the free description below. There is no default label, so a value
    // outside the list takes the same path.
    case fpOutro:
        break;
    }
    // The trimmed description is used when it has text: "  Permuta " prints as "Permuta", and one
    // made of blanks prints as "Outros".
    return pagamento.xPag.trimmed().isEmpty() ? QStringLiteral("Outros") : pagamento.xPag.trimmed();
}

// The texts carry the code digit as well as the meaning, in short forms; the carrier block prints
// them in its freight box, only 108 design units wide.
QString DANFeDescricoes::ModalidadeFrete(TpcnModalidadeFrete modFrete) {
    switch (modFrete) {
    case mfContaEmitente:
        return QStringLiteral("0 - REMETENTE");
    case mfContaDestinatario:
        return QStringLiteral("1 - DESTINATARIO");
    case mfContaTerceiros:
        return QStringLiteral("2 - TERCEIROS");
    case mfProprioRemetente:
        return QStringLiteral("3 - PROP/REMT");
    case mfProprioDestinatario:
        return QStringLiteral("4 - PROP/DEST");
    case mfSemFrete:
        return QStringLiteral("9 - SEM FRETE");
    }
    // Reached by a value outside the enum's listed cases; the freight box is then drawn without a
    // text.
    return {};
}

// Maps the IBGE state code, the one that also opens an access key, to the state's two letters: 35
// gives "SP".
QString DANFeDescricoes::SiglaUF(int cUF) {
    switch (cUF) {
    case 11:
        return QStringLiteral("RO");
    case 12:
        return QStringLiteral("AC");
    case 13:
        return QStringLiteral("AM");
    case 14:
        return QStringLiteral("RR");
    case 15:
        return QStringLiteral("PA");
    case 16:
        return QStringLiteral("AP");
    case 17:
        return QStringLiteral("TO");
    // The first digit is the region: 1 North, 2 Northeast, 3 Southeast, 4 South and 5 Centre-West.
    // The codes are not contiguous, so they cannot index an array directly.
    case 21:
        return QStringLiteral("MA");
    case 22:
        return QStringLiteral("PI");
    case 23:
        return QStringLiteral("CE");
    case 24:
        return QStringLiteral("RN");
    case 25:
        return QStringLiteral("PB");
    case 26:
        return QStringLiteral("PE");
    case 27:
        return QStringLiteral("AL");
    case 28:
        return QStringLiteral("SE");
    case 29:
        return QStringLiteral("BA");
    case 31:
        return QStringLiteral("MG");
    case 32:
        return QStringLiteral("ES");
    case 33:
        return QStringLiteral("RJ");
    case 35:
        return QStringLiteral("SP");
    case 41:
        return QStringLiteral("PR");
    case 42:
        return QStringLiteral("SC");
    case 43:
        return QStringLiteral("RS");
    case 50:
        return QStringLiteral("MS");
    case 51:
        return QStringLiteral("MT");
    case 52:
        return QStringLiteral("GO");
    case 53:
        return QStringLiteral("DF");
    // Gaps such as 34 and a code of 0 give an empty string, which callers must be ready to
    // receive.
    default:
        return {};
    }
}
