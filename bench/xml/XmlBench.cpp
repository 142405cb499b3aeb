// Writing and reading NF-e documents of 10 and 990 items (the layout's maximum).
#include "TNFeXmlReader.h"
#include "TNFeXmlWriter.h"

#include <benchmark/benchmark.h>

namespace {
void montar(TNFe &nfe, int itens) {
    nfe.infNFe.Versao = 4.0;
    TIde &ide = nfe.Ide;
    ide.cUF = 35;
    ide.cNF = 12345670;
    ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
    ide.modelo = 55;
    ide.serie = 1;
    ide.nNF = 1001;
    ide.dEmi = DateTimeUtil::fromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(10, 30)));
    ide.tpNF = tnSaida;
    ide.cMunFG = 3550308;
    ide.tpImp = tiRetrato;
    ide.verProc = QStringLiteral("Trevix 4.0");
    nfe.Emit.CNPJCPF = QStringLiteral("11222333000181");
    nfe.Emit.xNome = QStringLiteral("EMPRESA DEMO LTDA");
    nfe.Emit.enderEmit.xLgr = QStringLiteral("AVENIDA PAULISTA");
    nfe.Emit.enderEmit.nro = QStringLiteral("1000");
    nfe.Emit.enderEmit.xBairro = QStringLiteral("BELA VISTA");
    nfe.Emit.enderEmit.cMun = 3550308;
    nfe.Emit.enderEmit.xMun = QStringLiteral("SÃO PAULO");
    nfe.Emit.enderEmit.UF = QStringLiteral("SP");
    nfe.Emit.enderEmit.CEP = 1310100;
    nfe.Emit.IE = QStringLiteral("110042490114");
    nfe.Dest.CNPJCPF = QStringLiteral("11444777000161");
    nfe.Dest.xNome = QStringLiteral("CLIENTE TESTE LTDA");
    nfe.Dest.EnderDest.xLgr = QStringLiteral("RUA BARÃO DE JAGUARA");
    nfe.Dest.EnderDest.nro = QStringLiteral("500");
    nfe.Dest.EnderDest.xBairro = QStringLiteral("CENTRO");
    nfe.Dest.EnderDest.cMun = 3509502;
    nfe.Dest.EnderDest.xMun = QStringLiteral("CAMPINAS");
    nfe.Dest.EnderDest.UF = QStringLiteral("SP");
    nfe.Dest.IE = QStringLiteral("244123456119");
    for (int i = 1; i <= itens; ++i) {
        TDetCollectionItem &det = nfe.Det.New();
        det.Prod.nItem = i;
        det.Prod.cProd = QStringLiteral("P%1").arg(i, 5, 10, QChar(u'0'));
        det.Prod.cEAN = QStringLiteral("7891000315507");
        det.Prod.xProd = QStringLiteral("PRODUTO DE TESTE NÚMERO %1").arg(i);
        det.Prod.NCM = QStringLiteral("84713012");
        det.Prod.CFOP = QStringLiteral("5102");
        det.Prod.uCom = QStringLiteral("UN");
        det.Prod.qCom = 2;
        det.Prod.vUnCom = 1.5;
        det.Prod.vProd = 3;
        det.Prod.cEANTrib = det.Prod.cEAN;
        det.Prod.uTrib = QStringLiteral("UN");
        det.Prod.qTrib = 2;
        det.Prod.vUnTrib = 1.5;
        TICMS &icms = det.Imposto.ICMS;
        icms.CST = cst00;
        icms.modBC = dbiValorOperacao;
        icms.vBC = 3;
        icms.pICMS = 18;
        icms.vICMS = 0.54;
        det.Imposto.IPI.CST = ipi50;
        det.Imposto.IPI.cEnq = QStringLiteral("999");
        det.Imposto.IPI.vBC = 3;
        det.Imposto.IPI.pIPI = 5;
        det.Imposto.IPI.vIPI = 0.15;
        det.Imposto.PIS.vBC = 3;
        det.Imposto.PIS.pPIS = 1.65;
        det.Imposto.PIS.vPIS = 0.05;
        det.Imposto.COFINS.vBC = 3;
        det.Imposto.COFINS.pCOFINS = 7.6;
        det.Imposto.COFINS.vCOFINS = 0.23;
    }
    nfe.Total.ICMSTot.vProd = 3.0 * itens;
    nfe.Total.ICMSTot.vNF = 3.15 * itens;
    nfe.Transp.modFrete = mfSemFrete;
    auto &pag = nfe.pag.New();
    pag.tPag = fpDinheiro;
    pag.vPag = nfe.Total.ICMSTot.vNF;
}

QByteArray escrever(TNFe &nfe) {
    TNFeXmlWriter w(nfe);
    w.Opcoes().TimeZoneConf.ModoDeteccao = tzPCN;
    w.GerarXml();
    return w.Xml();
}

void BM_EscreverNFe(benchmark::State &state) {
    TNFe nfe;
    montar(nfe, int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray xml = escrever(nfe);
        bytes = xml.size();
        benchmark::DoNotOptimize(xml.constData());
    }
    state.counters["bytes"] = double(bytes);
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_LerNFe(benchmark::State &state) {
    TNFe origem;
    montar(origem, int(state.range(0)));
    const QByteArray xml = escrever(origem);
    for (auto _ : state) {
        TNFe nfe;
        TNFeXmlReader reader(&nfe);
        reader.Arquivo = xml;
        reader.LerXml();
        benchmark::DoNotOptimize(nfe.Det.Count());
    }
    state.counters["bytes"] = double(xml.size());
    state.SetBytesProcessed(state.iterations() * xml.size());
}
} // namespace

BENCHMARK(BM_EscreverNFe)->Arg(10)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LerNFe)->Arg(10)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
