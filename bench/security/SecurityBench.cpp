// Signing and checking NF-e documents of 10 items and of 990 items (about 1 MB), as a small and a
// large invoice would be.
#include "TDFeSSL.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {
QByteArray readFile(const QString &path) {
    // A file that cannot be opened gives an empty array, the same as an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The one-item fixture with its item replaced by `count` full items (taxes and additional text).
QByteArray documentWithItems(int count) {
    QByteArray xml = readFile(QStringLiteral(TREVIX_FIXTURES "/nfe.xml"));
    const qsizetype start = xml.indexOf("<det nItem=\"1\">");
    // The 6 is the length of "</det>", which puts end just past the closing tag.
    const qsizetype end = xml.indexOf("</det>") + 6;
    QByteArray items;
    // Items count from 1, as nItem does in the fixture; with a count of 10 the product codes run
    // from 100001 to 100010.
    for (int i = 1; i <= count; ++i)
        items +=
            "<det nItem=\"" + QByteArray::number(i) + "\"><prod><cProd>" +
            QByteArray::number(100000 + i) +
            "</cProd><cEAN>SEM GTIN</cEAN><xProd>Produto de teste número " + QByteArray::number(i) +
            " com descrição longa para ocupar espaço como numa nota real</xProd><NCM>96081000</NCM>"
            "<CFOP>5102</CFOP><uCom>UN</uCom><qCom>10.0000</qCom><vUnCom>2.5000000000</vUnCom>"
            "<vProd>25.00</vProd><cEANTrib>SEM "
            "GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>10.0000</qTrib>"
            "<vUnTrib>2.5000000000</vUnTrib><indTot>1</indTot></prod><imposto><vTotTrib>3.45</"
            "vTotTrib>"
            "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>25.00</"
            "vBC><pICMS>18.0000</pICMS>"
            "<vICMS>4.50</vICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST><vBC>25.00</vBC>"
            "<pPIS>1.6500</pPIS><vPIS>0.41</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST>"
            "<vBC>25.00</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>1.90</vCOFINS></COFINSAliq></COFINS>"
            "</imposto><infAdProd>Lote " +
            QByteArray::number(i) +
            " fabricado em 01/2025, validade 01/2027; embalagem com 10 unidades; manter em local "
            "seco e "
            "arejado, longe da luz solar direta; produto conforme pedido do cliente e tabela "
            "vigente."
            "</infAdProd></det>";
    // Takes a position and a length, hence end - start; the text around the fixture's item stays
    // as it was.
    return xml.replace(start, end - start, items);
}

// Library, password and file are set first, because CarregarCertificado works from these settings.
void configure(TDFeSSL &ssl) {
    ssl.setSSLLib(libOpenSSL);
    // The password is used exactly as read, without trimming, so the file must hold nothing else,
    // not even a final line break.
    ssl.setSenha(QString::fromUtf8(readFile(QStringLiteral(TREVIX_PKI_DIR "/pfx-password"))));
    ssl.setArquivoPFX(QStringLiteral(TREVIX_PKI_DIR "/demo.pfx"));
    ssl.CarregarCertificado();
}

void sign(benchmark::State &state, const QByteArray &xml) {
    TDFeSSL ssl;
    // Loading the certificate stays outside the loop: each pass measures Assinar alone, on the
    // same unsigned text.
    configure(ssl);
    for (auto _ : state)
        benchmark::DoNotOptimize(ssl.Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe")));
    // Makes the report show a throughput, based on the size of the text before signing.
    state.SetBytesProcessed(state.iterations() * xml.size());
}

void verify(benchmark::State &state, const QByteArray &xml) {
    TDFeSSL ssl;
    configure(ssl);
    // Signed once before the loop, so that only the check is timed.
    const QByteArray signedXml = ssl.Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    QString error;
    for (auto _ : state) {
        // A failed check turns the result into an error with the message it gave, instead of a
        // plausible time for work that was not done.
        if (!ssl.VerificarAssinatura(signedXml, error))
            state.SkipWithError(error.toUtf8().constData());
    }
    // The rate counts the signed text, which is what the check reads, and not the smaller unsigned
    // one.
    state.SetBytesProcessed(state.iterations() * signedXml.size());
}

void BM_Sign(benchmark::State &state) {
    // The argument is the item count, 10 or 990. The document is complete before sign starts its
    // loop, so building it is not timed.
    sign(state, documentWithItems(int(state.range(0))));
}
void BM_Verify(benchmark::State &state) {
    verify(state, documentWithItems(int(state.range(0))));
}
} // namespace

BENCHMARK(BM_Sign)->Arg(10)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Verify)->Arg(10)->Arg(990)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
