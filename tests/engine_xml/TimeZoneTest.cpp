#include "DataHoraFuso.h"
#include "FxDFeException.h"
#include "NFeFixtures.h"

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
    conf.SetTimeZoneStr(QStringLiteral("+01:30"));
    EXPECT_EQ(DataHoraFuso::Formatar(dt, "SP", conf), "2025-03-10T10:30:00+01:30");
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

// A manual offset that is not valid is refused with the configuration's messages.
TEST(TimeZone, ManualOffsetValidation) {
    struct Case {
        const char *texto;
        const char *erro;
    };
    const Case cases[] = {
        {"-3:00", "Tamanho de TimeZone deve ser 6. Ex: -03:00"},
        {"03:000", "Primeiro caractere deve ser \"+,-\". Ex: -03:00"},
        {"-03-00", "Quarto caractere deve ser \":\". Ex: -03:00"},
        {"-12:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"+15:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"-03:60", "Minuto deve estar entre 0 a 59. Ex: -03:00"},
        {"-0x:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
    };
    for (const Case &c : cases) {
        TTimeZoneConf conf;
        conf.SetTimeZoneStr(QStringLiteral("-02:00"));
        try {
            conf.SetTimeZoneStr(QString::fromLatin1(c.texto));
            ADD_FAILURE() << c.texto;
        } catch (const EFxDFeException &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.erro));
        }
        EXPECT_EQ(conf.TimeZoneStr(), "-02:00"); // a refused text leaves the setting as it was
    }
    TTimeZoneConf ok;
    ok.SetTimeZoneStr(QStringLiteral("+14:00"));
    EXPECT_EQ(ok.TimeZoneStr(), "+14:00");
}
