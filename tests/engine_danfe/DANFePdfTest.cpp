/*
 * Writes DANFE PDFs to temporary folders and reads them back with command-line tools, to check
 * what a reader of the file would see. A sample note is prepared, the component writes the file or
 * stream, and the extracted text, document information, file names and error messages are compared
 * with literals. Notes come either from a pointer or from the collection of an attached engine. A
 * QTemporaryDir deletes its folder when destroyed, so it must live until the PDF has been read.
 */
#include "DANFeTeste.h"
#include "EReportError.h"
#include "FxDFeException.h"
#include "NotaExemplo.h"
#include "PastaAplicacao.h"
#include "TFxNFe.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"
#include "TNotasFiscais.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using DANFeTeste::textoPdf;

namespace {

// pdftotext breaks lines where the layout does; a text is found when its words follow each other.
bool contem(const QString &pdf, const QString &texto) {
    // Both sides are collapsed to single spaces, so line breaks in either the extracted text or
    // the expected one do not matter.
    QString normal = pdf;
    normal.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    QString procurado = texto;
    procurado.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    return normal.contains(procurado);
}

// PathPDF stays set on the component afterwards, and the folder belongs to the caller, who must
// keep it alive while using the returned path.
QString gerarPdf(TFxNFeDANFeRL &danfe, const TNFe &nfe, const QTemporaryDir &pasta) {
    danfe.PathPDF = pasta.path();
    return danfe.ImprimirDANFEPDF(&nfe);
}

} // namespace

// A block of the DANFE missing from the PDF, or its texts garbled on the way (fonts, accents).
TEST(DANFePdf, TextosDeTodosOsBlocos) {
    TNFe nfe;
    NotaExemplo::Rica(nfe);
    TFxNFeDANFeRL danfe;
    // These blocks depend on settings, so they are switched on to have their texts in the file;
    // the payments, for one, are not printed by default.
    danfe.ExibeCampoDePagamento = eipQuadro;
    danfe.ExibeTotalTributosItem = true;
    danfe.ImprimeXPedNItemPed = true;
    danfe.Sistema = QStringLiteral("Trevix 4.0 - www.trevix.com.br");
    danfe.Usuario = QStringLiteral("MARIA");
    danfe.Site = QStringLiteral("www.distribuidorapaulista.com.br");
    QTemporaryDir pasta;
    const QString arquivo = gerarPdf(danfe, nfe, pasta);
    const QString t = textoPdf(arquivo);
    // The texts follow the blocks down the page but are looked up independently, so their order
    // here is not checked. Having both "fl. 1/2" and "fl. 2/2" fixes the document at two pages.
    const QStringList esperados = {
        // Stub.
        QStringLiteral(
            "RECEBEMOS DE DISTRIBUIDORA PAULISTA DE ALIMENTOS E BEBIDAS LTDA OS PRODUTOS / "
            "SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO"),
        QStringLiteral(
            "EMISSÃO: 15/01/2025 - DEST. / REM.: SUPERMERCADO BOA ESPERANÇA LTDA - VALOR "
            "TOTAL: R$"),
        QStringLiteral("DATA DE RECEBIMENTO"),
        QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"),
        // Header.
        QStringLiteral("IDENTIFICAÇAO DO EMITENTE"), QStringLiteral("DANFE"),
        QStringLiteral("DOCUMENTO AUXILIAR DA"), QStringLiteral("NOTA FISCAL ELETRÔNICA"),
        QStringLiteral("0 - ENTRADA"), QStringLiteral("1 - SAÍDA"),
        QStringLiteral("Nº 000.001.234"), QStringLiteral("SÉRIE 001"), QStringLiteral("fl. 1/2"),
        QStringLiteral("fl. 2/2"), QStringLiteral("CHAVE DE ACESSO"),
        QStringLiteral("3525 0112 3456 7800 0195 5500 1000 0012 3411 2345 6787"),
        QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"),
        QStringLiteral("ou no site da Sefaz Autorizadora"),
        QStringLiteral(
            "AVENIDA DOS BANDEIRANTES, 1500 GALPÃO 3 - VILA OLÍMPIA - CEP:04553-000 - SÃO "
            "PAULO - SP"),
        QStringLiteral("TEL: (11)3045-6789"), QStringLiteral("www.distribuidorapaulista.com.br"),
        QStringLiteral("NATUREZA DE OPERAÇÃO"),
        QStringLiteral("VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS"),
        QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
        QStringLiteral("135250000123456 15/01/2025 09:31:12"),
        QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIB."), QStringLiteral("12.345.678/0001-95"),
        // Recipient.
        QStringLiteral("DESTINATÁRIO / REMETENTE"),
        QStringLiteral("SUPERMERCADO BOA ESPERANÇA LTDA"), QStringLiteral("98.765.432/0001-10"),
        QStringLiteral("RUA DAS ACÁCIAS, 250 LOJA 2"), QStringLiteral("13010-050"),
        QStringLiteral("(19)98765-4321"), QStringLiteral("14:05:30"),
        QStringLiteral("DATA SAÍDA / ENTRADA"), QStringLiteral("HORA DA SAÍDA"),
        // Delivery place, instalments, payments.
        QStringLiteral("INFORMAÇÕES DO LOCAL DE ENTREGA"),
        QStringLiteral("AVENIDA JOHN BOYD DUNLOP, 3900"), QStringLiteral("13060-904"),
        QStringLiteral("DUPLICATAS"), QStringLiteral("Nº DUPLICATA"), QStringLiteral("15/06/2025"),
        QStringLiteral("PAGAMENTO"), QStringLiteral("Boleto Bancário"),
        // Taxes and carrier.
        QStringLiteral("CÁLCULO DO IMPOSTO"), QStringLiteral("BASE DE CÁLCULO DO ICMS"),
        QStringLiteral("VALOR TOTAL DOS PRODUTOS"), QStringLiteral("VALOR TOTAL DA NOTA"),
        QStringLiteral("VALOR APROX. DOS TRIBUTOS"), QStringLiteral("35,50"),
        QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"),
        QStringLiteral("TRANSPORTADORA RODOVIÁRIA VALE DO PARAÍBA LTDA"),
        QStringLiteral("0 - REMETENTE"), QStringLiteral("ABC1D23"),
        QStringLiteral("11.222.333/0001-81"), QStringLiteral("PESO BRUTO (Kg)"),
        QStringLiteral("350,750"), QStringLiteral("PALLET"),
        // Items.
        QStringLiteral("DADOS DO PRODUTO / SERVIÇOS"), QStringLiteral("NCM / SH"),
        QStringLiteral("ARROZ TIPO 1 LONGO FINO 5KG"), QStringLiteral("SABÃO EM PÓ MULTIAÇÃO 1KG"),
        QStringLiteral("VALIDADE 12/2025"), QStringLiteral("N.Pedido = PC-7781 N.Item = 3"),
        QStringLiteral("Val Aprox Tributos:"), QStringLiteral("21069090"), QStringLiteral("5102"),
        // Additional data and footer.
        QStringLiteral("DADOS ADICIONAIS"), QStringLiteral("INFORMAÇÕES COMPLEMENTARES"),
        QStringLiteral("RESERVADO AO FISCO"),
        QStringLiteral("Mensagem da SEFAZ para o contribuinte."),
        QStringLiteral("NFe Ref.:(3524 1212 3456 7800 0195 5500 1000 0011 1110 0001 1110)"),
        QStringLiteral("ICMS RECOLHIDO CONFORME RICMS/SP"),
        QStringLiteral("Vendedor: JOÃO DA SILVA"),
        QStringLiteral("NÃO ACEITAMOS DEVOLUÇÃO DE MERCADORIAS SEM PRÉVIO AVISO"),
        QStringLiteral("DATA / HORA DA IMPRESSÃO:"), QStringLiteral("- MARIA"),
        QStringLiteral("Trevix 4.0 - www.trevix.com.br")};
    // The failing text is printed and the loop goes on, so one run lists all the missing ones.
    for (const QString &e : esperados)
        EXPECT_TRUE(contem(t, e)) << e.toStdString();
    // Nothing of the states this document is not in.
    for (const QString &ausente :
         {QStringLiteral("CANCELADA"), QStringLiteral("DENEGADA"), QStringLiteral("HOMOLOGAÇÃO"),
          QStringLiteral("Contingência"), QStringLiteral("NÃO ENVIADA")})
        EXPECT_FALSE(t.contains(ausente)) << ausente.toStdString();
}

// A status variant printing the wrong texts, or leaving the protocol where it must go.
TEST(DANFePdf, VariantesDeSituacao) {
    // Each case changes a normal authorised sample through preparar, then names the texts that
    // must and must not appear. The name only labels a failure.
    struct Caso {
        const char *nome;
        std::function<void(TNFe &)> preparar;
        QStringList presentes;
        QStringList ausentes;
    };
    // The sample's protocol number, listed as present where the variant still prints it and as
    // absent where the status text must replace it.
    const QString protocolo = QStringLiteral("135250000123456");
    // The status is driven by the fields of the note alone, with no component setting: an emptied
    // procNFe means never sent, cStat 101 cancelled and 302 denied. The environment and the
    // emission type give the remaining variants.
    const std::vector<Caso> casos = {
        {"nunca enviada",
         [](TNFe &n) { n.procNFe = TProcNFe(); },
         {QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ"),
          QStringLiteral("NF-e NÃO PROTOCOLADA NA SEFAZ - SEM VALOR FISCAL")},
         {protocolo, QStringLiteral("Consulta de autenticidade")}},
        {"cancelada",
         [](TNFe &n) { n.procNFe.cStat = 101; },
         {QStringLiteral("NF-e CANCELADA"),
          QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO"), protocolo},
         {}},
        {"denegada",
         [](TNFe &n) { n.procNFe.cStat = 302; },
         {QStringLiteral("NF-e DENEGADA"), QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO")},
         {}},
        {"outra situação",
         [](TNFe &n) {
             // A status with no text of its own prints the reason from xMotivo, and the protocol
             // must disappear although the sample has one.
             n.procNFe.cStat = 539;
             n.procNFe.xMotivo = QStringLiteral("Rejeição: Duplicidade de NF-e");
         },
         {QStringLiteral("Rejeição: Duplicidade de NF-e")},
         {protocolo}},
        {"homologação",
         [](TNFe &n) { n.Ide.tpAmb = taHomologacao; },
         {QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"), protocolo},
         {}},
        {"contingência SVC-AN",
         [](TNFe &n) {
             n.Ide.tpEmis = teSVCAN;
             // Day 45672 is 15/01/2025 and the half day is noon, printed as 12:00:00.
             n.Ide.dhCont = 45672.5;
             n.Ide.xJust = QStringLiteral("INDISPONIBILIDADE DO AUTORIZADOR");
         },
         {QStringLiteral("DANFE em Contingência - Impresso em decorrência de problemas técnicos"),
          QStringLiteral("Data / Hora da entrada em contingência: 15/01/2025 12:00:00 Motivo "
                         "contingência: INDISPONIBILIDADE DO AUTORIZADOR"),
          QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS")},
         {}},
        {"EPEC sem protocolo",
         [](TNFe &n) {
             // The protocol is emptied as in the never-sent case, but this emission type must win:
             // the contingency text appears and the not-sent warning does not.
             n.Ide.tpEmis = teDPEC;
             n.procNFe = TProcNFe();
         },
         {QStringLiteral("DANFE impresso em contingência - DPEC regularmente recebida pela Receita "
                         "Federal do Brasil"),
          QStringLiteral("NÚMERO DE REGISTRO DO EPEC"),
          QStringLiteral("www.nfe.fazenda.gov.br/portal")},
         {QStringLiteral("NF-E NÃO ENVIADA")}},
        {"FS-DA",
         [](TNFe &n) { n.Ide.tpEmis = teFSDA; },
         {QStringLiteral("DADOS DA NF-E"),
          QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: 135250000123456 15/01/2025 09:31:12")},
         {QStringLiteral("Consulta de autenticidade")}},
    };
    for (const Caso &c : casos) {
        // A fresh note, component and folder per case keep one variant's changes from leaking into
        // the next.
        TNFe nfe;
        NotaExemplo::Simples(nfe, 3);
        c.preparar(nfe);
        TFxNFeDANFeRL danfe;
        QTemporaryDir pasta;
        const QString t = textoPdf(gerarPdf(danfe, nfe, pasta));
        for (const QString &p : c.presentes)
            EXPECT_TRUE(contem(t, p)) << c.nome << ": " << p.toStdString();
        for (const QString &a : c.ausentes)
            EXPECT_FALSE(contem(t, a)) << c.nome << ": " << a.toStdString();
    }
}

// PDF files landing in the wrong folder or under the wrong name, or a bad target not reported.
TEST(DANFePdf, NomesEPastas) {
    TNFe nfe;
    NotaExemplo::Simples(nfe, 1);
    const QString chave = nfe.infNFe.ID.mid(3);
    TFxNFeDANFeRL danfe;

    // No folder: "pdf" under the application's folder, named by the key.
    const QString padrao = PastaAplicacao::Com(QStringLiteral("pdf"));
    // Recorded before printing, since the print creates the folder; the clean-up then removes it
    // only if this test made it.
    const bool existia = QDir(padrao).exists();
    const QString emPadrao = danfe.ImprimirDANFEPDF(&nfe);
    // Both paths are cleaned first, so a different but equivalent spelling of the folder does not
    // fail the comparison.
    EXPECT_EQ(QDir::cleanPath(emPadrao),
              QDir::cleanPath(padrao + QLatin1Char('/') + chave + QStringLiteral("-nfe.pdf")));
    EXPECT_TRUE(QFile::exists(emPadrao));
    QFile::remove(emPadrao);
    if (!existia)
        QDir().rmdir(padrao);

    QTemporaryDir pasta;
    // The spaces around the path must be trimmed, and the two missing folder levels created.
    danfe.PathPDF =
        QStringLiteral("  ") + pasta.filePath(QStringLiteral("novos/pdfs")) + QStringLiteral("  ");
    EXPECT_EQ(danfe.ImprimirDANFEPDF(&nfe),
              pasta.filePath(QStringLiteral("novos/pdfs/")) + chave + QStringLiteral("-nfe.pdf"));

    // A given name replaces both the key and the "-nfe" suffix, and ".pdf" is added when it is
    // missing.
    danfe.NomeDocumento = QStringLiteral("minha-nota");
    const QString semExtensao = danfe.ImprimirDANFEPDF(&nfe);
    EXPECT_EQ(semExtensao, pasta.filePath(QStringLiteral("novos/pdfs/minha-nota.pdf")));
    EXPECT_TRUE(QFile::exists(semExtensao));

    // A PathPDF that names a file gives the folder and the name.
    danfe.NomeDocumento.clear();
    danfe.PathPDF = pasta.filePath(QStringLiteral("outra/danfe.pdf"));
    EXPECT_EQ(danfe.ImprimirDANFEPDF(&nfe), pasta.filePath(QStringLiteral("outra/danfe.pdf")));

    // Without a key there is no name.
    TNFe semChave;
    // With PathPDF naming just a folder, NomeDocumento empty and no key in the note, no source for
    // a file name is left.
    danfe.PathPDF = pasta.path();
    // The message is checked as well as the type, hence try and catch instead of EXPECT_THROW;
    // ADD_FAILURE marks the case where nothing is thrown.
    try {
        danfe.ImprimirDANFEPDF(&semChave);
        ADD_FAILURE() << "sem nome";
    } catch (const EFxDFeException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
    }
    // A folder under a file cannot be made.
    QFile bloqueio(pasta.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    danfe.PathPDF = pasta.filePath(QStringLiteral("arquivo/sub"));
    try {
        danfe.ImprimirDANFEPDF(&nfe);
        ADD_FAILURE() << "pasta impossível";
    } catch (const EFxDFeException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erro ao gerar PDF. Diretório: ") +
                                   pasta.filePath(QStringLiteral("arquivo/sub")) +
                                   QStringLiteral(" não pode ser criado"));
    }
}

// Document information missing from the file or built from the wrong fields.
TEST(DANFePdf, TituloEPalavrasChave) {
    TNFe nfe;
    NotaExemplo::Rica(nfe);
    TFxNFeDANFeRL danfe;
    QTemporaryDir pasta;
    // pdfinfo runs as an external program, so it must be installed where the tests run.
    const QString info =
        DANFeTeste::executar(QStringLiteral("pdfinfo"), {gerarPdf(danfe, nfe, pasta)});
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Title:\\s+DANFE - Nota fiscal nº 000.001.234\n"))))
        << info.toStdString();
    // The CNPJ appears here as bare digits, unlike on the page. The total is matched by its shape,
    // digits and two decimals, so the test does not depend on the sample's sum.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral(
        "Keywords:\\s+Número:000.001.234; Data de emissão: 15/01/2025; Destinatário: "
        "SUPERMERCADO BOA ESPERANÇA LTDA; CNPJ: 98765432000110; Valor total: [0-9.]+,[0-9]{2}\n"))))
        << info.toStdString();
    // Without formatting, the number loses its padding and points: 000.001.234 becomes 1234.
    danfe.FormatarNumeroDocumento = false;
    const QString simples =
        DANFeTeste::executar(QStringLiteral("pdfinfo"), {gerarPdf(danfe, nfe, pasta)});
    EXPECT_TRUE(simples.contains(QStringLiteral("DANFE - Nota fiscal nº 1234")))
        << simples.toStdString();
}

// The collection's documents not each written, the produced names not kept, or a stream job
// losing a document.
TEST(DANFePdf, ColecaoDoMotorEFluxo) {
    TFxNFe motor;
    TFxNFeDANFeRL danfe;
    danfe.setFxNFe(&motor);
    NotaExemplo::Simples(motor.NotasFiscais.Add().NFe, 2);
    TNFe &segunda = motor.NotasFiscais.Add().NFe;
    NotaExemplo::Simples(segunda, 2);
    // Files are named by key, so the second note needs a different one; with equal keys both would
    // be written to the same path.
    segunda.infNFe.ID = QStringLiteral("NFe35250112345678000195550010000012351123456784");
    QTemporaryDir pasta;
    danfe.PathPDF = pasta.path();
    // With no note passed, the engine's collection is printed, one file per document. The call
    // returns the last name, while ArquivoPDF keeps all of them, one per line and in order.
    const QString ultimo = danfe.ImprimirDANFEPDF();
    const QStringList arquivos = danfe.ArquivoPDF().split(QLatin1Char('\n'));
    ASSERT_EQ(arquivos.size(), 2);
    EXPECT_EQ(arquivos.last(), ultimo);
    EXPECT_TRUE(arquivos.first().endsWith(QStringLiteral("12341123456787-nfe.pdf")));
    EXPECT_TRUE(ultimo.endsWith(QStringLiteral("12351123456784-nfe.pdf")));
    for (const QString &a : arquivos)
        EXPECT_TRUE(QFile::exists(a));

    QByteArray bytes;
    // The buffer writes into bytes, which must outlive it. The caller opens and closes the stream;
    // the component only writes to it.
    QBuffer fluxo(&bytes);
    ASSERT_TRUE(fluxo.open(QIODevice::WriteOnly));
    danfe.ImprimirDANFEPDF(fluxo);
    fluxo.close();
    const QString texto = textoPdf(bytes);
    // Both documents share one PDF, yet each counts its own pages, so "fl. 1/1" must occur twice
    // and not as 1/2 and 2/2.
    EXPECT_EQ(texto.count(QStringLiteral("fl. 1/1")), 2) << texto.toStdString();
    try {
        // The cast gives the null a type, which selects the overload taking a stream pointer.
        danfe.ImprimirDANFEPDF(static_cast<QIODevice *>(nullptr), nullptr);
        ADD_FAILURE() << "sem fluxo";
    } catch (const EFxDFeException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("AStream precisa estar definido"));
    }
}
