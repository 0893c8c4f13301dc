// A firm made from a sample on any day starts with the sample's month moved into its own first month: the
// orders fall due over it, the projects and jobs named by their year are of its year, and the month's
// records, postings and readings stand in it, each the same number of days from the others as in the sample.

#include "maintenance/firms/new_firm.h"
#include "maintenance/firms/sample_dates.h"
#include "maintenance/maintenance_test.h"
#include "platform/values/czech.h"
#include "support/user.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct ShiftCase {
    Date sampleMonth;
    Date firmMonth;
    const char* given;
    const char* moved;
};

// Dates in texts move as dates do, a year standing alone by the years between the months, and figures that
// are no year or no day of the calendar stay.
TEST(SampleDateShift, MovesDatesAndYearsOfTexts) {
    const Date january26(2026, 1, 1), january27(2027, 1, 1), april27(2027, 4, 1);
    const std::vector<ShiftCase> cases{
        {january26, january27, "DPJ2026", "DPJ2027"},
        {january26, january27, "SPH-DEBET(05.01.2026)", "SPH-DEBET(05.01.2027)"},
        {january26, january27, "SPH-KREDIT(01.12.2025)", "SPH-KREDIT(01.12.2026)"},
        {january26, january27, "Režijní náklady za leden 2026", "Režijní náklady za leden 2027"},
        {january26, january27, "PE-2025-12", "PE-2026-12"},
        {january26, january27, "VY0200000001", "VY0200000001"},
        {january26, january27, "CZ26947111 a 120262", "CZ26947111 a 120262"},
        {january26, january27, "31.02.2026", "31.02.2026"},
        {january26, april27, "Z 5.1.2026 a 31.01.2026", "Z 5.4.2027 a 30.04.2027"},
        {january26, april27, "DPJ2026", "DPJ2027"},
        {january26, january26, "DPJ2026", "DPJ2026"},
        {Date(), january27, "DPJ2026", "DPJ2026"},
    };
    for (const ShiftCase& each : cases)
        EXPECT_EQ(SampleDateShift(each.sampleMonth, each.firmMonth).moved(QString(each.given)), each.moved)
            << each.given;
}

// The last day of a month stays the last day of its month; another day keeps its number where the month has
// it.
TEST(SampleDateShift, KeepsTheMonthsEnd) {
    const SampleDateShift intoApril({2026, 1, 1}, {2027, 4, 1}), intoMarch({2026, 1, 1}, {2028, 2, 1});
    EXPECT_EQ(intoApril.moved(Date(2026, 1, 31)), Date(2027, 4, 30));
    EXPECT_EQ(intoApril.moved(Date(2026, 1, 30)), Date(2027, 4, 30));
    EXPECT_EQ(intoApril.moved(Date(2026, 2, 28)), Date(2027, 5, 31));
    EXPECT_EQ(intoApril.moved(Date(2025, 12, 1)), Date(2027, 3, 1));
    EXPECT_EQ(intoMarch.moved(Date(2026, 1, 31)), Date(2028, 2, 29));
    EXPECT_EQ(intoMarch.moved(Date(2026, 1, 29)), Date(2028, 2, 29));
    EXPECT_EQ(intoApril.moved(Date()), Date());
    EXPECT_EQ(intoApril.moved(DateTime(Date(2026, 1, 13), 7, 30)), DateTime(Date(2027, 4, 13), 7, 30));
}

/// A firm made from a sample by its user on 2 January 2027, its period the year 2027.
class SampleMonth : public testing::Test {
protected:
    SampleMonth() { Clock::set(DateTime(Date(2027, 1, 2), 8, 0, 0)); }
    ~SampleMonth() override { Clock::set({}); }

    void make(const QString& sample) {
        User user;
        user.start([&] { fino = vytvornovou(); });
        user.type("nazev", "Nová firma").click("Vytvořit").pick("vzory", "VZORY\\" + sample);
        user.click("Vybrat").sees("Firma je založena").click("OK");
        ASSERT_GT(fino, 0);
    }

    /// The fields of every live row of the firm's table, each row as one line of them.
    static QStringList rows(const QString& table, const QStringList& fields, const QString& tag = {}) {
        QStringList lines;
        for (const Record& row : openTable("DATA\\" + table, tag).all()) {
            QStringList values;
            for (const QString& field : fields)
                values << row.value(field).toDisplay().trimmed();
            lines << values.join(' ');
        }
        return lines;
    }

    TestInstallation installation{maintenanceModules, Firms::None};
    int fino = -1;
};

// The card plant's orders of January 2026 are those of January 2027: due from 15 January to 13 February
// 2027, under the projects of 2027, the jobs taken in on their January days of 2027 and last year's finished
// job in December 2026; the output check's records and the month's overheads stand in January 2027, the
// overheads on its last day, so that the spreading of January 2027 finds them.
TEST_F(SampleMonth, TheCardPlantsOrdersFallDueOverItsFirstMonth) {
    make("KARTY");
    QStringList orders;
    for (const QString& line :
         rows("SYPOHB01", {"DOKLAD", "VCISLO", "PROJEKT", "SPLDAT", "VYSTDAT"}, "doklad")) {
        if (line.startsWith("VY"))
            orders << line;
    }
    EXPECT_THAT(orders, ElementsAre("VY0100000001 SPH-DEBET(05.01.2027) SPH2027 23.01.2027 01.01.2027",
                                    "VY0100000002 DPJ-VYROBA(07.01.2027) DPJ2027 27.01.2027 01.01.2027",
                                    "VY0100000003 DPJ-PRUKAZ(12.01.2027) DPJ2027 28.01.2027 01.01.2027",
                                    "VY0100000004 LETNA-VERNOST LETNA2027 30.01.2027 01.01.2027",
                                    "VY0100000005 SPH-KREDIT(01.12.2026) SPH2026 01.01.2027 01.01.2027",
                                    "VY0100000006 DRUHA-SERIE(19.01.2027) SPH2027 13.02.2027 01.01.2027",
                                    "VY0100000007 NAHRADNI-PRUKAZY(06.01.2027) DPJ2027 15.01.2027 01.01.2027",
                                    "VY0200000001 HRADEC-PERSO(14.01.2027) SPH2027 29.01.2027 01.01.2027",
                                    "VY0200000002 HRADEC-MAILING(16.01.2027) SPH2027 30.01.2027 01.01.2027",
                                    "VY0200000003 PRUKAZY-DATA DPJ2027 26.01.2027 01.01.2027",
                                    "VY0500000001 SITY-DEBET(08.01.2027) SPH2027 16.01.2027 01.01.2027",
                                    "VY0500000002 MP-OVERLAY(09.01.2027) SPH2027 16.01.2027 01.01.2027"));
    EXPECT_THAT(rows("SYPOHB01", {"DOKLAD", "POPIS", "VYSTDAT", "PHDAT"}),
                testing::Contains("UD0100000001 Režijní náklady za leden 2027 31.01.2027 31.01.2027"));
    EXPECT_THAT(rows("UCKOHB01", {"DOKLAD", "UCETNO", "STREDISKO", "DATUM"}),
                testing::IsSupersetOf({"UD0100000001 502 02 31.01.2027", "UD0100000001 321  31.01.2027"}));
    EXPECT_THAT(rows("VYPREB01", {"DOKLAD", "STAV", "DATZADA"}).filter("VK-KART1"),
                ElementsAre(QString("VY0100000007 VK-KART1 13.01.2027")));
}

// The vending firm's machines were last read at the end of December 2026, before its first month, so that the
// month's statements come after the readings; each was installed a year later than in the sample, and the
// price of their components holds from the month's first day.
TEST_F(SampleMonth, TheVendingMachinesAreReadBeforeItsFirstMonth) {
    make("AUTOMATY");
    EXPECT_THAT(rows("SZCISL01", {"VCISLO", "DATPOC", "INFDAT", "INSTDAT"}),
                testing::IsSupersetOf({"NA-0101 30.12.2026 30.12.2026 14.05.2025",
                                       "NA-0201 29.12.2026 29.12.2026 01.09.2024"}));
    QStringList prices = rows("SZKOMP01", {"PLATIOD"});
    prices.removeDuplicates();
    EXPECT_THAT(prices, ElementsAre("01.01.2027"));
}

// The wire works' batch of rods from the December before is a batch of December 2026.
TEST_F(SampleMonth, TheWireWorksBatchesAreOfItsYear) {
    make("DRAT");
    EXPECT_THAT(rows("SKSCHB01", {"KOD", "SCISLO"}), testing::Contains("GPE PE-2026-12"));
    EXPECT_THAT(rows("SKSCHB01", {"SCISLO"}).filter("2025"), IsEmpty());
}

// Nothing of the shop is dated but its opening stock, which is received on the period's first day.
TEST_F(SampleMonth, TheShopStartsOnItsFirstDay) {
    make("OBCHOD");
    EXPECT_THAT(rows("SYPOHB01", {"DOKLAD", "VYSTDAT"}, "doklad"),
                ElementsAre("DL0120270001 01.01.2027", "ID0100000000 01.01.2027"));
}

} // namespace
} // namespace tavelorn
