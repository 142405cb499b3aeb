#pragma once
// The DANFE component's enumerations, in the order their stored names and ordinals expect.

// Which approximate-tax figure the tax block shows.
enum TImprimeTributos { trbNenhum, trbNormal, trbSeparadamente };

// Where an item's own additional text (infAdProd) goes.
enum TExibeInforAdicProduto { infNenhum, infDescricao, infSeparadamente };

// Where the payments (detPag) are shown.
enum TExibeCampoDePagamento { eipNunca, eipAdicionais, eipQuadro };

// Unit, quantity and unit value of an item: commercial, taxable, or both.
enum TImprimeValor { iuComercial, iuTributavel, iuComercialETributavel };

// When the item discount column shows.
enum TImprimeDescAcrescItem { idaiSempre, idaiNunca, idaiComValor };

// Where the receipt stub goes.
enum TPosCanhoto { prCabecalho, prRodape, prEsquerda };

// The standard stub, or the stub with its own barcode.
enum TPosCanhotoLayout { prlPadrao, prlBarra };

// The DANFE's font family.
enum TNomeFonte { nfTimesNewRoman, nfCourierNew, nfArial };

// The base of the approximate-tax percentage printed per item.
enum TTributosPercentual { ptValorProdutos, ptValorNF, ptPersonalizado };

// How quantities and unit values are formatted: by a number of decimals or by a mask.
enum TFormatoDecimais { tdetInteger, tdetMascara };
