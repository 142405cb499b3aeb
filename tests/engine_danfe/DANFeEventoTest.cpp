/*
 * Checks the printed event page for a correction letter and a cancellation, both as placed
 * elements and as text read back from the PDF. An event item is filled by hand, turned into its
 * print form by TEventoDANFe::DoItem and given to the component through a source function,
 * directly to GerarLayoutEvento, or through the engine's event batch. The NF-e arrives separately,
 * as a pointer or from the engine's loaded notes, and supplies the party blocks. Each temporary
 * folder must outlive the reading of the PDF written in it.
 */
#include "DANFeTeste.h"
#include "NotaExemplo.h"
#include "TDetEvento.h"
#include "TEventoDANFe.h"
#include "TEventoNFe.h"
#include "TFxNFe.h"
#include "TFxNFeDANFeRL.h"
#include "TInfEventoCollectionItem.h"
#include "TNFe.h"
#include "TNotasFiscais.h"
#include "TfrlDANFeEventoRLRetrato.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs of whitespace in the PDF text become one space, so a phrase broken over two lines still
// matches. The searched text is not collapsed and must itself use single spaces.
bool contem(const QString &pdf, const QString &texto) {
    QString normal = pdf;
    normal.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    return normal.contains(texto);
}

TEventoDANFe cartaDeCorrecao(const TNFe &nfe) {
    TInfEventoCollectionItem item;
    // The ID carries the prefix "NFe"; dropping three characters leaves the 44-digit key.
    item.InfEvento.chNFe = nfe.infNFe.ID.mid(3);
    item.InfEvento.tpAmb = taProducao;
    item.InfEvento.tpEvento = teCCe;
    item.InfEvento.nSeqEvento = 2;
    item.InfEvento.versaoEvento = QStringLiteral("1.00");
    // Dates are day numbers with the time as a fraction: 45677 is 20/01/2025 and 0.4375 of a day
    // is 10.5 hours, which the test below expects as 10:30:00.
    item.InfEvento.dhEvento = 45677.4375;
    item.InfEvento.detEvento.xCorrecao = NotaExemplo::kCorrecao;
    item.RetInfEvento.cStat = 135;
    item.RetInfEvento.xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
    item.RetInfEvento.nProt = QStringLiteral("135250000987654");
    item.RetInfEvento.dhRegEvento = 45677.4376;
    return TEventoDANFe::DoItem(item);
}

} // namespace

// The correction letter without its texts, the NF-e identification read from the wrong key
// digits, or the parties printed without a document.
TEST(DANFeEvento, CartaDeCorrecao) {
    TNFe nfe;
    NotaExemplo::Rica(nfe);
    const TEventoDANFe evento = cartaDeCorrecao(nfe);
    // The item never had cOrgao set; the expected 35 matches the first two digits of the key.
    EXPECT_EQ(evento.cOrgao, 35);
    EXPECT_EQ(evento.tpEvento, 110110);
    TFxNFeDANFeRL danfe;
    // The lambda holds its own copy of the event and returns a new one-element vector on each
    // call.
    danfe.setFonteEventos([evento] { return std::vector<TEventoDANFe>{evento}; });
    danfe.Sistema = QStringLiteral("Trevix 4.0");
    QTemporaryDir pasta;
    danfe.PathPDF = pasta.path();
    const QString arquivo = danfe.ImprimirEVENTOPDF(&nfe);
    // The name is the event type, the key and the sequence padded to two digits, so sequence 2
    // gives "02".
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("110110") + nfe.infNFe.ID.mid(3) +
                                 QStringLiteral("02-procEventoNFe.pdf")));
    const QString t = DANFeTeste::textoPdf(arquivo);
    // The month and year come from the key, whose digits 3 to 6 are "2501", hence "01/25"; the
    // event's own date would not tell the two apart here.
    for (const QString &e :
         {QStringLiteral("Carta de Correcao"),
          QStringLiteral(
              "Não possui valor fiscal. Simples representação do evento indicado abaixo."),
          QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."),
          QStringLiteral("NOTA FISCAL ELETRÔNICA"),
          QStringLiteral("MÊS / ANO DA EMISSÃO"),
          QStringLiteral("01/25"),
          QStringLiteral("000.001.234"),
          QStringLiteral("3525 0112 3456 7800 0195 5500 1000 0012 3411 2345 6787"),
          QStringLiteral("PRODUÇÃO"),
          QStringLiteral("20/01/2025 10:30:00"),
          QStringLiteral("110110"),
          QStringLiteral("SEQUÊNCIA DO EVENTO"),
          QStringLiteral("135 - Evento registrado e vinculado a NF-e"),
          QStringLiteral("135250000987654"),
          QStringLiteral("EMITENTE"),
          QStringLiteral("DISTRIBUIDORA PAULISTA DE ALIMENTOS E BEBIDAS LTDA"),
          QStringLiteral("DESTINATÁRIO / REMETENTE"),
          QStringLiteral("SUPERMERCADO BOA ESPERANÇA LTDA"),
          QStringLiteral("AVENIDA DOS BANDEIRANTES, 1500 GALPÃO 3"),
          QStringLiteral("CONDIÇÕES DE USO"),
          QStringLiteral("A Carta de Correcao e disciplinada pelo paragrafo 1o-A"),
          QStringLiteral("CORREÇÃO"),
          QStringLiteral("leia-se MARCA DPA ALIMENTOS."),
          QStringLiteral("Trevix 4.0")})
        EXPECT_TRUE(contem(t, e)) << e.toStdString();

    // Without the document the parties are left out.
    danfe.NomeDocumento = QStringLiteral("sem-documento");
    // The event source is still set, so the correction text prints although no document is passed.
    const QString sem = DANFeTeste::textoPdf(danfe.ImprimirEVENTOPDF());
    EXPECT_FALSE(sem.contains(QStringLiteral("EMITENTE")));
    EXPECT_TRUE(contem(sem, QStringLiteral("CORREÇÃO")));
}

// The numbered cases of the conditions of use run on the same line as the text before them.
TEST(DANFeEvento, CondicoesDeUsoQuebradas) {
    // The separator is replaced by a line break, except that the numbered cases stay attached to
    // the text that introduces them.
    const QString texto = TfrlDANFeEventoRLRetrato::CondicoesDeUso(TDetEvento::CondicaoDeUsoPadrao,
                                                                   QStringLiteral("|"));
    EXPECT_TRUE(texto.contains(QStringLiteral("relacionado com:\nI - as variaveis")))
        << texto.toStdString();
    EXPECT_EQ(TfrlDANFeEventoRLRetrato::CondicoesDeUso(QStringLiteral("a|b"), QStringLiteral("|")),
              QStringLiteral("a\nb"));
}

// A cancellation printed without its justification, an unregistered event showing a status
// or registration date, or the engine's event batch or loaded document not used.
TEST(DANFeEvento, CancelamentoEDocumentoDaColecao) {
    TFxNFe motor;
    TFxNFeDANFeRL danfe;
    danfe.setFxNFe(&motor);
    // This refers to the note inside the engine's collection, so filling it here is what loads the
    // document used by the engine print below.
    TNFe &nfe = motor.NotasFiscais.Add().NFe;
    NotaExemplo::Rica(nfe);
    TInfEventoCollectionItem item;
    item.InfEvento.chNFe = nfe.infNFe.ID.mid(3);
    item.InfEvento.tpEvento = teCancelamento;
    item.InfEvento.tpAmb = taHomologacao;
    item.InfEvento.detEvento.xJust = QStringLiteral("DESISTÊNCIA DO COMPRADOR ANTES DA ENTREGA");
    item.InfEvento.detEvento.nProt = nfe.procNFe.nProt;
    const TEventoDANFe evento = TEventoDANFe::DoItem(item);
    motor.EventoNFe.Evento.append(item);
    // With a null document the page is built from the event alone.
    const ReportLayout layout = danfe.GerarLayoutEvento(evento, nullptr);
    const QString textos = DANFeTeste::textos(layout.pages()[0]);
    EXPECT_TRUE(textos.contains(QStringLiteral("JUSTIFICATIVA")));
    EXPECT_TRUE(textos.contains(QStringLiteral("DESISTÊNCIA DO COMPRADOR ANTES DA ENTREGA")));
    EXPECT_TRUE(textos.contains(QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL")));
    EXPECT_FALSE(textos.contains(QStringLiteral("CONDIÇÕES DE USO")));
    // The status element is placed even for an event with no registration result; its text is
    // empty, so the check is on the text and not on a null pointer.
    EXPECT_EQ(DANFeTeste::elemento(layout.pages()[0], QStringLiteral("statusEvento"))->text,
              QString());

    // Printed through the engine, from its event batch, the loaded document with the event's
    // key supplies the parties.
    QTemporaryDir pasta;
    danfe.PathPDF = pasta.path();
    // The engine reaches this danfe through setFxNFe, so PathPDF must be set on it before the
    // call.
    const QString t = DANFeTeste::textoPdf(motor.ImprimirEventoPDF());
    EXPECT_TRUE(contem(t, QStringLiteral("SUPERMERCADO BOA ESPERANÇA LTDA"))) << t.toStdString();
    EXPECT_TRUE(contem(t, QStringLiteral("Cancelamento")));
}
