// The month-end spreading of the sample plant's overheads at its edges: the day the lines are booked on for
// periods within and across months, a run that finds costs and no cards, centres listed twice and wages kept
// apart, and an order whose centre has no costs while centre 02 has none either.

#include "cards/card_menu.h"
#include "cards/spreading/overhead_spreading.h"
#include "cards/tools/write_off.h"
#include "core/context/session.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/vypreb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "sample_plant.h"

#include <QDir>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Cards of VY05 weigh double, the others their number.
const QString weighing = "FUNCTION vratkorvarezie(mnoz, jedn)\r\n"
                         "RETURN IIF(jedn == \"VY05\", mnoz * 2, mnoz)\r\n";

QString inFirm(const QString& name) {
    return Unit::current().firm().folder() + name;
}
QString inStart(const QString& name) {
    return QDir(startFolder()).filePath(name);
}

class OverheadSpreadingEdges : public SamplePlant {
protected:
    OverheadSpreadingEdges() {
        Cursor headers = openHeaders(books->unitOf(a));
        EXPECT_TRUE(headers.seek(a));
        headers.update({{sypohb::stredisko, "02"}});
        writeText(inFirm("VRATKORVAREZIE.PRG"), weighing);
        // The sample's own month is taken out, so that every cost and card here is the case's own.
        Cursor ledger = books->unit("SK").open(uckohb::table);
        while (ledger.locate(
            [](const Record& line) { return line[uckohb::doklad] == DocumentNumber("UD0100000001"); }))
            ledger.remove();
        Cursor records = books->unit("VY").open(vypreb::table);
        while (records.locate(
            [](const Record& row) { return row[vypreb::doklad] == DocumentNumber("VY0100000007"); }))
            records.remove();
    }

    void post(const QString& centre, const QString& account, const Decimal& amount,
              Date day = Date(2026, 1, 10)) const {
        books->unit("SK")
            .open(uckohb::table)
            .insert({{uckohb::doklad, DocumentNumber("ID0100000000")},
                     {uckohb::stredisko, centre},
                     {uckohb::ucetno, account},
                     {uckohb::ucstr, amount > 0},
                     {uckohb::castka, amount.abs()},
                     {uckohb::datum, day},
                     {uckohb::zruseno, false}});
    }
    /// First-quality cards of an output check of an order of VY01.
    void checked(const DocumentNumber& order, Date day, const Decimal& cards) const {
        books->unitOf(order)
            .open(vypreb::table)
            .insert({{vypreb::doklad, order},
                     {vypreb::stav, "VK-KART1"},
                     {vypreb::mnoz, cards},
                     {vypreb::datzada, day}});
    }
    /// The overhead lines of an order as "code day quantity/permitted or delivered unit price total".
    QStringList overheads(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& line : books->lines(order)) {
            if (line[skpzhb::typ] == u"VK" && QString(line[skpzhb::kod]).startsWith(u"3-0"))
                rows << QString("%1 %2 %3/%4 %5 %6")
                            .arg(QString(line[skpzhb::kod]).trimmed(), czech::date(line[skpzhb::datusk]),
                                 line[skpzhb::mnoz].toString(0),
                                 (line[skpzhb::mnpovo] + line[skpzhb::dodano]).toString(0),
                                 line[skpzhb::djcena].toString(3), line[skpzhb::cena].toString(2));
        }
        return rows;
    }
    /// The days that the order's overhead lines of a day of production were booked on.
    QStringList bookedOn(const DocumentNumber& order, Date made) const {
        QStringList keys;
        for (const Record& line : books->lines(order))
            if (line[skpzhb::typ] == u"VK" && line[skpzhb::datusk] == made)
                keys << line[skpzhb::cislopz];
        QStringList days;
        for (const Record& voucher : books->unitOf(order).open(skuchb::table).all())
            if (keys.contains(voucher[skuchb::cislopz]))
                days << czech::date(voucher[skuchb::datum]);
        days.removeDuplicates();
        return days;
    }
    void spread(const QString& from, const QString& to) {
        user.chooseByKeys(cardMenu({"Nástroje skladu", "Rozpouštění nákladů na kartu"}));
        user.type("oddata", from).type("dodata", to).click("Provést");
    }
    QString report() const {
        return fileExists(overheadReportFile()) ? readText(overheadReportFile()) : QString();
    }
    QString audit() const {
        return fileExists(writeOffAuditFile()) ? readText(writeOffAuditFile()) : QString();
    }

    const DocumentNumber a{"VY0100000001"};
};

TEST_F(OverheadSpreadingEdges, TheLinesAreBookedOnTheCloseOfTheMonthOrOnTheLastDay) {
    const struct {
        const char* from;
        const char* to;
        Date made;
        const char* booked;
    } cases[]{
        {"01.03.2026", "31.03.2026", Date(2026, 3, 10), "31.03.2026"}, // one month
        {"20.02.2026", "10.03.2026", Date(2026, 2, 25),
         "28.02.2026"}, // ends early in the next: the month before
        {"20.02.2026", "20.03.2026", Date(2026, 2, 21), "20.03.2026"}, // ends late in it: the last day
        {"01.12.2026", "31.12.2026", Date(2026, 12, 15), "31.12.2026"},
        {"05.01.2026", "20.01.2027", Date(2026, 1, 6), "31.01.2027"}, // the months alike, the years not
    };
    for (const auto& [from, to, made, booked] : cases) {
        post("02", "502100", 1000, made);
        checked(a, made, 100);
        spread(from, to);
        EXPECT_THAT(bookedOn(a, made), ElementsAre(booked)) << from << " - " << to;
        EXPECT_EQ(session().gdatum, Date(2026, 1, 20)) << "the working date comes back";
    }
}

TEST_F(OverheadSpreadingEdges, CostsWithoutCardsAreOnlyPooledAndCentresListedTwiceAreAdministrative) {
    // 21 is both administrative and sales; wages of the sales centre 10 stay in its pool, as only 01's wages
    // form the wage pool; 03's wages are its own costs.
    writeText(inStart("VYREZIE.TXT"), "MZU:521\r\nMZS:01\r\nVOS:10,21\r\n");
    post("02", "502100", 5000);
    post("03", "521000", 50);
    post("10", "518000", 2000);
    post("10", "521000", 300);
    post("21", "518000", 100);
    post("01", "512000", 400);
    post("01", "521000", 700);
    spread("01.01.2026", "20.01.2026");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Rozpouštění nákladů na kartu")));
    EXPECT_EQ(report(), "\r\nVR 5050; SPR 500; OBCH 2300; MZDY 700\r\n")
        << "no order-day entry, no more lines";
    EXPECT_THAT(overheads(a), IsEmpty());
    EXPECT_THAT(audit().toStdString(), HasSubstr((session().gaktjmeno.leftJustified(15) +
                                                  " 20.01.2026 ODPIS REZIE 01.01.2026 20.01.2026")
                                                     .toStdString()));
}

TEST_F(OverheadSpreadingEdges, WithoutCostsAtItsCentreNorAt02AnOrderIsCarriedByTheFirstCentre) {
    post("03", "502100", 1000);
    post("04", "502100", 500);
    post("01", "512000", Decimal(4) / Decimal(100)); // 0.0004 a card, 0.000 when rounded
    checked(a, Date(2026, 1, 5), 100);
    spread("01.01.2026", "20.01.2026");
    // 04 made nothing: its 500 go to 03, which carries the order of centre 02 with its 100 cards, 15 a card.
    EXPECT_EQ(report(), "\r\nVR 1500; SPR 0,04; OBCH 0; MZDY 0\r\n"
                        "\r\n03  ;1000;100;\r\n04  ;500;0;\r\n"
                        "\r\n03  ;1500;100;\r\n04  ;0;0;\r\n"
                        "\r\nVY010000000120260105;05.01.2026;100;02  ;1;0;0;0;0;100;0;");
    EXPECT_THAT(overheads(a), ElementsAre("3-02 05.01.2026 100/100 15.000 1500.00"))
        << "a pool of 0, or one that gives less than a thousandth a card, gives no line";
}

} // namespace
} // namespace tavelorn
