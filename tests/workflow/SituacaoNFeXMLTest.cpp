// The situation-file analysis and the error dialogs of the send and of the treatment.
#include "SituacaoNFeXML.h"

#include "TextosSefaz.h"

#include <gtest/gtest.h>

namespace {
// A correction letter: type 110110, status 135, registered on 2 December. The type appears in both
// the request and the return part, so a reader must choose the block it takes values from. Neither
// the type nor the status may be taken for a cancellation.
const char *kEventoCCe =
    "<procEventoNFe><evento><infEvento><tpEvento>110110</tpEvento></infEvento></evento>"
    "<retEvento versao=\"1.00\"><infEvento><cStat>135</cStat><xMotivo>Evento registrado e "
    "vinculado a NF-e</xMotivo><chNFe>35261211222333000181550010000045011000000017</chNFe>"
    "<tpEvento>110110</tpEvento><dhRegEvento>2026-12-02T10:00:00-03:00</dhRegEvento>"
    "</infEvento></retEvento></procEventoNFe>";
// A cancellation, type 110111. Its status 155 and its date of 3 December differ from those of the
// letter and of the protocol, so a wrong source shows up in the expected values.
const char *kEventoCanc =
    "<procEventoNFe><evento><infEvento><tpEvento>110111</tpEvento></infEvento></evento>"
    "<retEvento versao=\"1.00\"><infEvento><cStat>155</cStat><xMotivo>Cancelamento "
    "homologado fora de prazo</xMotivo><chNFe>35261211222333000181550010000045011000000017"
    "</chNFe><tpEvento>110111</tpEvento><dhRegEvento>2026-12-03T11:30:15-03:00</dhRegEvento>"
    "</infEvento></retEvento></procEventoNFe>";

// Puts the events after the authorisation protocol, which leaves several cStat values in one text:
// 101 for the whole answer, 100 inside protNFe, then one per event. Taking the wrong one fails the
// cStat comparison.
QString sit(const QString &eventos) {
    return QStringLiteral("<retConsSitNFe><cStat>101</cStat><xMotivo>Cancelamento de NF-e "
                          "homologado</xMotivo><protNFe><infProt><chNFe>35261211222333000181550010"
                          "000045011000000017</chNFe><dhRecbto>2026-12-01T09:00:00-03:00"
                          "</dhRecbto><cStat>100</cStat></infProt></protNFe>") +
           eventos + QStringLiteral("</retConsSitNFe>");
}
} // namespace

// Catches the cancellation read from a correction letter registered before it.
TEST(SituacaoNFeXML, CancelamentoDepoisDeCCe) {
    struct Caso {
        const char *nome;
        QString texto;
        int cStat;
        QString xMotivo;
        bool cancelado;
        QString dh; // dd/MM/yyyy hh:mm:ss, "" for the zero date
    };
    // With both events present, the second one has to win: 155 and 3 December, not 135 and 2
    // December. Without an event the outer 101 and the protocol's date are expected, and Cancelado
    // stays false although the outer text speaks of a cancellation. In the last row the date
    // becomes "xx11:30:15-03:00"; only the date is lost, while status, reason and Cancelado still
    // come from the event.
    const Caso casos[] = {
        {"so cancelamento", sit(kEventoCanc), 155,
         QStringLiteral("Cancelamento homologado fora de prazo"), true, "03/12/2026 11:30:15"},
        {"CC-e antes do cancelamento", sit(QString::fromUtf8(kEventoCCe) + kEventoCanc), 155,
         QStringLiteral("Cancelamento homologado fora de prazo"), true, "03/12/2026 11:30:15"},
        {"sem evento", sit({}), 101, QStringLiteral("Cancelamento de NF-e homologado"), false,
         "01/12/2026 09:00:00"},
        {"dhRegEvento ilegivel", sit(QString::fromUtf8(kEventoCanc).replace("2026-12-03T", "xx")),
         155, QStringLiteral("Cancelamento homologado fora de prazo"), true, ""},
    };
    for (const Caso &c : casos) {
        const SituacaoNFe s = SituacaoNFeXML::Analisar(c.texto);
        EXPECT_EQ(s.cStat, c.cStat) << c.nome;
        EXPECT_EQ(s.xMotivo, c.xMotivo) << c.nome;
        EXPECT_EQ(s.Cancelado, c.cancelado) << c.nome;
        // Zero is mapped to an empty text first, because formatting it would give a real-looking
        // date in 1899.
        const QString dh = s.dhRecbto == 0 ? QString()
                                           : DateTimeUtil::toQDateTime(s.dhRecbto)
                                                 .toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        EXPECT_EQ(dh, c.dh) << c.nome;
    }
}

// Catches a tag with a closing mark before its opening one, or a missing file, giving a value.
TEST(SituacaoNFeXML, ExtracaoTolerante) {
    // The closing mark has to be searched after the opening one; a search from the start would hit
    // the stray "</a>" at position 0.
    EXPECT_EQ(SituacaoNFeXML::ExtrairEntreTags("</a>x<a>1</a>", "a"), QStringLiteral("1"));
    EXPECT_EQ(SituacaoNFeXML::ExtrairEntreTags("<a>1", "a"), QString());
    // The opening argument "<b" has no ">", and the result keeps both marks, unlike
    // ExtrairEntreTags.
    EXPECT_EQ(SituacaoNFeXML::ExtrairBloco("x</b><b>y</b>", "<b", "</b>"),
              QStringLiteral("<b>y</b>"));
    // A file that cannot be read gives cStat -1 instead of an exception, so callers can tell it
    // from a real status.
    const SituacaoNFe s = SituacaoNFeXML::AnalisarArquivo("/nao/existe-sit.xml");
    EXPECT_EQ(s.cStat, -1);
    EXPECT_FALSE(s.Cancelado);
}

// Catches a dialog table out of order or a pattern that does not match as the operator's texts
// need (several dialogs for one message, number patterns case-exact).
TEST(TextosSefaz, DialogosPorPadrao) {
    // This one message matches two patterns, and both dialogs must come back in table order.
    const QStringList envio = TextosSefaz::DialogosEnvio("Rejeicao: nro(Número) invalido");
    ASSERT_EQ(envio.size(), 2);
    EXPECT_TRUE(envio.at(0).startsWith("Parceiro sem nro"));
    EXPECT_TRUE(envio.at(1).startsWith("Nenhum NUMERO"));
    EXPECT_TRUE(TextosSefaz::DialogosEnvio("Connection Time Out")
                    .first()
                    .startsWith("Servidor da Sefaz inativo"));
    EXPECT_TRUE(TextosSefaz::DialogosEnvio("sem padrao").isEmpty());
    const QStringList trat = TextosSefaz::DialogosTratamento("501 - Rejeicao: intempestivo");
    ASSERT_EQ(trat.size(), 1);
    EXPECT_TRUE(trat.first().startsWith("501 - Rejeição: Cancelamento intempestivo."));
    // The pair differs by one digit: 7 counts as unreachable and 77 does not, so a plain prefix
    // match on the number would be wrong.
    EXPECT_TRUE(TextosSefaz::SefazInalcancavel("Erro Interno: 7\r\nErro HTTP: 0"));
    EXPECT_FALSE(TextosSefaz::SefazInalcancavel("Erro Interno: 77\r\nErro HTTP: 0"));
}
