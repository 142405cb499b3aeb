#include "DataHoraFuso.h"
#include "FxDFeException.h"
#include "NFeFixtures.h"
#include "TNFeXmlReader.h"

#include <ctime>
#include <gtest/gtest.h>

// The state's legal offset, with daylight saving only where and while it applied.
TEST(TimeZone, OffsetByStateTable) {
    struct Case {
        const char *uf;
        QDate data;
        const char *offset;
    };
    const Case cases[] = {
        {"SP", QDate(2025, 3, 10), "-03:00"},
        {"AM", QDate(2025, 3, 10), "-04:00"},
        {"AC", QDate(2025, 3, 10), "-05:00"},
        {"MT", QDate(2025, 1, 10), "-04:00"},
        {"", QDate(2025, 3, 10), "-03:00"},
        {"91", QDate(2017, 1, 10), "-02:00"}, // as DF
        {"SP", QDate(2017, 1, 10), "-02:00"},
        {"MS", QDate(2017, 1, 10), "-03:00"},
        {"BA", QDate(2017, 1, 10), "-03:00"},
        {"AM", QDate(2017, 1, 10), "-04:00"},
        // Start: third Sunday of October (until 2017), first Sunday of November from 2018.
        {"SP", QDate(2016, 10, 15), "-03:00"},
        {"SP", QDate(2016, 10, 16), "-02:00"},
        {"SP", QDate(2018, 10, 21), "-03:00"},
        {"SP", QDate(2018, 11, 4), "-02:00"},
        // End: third Sunday of February, a week later when it is Carnival Sunday (2015: 15
        // February).
        {"SP", QDate(2016, 2, 20), "-02:00"},
        {"SP", QDate(2016, 2, 21), "-03:00"},
        {"SP", QDate(2015, 2, 21), "-02:00"},
        {"SP", QDate(2015, 2, 22), "-03:00"},
        {"SP", QDate(2019, 2, 16), "-02:00"},
        {"SP", QDate(2019, 2, 17), "-03:00"},
        // Abolished in 2019: no saving period started that year.
        {"SP", QDate(2019, 11, 10), "-03:00"},
        {"RJ", QDate(2020, 1, 10), "-03:00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DataHoraFuso::OffsetDoEstado(QString::fromLatin1(c.uf), c.data).toStdString(),
                  c.offset)
            << c.uf << " " << c.data.toString(Qt::ISODate).toStdString();
}

// The three modes and the text they produce.
TEST(TimeZone, ModesAndFormat) {
    TTimeZoneConf conf;
    const TDateTime dt = NFeFixtures::dataHora(2025, 3, 10, 10, 30, 0);
    conf.ModoDeteccao = tzManual;
    conf.SetTimeZoneStr(QStringLiteral("+01:00"));
    EXPECT_EQ(DataHoraFuso::Formatar(dt, "SP", conf), "2025-03-10T10:30:00+01:00");
    conf.ModoDeteccao = tzPCN;
    EXPECT_EQ(DataHoraFuso::Formatar(dt, "AC", conf), "2025-03-10T10:30:00-05:00");
    conf.ModoDeteccao = tzSistema;
    const int seconds = QDateTime::currentDateTime().offsetFromUtc();
    const QString expected = QStringLiteral("%1%2:%3")
                                 .arg(seconds < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                                 .arg(std::abs(seconds) / 3600, 2, 10, QChar(u'0'))
                                 .arg(std::abs(seconds) % 3600 / 60, 2, 10, QChar(u'0'));
    EXPECT_EQ(DataHoraFuso::Offset(dt, "SP", conf), expected);
    conf.ModoDeteccao = tzManual;
    conf.SetTimeZoneStr(QString());
    EXPECT_EQ(DataHoraFuso::Offset(dt, "SP", conf), expected); // empty manual text: the system's
}

// A manual offset is taken only as the layout's date-time type takes it (whole hours from -11:00 to
// +12:00, two digits each); anything else is refused with the configuration's messages.
TEST(TimeZone, ManualOffsetValidation) {
    struct Case {
        const char *texto;
        const char *erro;
    };
    const char *hora = "Hora deve estar entre -11 a +12. Ex: -03:00";
    const char *minuto = "Minuto deve ser 00. Ex: -03:00";
    const Case cases[] = {
        {"-3:00", "Tamanho de TimeZone deve ser 6. Ex: -03:00"},
        {"03:000", "Primeiro caractere deve ser \"+,-\". Ex: -03:00"},
        {"-03-00", "Quarto caractere deve ser \":\". Ex: -03:00"},
        {"--3:00", hora},
        {"+-3:00", hora},
        {"- 3:00", hora},
        {"-+3:00", hora},
        {"-0x:00", hora},
        {"-12:00", hora},
        {"+13:00", hora},
        {"+14:00", hora},
        {"-03:30", minuto},
        {"-03:60", minuto},
        {"-03:+0", minuto},
    };
    for (const Case &c : cases) {
        TTimeZoneConf conf;
        conf.SetTimeZoneStr(QStringLiteral("-02:00"));
        try {
            conf.SetTimeZoneStr(QString::fromLatin1(c.texto));
            ADD_FAILURE() << c.texto;
        } catch (const EFxDFeException &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.erro)) << c.texto;
        }
        EXPECT_EQ(conf.TimeZoneStr(), "-02:00"); // a refused text leaves the setting as it was
    }
    for (const char *aceito : {"+12:00", "-11:00", "+00:00", "-00:00", "-03:00"}) {
        TTimeZoneConf ok;
        ok.SetTimeZoneStr(QString::fromLatin1(aceito));
        EXPECT_EQ(ok.TimeZoneStr(), QString::fromLatin1(aceito));
    }
}

namespace {
// The machine's zone for the scope of a test (libc and Qt read TZ anew on each conversion).
class FusoDaMaquina {
public:
    explicit FusoDaMaquina(const char *tz)
        : m_tinha(qEnvironmentVariableIsSet("TZ")), m_anterior(qgetenv("TZ")) {
        qputenv("TZ", tz);
        tzset();
    }
    ~FusoDaMaquina() {
        if (m_tinha)
            qputenv("TZ", m_anterior);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_tinha;
    QByteArray m_anterior;
};
} // namespace

// Dates are calendar values, not instants: on the days Brazilian daylight saving started (midnight
// skipped to 01:00 in the machine's zone) a date and an early time survive writing, reading and the
// access key, whatever zone the machine runs in.
TEST(TimeZone, SavingStartDaysSurviveTheMachinesZone) {
    const struct {
        int ano, mes, dia, hora, minuto;
        const char *dhEmi;
        const char *dVenc;
        const char *aamm;
    } casos[] = {
        {2016, 10, 16, 0, 30, "2016-10-16T00:30:00-02:00", "2016-10-16", "1610"},
        {2018, 11, 4, 0, 0, "2018-11-04T00:00:00-02:00", "2018-11-04", "1811"},
        {2008, 10, 19, 0, 59, "2008-10-19T00:59:00-02:00", "2008-10-19", "0810"},
        {2025, 3, 10, 0, 30, "2025-03-10T00:30:00-03:00", "2025-03-10", "2503"},
    };
    for (const char *tz : {"America/Sao_Paulo", "UTC"}) {
        const FusoDaMaquina fuso(tz);
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(tz) + " " + c.dhEmi);
            TNFe nfe;
            NFeFixtures::documentoBase(nfe);
            nfe.Ide.dEmi = NFeFixtures::dataHora(c.ano, c.mes, c.dia, c.hora, c.minuto, 0);
            nfe.Ide.dSaiEnt = nfe.Ide.dEmi;
            nfe.Cobr.Fat.nFat = QStringLiteral("1");
            TDupCollectionItem &dup = nfe.Cobr.Dup.New();
            dup.nDup = QStringLiteral("001");
            dup.dVenc = NFeFixtures::dataHora(c.ano, c.mes, c.dia);
            dup.vDup = 1;
            TNFeXmlWriter writer(nfe);
            NFeFixtures::configurar(writer);
            writer.GerarXml();
            const QByteArray xml = writer.Xml();
            EXPECT_TRUE(xml.contains(QByteArray("<dhEmi>") + c.dhEmi + "</dhEmi>"));
            EXPECT_TRUE(xml.contains(QByteArray("<dhSaiEnt>") + c.dhEmi + "</dhSaiEnt>"));
            EXPECT_TRUE(xml.contains(QByteArray("<dVenc>") + c.dVenc + "</dVenc>"));
            EXPECT_EQ(nfe.infNFe.ID.mid(5, 4), QLatin1String(c.aamm));

            TNFe lido;
            TNFeXmlReader reader(&lido);
            reader.Arquivo = xml;
            reader.LerXml();
            EXPECT_DOUBLE_EQ(lido.Ide.dEmi, nfe.Ide.dEmi);
            EXPECT_DOUBLE_EQ(lido.Cobr.Dup.Items(0).dVenc, dup.dVenc);
            TNFeXmlWriter again(lido);
            NFeFixtures::configurar(again);
            again.GerarXml();
            EXPECT_EQ(again.Xml().toStdString(), xml.toStdString());
        }
    }
}
