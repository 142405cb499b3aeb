#include "EnumCodes.h"
#include "Exception.h"
#include "MontagemExecucao_p.h"
#include "TConfiguracoesNFe.h"
#include "TFxNFe.h"
#include "TMontagemNFe.h"
#include "TNFe.h"

#include <algorithm>
#include <initializer_list>

using namespace Montagem;

namespace {
// The model's member for an ERP code when the code is one of those listed, else the default: codes
// outside the lists are not reported, the field simply keeps its default.
template <typename E>
E porCodigo(int codigo, std::initializer_list<int> aceitos, int digitos, E padrao) {
    if (std::find(aceitos.begin(), aceitos.end(), codigo) == aceitos.end())
        return padrao;
    bool ok = false;
    const E membro =
        StrToEnum<E>(ok, QStringLiteral("%1").arg(codigo, digitos, 10, QLatin1Char('0')));
    return ok ? membro : padrao;
}

// "Item N (product code)" for the messages that stop a build over one item.
QString nomeItem(const TDetCollectionItem &det) {
    return QStringLiteral("Item %1 (produto %2)").arg(det.Prod.nItem).arg(det.Prod.cProd);
}

// The class's first three digits are the IBS/CBS situation it belongs to. A class whose digits
// name no situation of the reform's table would be refused, so it stops the build.
TCSTIBSCBS cstIBSCBS(const QString &cClassTrib, const TDetCollectionItem &det) {
    if (cClassTrib.size() < 3)
        return cst000;
    bool ok = false;
    const TCSTIBSCBS cst = StrToEnum<TCSTIBSCBS>(ok, cClassTrib.left(3));
    if (!ok || cst == cstNenhum)
        throw Exception(nomeItem(det) +
                        QStringLiteral(": a classificação tributária do IBS/CBS '%1' não "
                                       "pertence a nenhuma situação (CST) da tabela da reforma.")
                            .arg(cClassTrib));
    return cst;
}

// A rate reduction replaces the ERP's value by the effective rate applied to the common base.
template <typename G>
void aplicarReducao(G &grupo, double &aliquota, double &valor, double base, double reducao) {
    if (reducao <= 0)
        return;
    grupo.gRed.pRedAliq = reducao;
    grupo.gRed.pAliqEfet = (1 - reducao / 100) * aliquota;
    valor = grupo.gRed.pAliqEfet / 100 * base;
}
} // namespace

void TMontagemNFe::preencherImpostos(Execucao &run, TDetCollectionItem &det) {
    const TFDQuery &q = *run.itens;
    TImposto &imp = det.Imposto;
    imp.vTotTrib = 0;

    TICMS &icms = imp.ICMS;
    icms.orig = porCodigo(inteiro(q, "ICMS_orig"), {0, 1, 2, 3, 4, 5, 6, 7, 8}, 1, oeNacional);
    // The layout's situations, the tax-reform monophase ones (02, 15, 53, 61) included.
    icms.CST = porCodigo(inteiro(q, "ICMS_CST"),
                         {0, 2, 10, 15, 20, 30, 40, 41, 50, 51, 53, 60, 61, 70, 90}, 2, cstVazio);
    icms.CSOSN = porCodigo(inteiro(q, "CSOSN"), {101, 102, 103, 201, 202, 203, 300, 400, 500, 900},
                           3, csosnVazio);
    // Under the normal regime the CST picks the item's ICMS group: a CST outside the layout leaves
    // the item with an empty group, which the schema refuses.
    if (run.nfe->Emit.CRT != crtSimplesNacional && icms.CST == cstVazio)
        throw Exception(nomeItem(det) +
                        QStringLiteral(": a situação tributária do ICMS (CST %1) não existe no "
                                       "leiaute da NF-e.")
                            .arg(texto(q, "ICMS_CST")));
    icms.modBC = dbiValorOperacao;
    icms.modBCST = dbisMargemValorAgregado;
    icms.vBC = numero(q, "ICMS_vBC");
    icms.pRedBC = numero(q, "ICMS_pRedBC");
    icms.pICMS = numero(q, "ICMS_pICMS");
    icms.vICMS = numero(q, "ICMS_vICMS");
    icms.pMVAST = numero(q, "ICMS_pMVAST");
    icms.pRedBCST = numero(q, "ICMS_pRedBCST");
    icms.vBCST = numero(q, "ICMS_vBCST");
    icms.pICMSST = numero(q, "ICMS_pICMSST");
    icms.vICMSST = numero(q, "ICMS_vICMSST");
    icms.vBCFCP = numero(q, "ICMS_vBCFCP");
    icms.pFCP = numero(q, "ICMS_pFCP");
    icms.vFCP = numero(q, "ICMS_vFCP");
    icms.vBCFCPST = numero(q, "ICMS_vBCFCPST");
    icms.pFCPST = numero(q, "ICMS_pFCPST");
    icms.vFCPST = numero(q, "ICMS_vFCPST");

    icms.vBCSTRet = numero(q, "vBCSTRet");
    icms.pST = numero(q, "pST");
    icms.vICMSSTRet = numero(q, "vICMSSTRet");
    const QString ufEmit = texto(*run.cabecalho, "Emit_EnderEmit_UF");
    if (ufEmit == QLatin1String("SP") || ufEmit == QLatin1String("MG")) {
        // These states reject ICMS60 without vICMSSubstituto: the smallest fixed4 value makes
        // the writer always write it (as 0.00).
        m_ctx.FxNFe.Configuracoes.Geral.ForcarGerarTagRejeicao938 = fgtSempre;
        icms.vICMSSubstituto = fixed4::fromCount(1);
    } else
        icms.vICMSSubstituto = numero(q, "vICMSSubstituto");

    TICMSUFDest &difal = imp.ICMSUFDest;
    difal = TICMSUFDest();
    difal.vBCFCPUFDest = numero(q, "difal_vBCFCPUFDest");
    difal.vBCUFDest = numero(q, "difal_vBCUFDest");
    difal.pFCPUFDest = numero(q, "difal_pFCPUFDest");
    difal.pICMSUFDest = numero(q, "difal_pICMSUFDest");
    difal.pICMSInter = numero(q, "difal_pICMSInter");
    difal.pICMSInterPart = numero(q, "difal_pICMSInterPart");
    difal.vFCPUFDest = numero(q, "difal_vFCPUFDest");
    difal.vICMSUFDest = numero(q, "difal_vICMSUFDest");
    difal.vICMSUFRemet = numero(q, "difal_vICMSUFRemet");

    const std::initializer_list<int> cstsPisCofins = {1,  2,  3,  4,  5,  6,  7,  8,  9,  49, 50,
                                                      51, 52, 53, 54, 55, 56, 60, 61, 62, 63, 64,
                                                      65, 66, 67, 70, 71, 72, 73, 74, 75, 98, 99};
    imp.PIS.CST = porCodigo(inteiro(q, "PIS_CST"), cstsPisCofins, 2, pis01);
    imp.PIS.vBC = numero(q, "PIS_vBC");
    imp.PIS.pPIS = numero(q, "PIS_pPIS");
    imp.PIS.vPIS = numero(q, "PIS_vPIS");
    imp.COFINS.CST = porCodigo(inteiro(q, "COFINS_CST"), cstsPisCofins, 2, cof01);
    imp.COFINS.vBC = numero(q, "COFINS_vBC");
    imp.COFINS.pCOFINS = numero(q, "COFINS_pPIS");
    imp.COFINS.vCOFINS = numero(q, "COFINS_vPIS");

    imp.IPI.CST = porCodigo(inteiro(q, "IPI_CST"),
                            {0, 1, 2, 3, 4, 5, 49, 50, 51, 52, 53, 54, 55, 99}, 2, ipi00);
    imp.IPI.cEnq = QStringLiteral("999");
    imp.IPI.vBC = numero(q, "IPI_vBC");
    imp.IPI.pIPI = numero(q, "IPI_pIPI");
    imp.IPI.vIPI = numero(q, "IPI_vIPI");

    imp.II.vBc = numero(q, "ii_bcii");
    imp.II.vDespAdu = numero(q, "ii_vldespaduaneira");
    imp.II.vII = numero(q, "ii_vlii");
    imp.II.vIOF = numero(q, "ii_vliof");

    TIBSCBS &ibscbs = imp.IBSCBS;
    ibscbs.cClassTrib = texto(q, "cClassTrib");
    ibscbs.CST = cstIBSCBS(ibscbs.cClassTrib, det);
    TgIBSCBS &g = ibscbs.gIBSCBS;
    g.vBC = numero(q, "IBSCBS_vBC");
    g.gIBSUF.pIBSUF = numero(q, "pIBSUF");
    g.gIBSUF.vIBSUF = numero(q, "vIBSUF");
    aplicarReducao(g.gIBSUF, g.gIBSUF.pIBSUF, g.gIBSUF.vIBSUF, g.vBC, numero(q, "IBSUF_pRedAliq"));
    g.gIBSMun.pIBSMun = numero(q, "pIBSMun");
    g.gIBSMun.vIBSMun = numero(q, "vIBSMun");
    aplicarReducao(g.gIBSMun, g.gIBSMun.pIBSMun, g.gIBSMun.vIBSMun, g.vBC,
                   numero(q, "IBSMUN_pRedAliq"));
    g.vIBS = g.gIBSUF.vIBSUF + g.gIBSMun.vIBSMun;
    g.gCBS.pCBS = numero(q, "pCBS");
    g.gCBS.vCBS = numero(q, "vCBS");
    aplicarReducao(g.gCBS, g.gCBS.pCBS, g.gCBS.vCBS, g.vBC, numero(q, "CBS_pRedAliq"));
}
