// The month-end spreading of the sample plant's overheads at its edges: the day the lines are booked on for
// periods within and across months, a run that finds costs and no cards, centres listed twice and wages kept
// apart, and an order whose centre has no costs while centre 02 has none either.

#include "cards/card_menu.h"
#include "cards/spreading/overhead_spreading.h"
#include "cards/tools/order_write_off.h"
#include "cards/tools/write_off.h"
#include "core/context/session.h"
#include "core/writes/write_context.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/vypreb.h"
#include "overhead_month.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"

#include <QDir>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class OverheadSpreadingEdges : public OverheadMonth {
protected:
    OverheadSpreadingEdges() {
        Cursor headers = openHeaders(books->unitOf(a));
        EXPECT_TRUE(headers.seek(a));
        headers.update({{sypohb::stredisko, "02"}});
        weighTheCasesOwnMonth();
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

    int vouchers_ = 0;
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

// A period that begins before 2011 counts the cards received by the vouchers alone, on the day each receipt
// was entered (not the voucher's own day, the 1st): C of VY05 received 300 cards on 20 December 2010
// (weighing 600) and had PVC issued for it, so it counts and carries centre 02's 1,200, 2 a weighted card. A
// of VY01 received 100 too, but its only issues are a NADP and a PP item, so it does not count, and its 50
// first-quality cards of the output check are not read in such a period. Months alike: booked on 31 December
// 2010.
TEST_F(OverheadSpreadingEdges, APeriodBefore2011CountsTheVouchersReceiptsOfOrdersWithRealIssues) {
    const DocumentNumber c{"VY0500000001"};
    const auto voucher = [&](const DocumentNumber& order, bool receipt, const QString& code, int quantity,
                             Date day) {
        const Unit stock = books->unitOf(order);
        QString key = order.text() + QString("I%1").arg(++vouchers_, 7, 10, QChar('0'));
        if (receipt) {
            std::vector<Record> lines = books->lines(order);
            const auto product =
                std::ranges::find_if(lines, [](const Record& line) { return line[skpzhb::hlav]; });
            if (product != lines.end()) {
                key = (*product)[skpzhb::cislopz];
            } else {
                stock.open(skpzhb::table)
                    .insert({{skpzhb::cislopz, order.text() + "00000050"},
                             {skpzhb::typ, "SK"},
                             {skpzhb::kod, code},
                             {skpzhb::hlav, true},
                             {skpzhb::skstr, true},
                             {skpzhb::mnoz, quantity}});
                key = order.text() + "00000050";
            }
        }
        // Rows as the vouchers of those years left them, not as a voucher written today would number them.
        WriteContext asStored;
        asStored.servisni_stav = asStored.replica = true;
        Cursor voucherRows = stock.open(skuchb::table);
        Record row = voucherRows.newRecord();
        voucherRows.insert(row.set({{skuchb::cislopz, key},
                                    {skuchb::cislouc, key},
                                    {skuchb::typ, "SK"},
                                    {skuchb::kod, code},
                                    {skuchb::skstr, receipt},
                                    {skuchb::mnoz, Decimal(quantity)},
                                    {skuchb::lokace, receipt ? "S1" : "LA"},
                                    {skuchb::datum, Date(2010, 12, 1)}, // the day the voucher is of
                                    {skuchb::mjedn, "ks"},
                                    {skuchb::distjedn, "ks"},
                                    {skuchb::distmnoz, Decimal(quantity)},
                                    {skuchb::djcena, Decimal(1)},
                                    {skuchb::skcena, Decimal(1)},
                                    {skuchb::dcena, Decimal(quantity)},
                                    {skuchb::cena, Decimal(quantity)},
                                    {skuchb::datzada, DateTime(day, 9, 30, 0)}}),
                           asStored);
        if (!receipt)
            return;
        Cursor items = stock.open(skpzhb::table, "cislopz");
        if (items.seek(key))
            items.update(Record(items.record())
                             .set({{skpzhb::mnoz, Decimal(quantity)}, {skpzhb::dodano, Decimal(quantity)}}),
                         asStored);
    };
    post("02", "502100", 1200, Date(2010, 12, 10));
    ASSERT_TRUE(writeOffOnto(c, "LA", {{c, Date(2026, 1, 10), "PVC-JADRO", 1}}));
    voucher(c, true, "SIT-DEBET", 300, Date(2010, 12, 20));
    voucher(a, true, "KPDEBE1000", 100, Date(2010, 12, 21));
    voucher(a, false, "NADP-LAK", 1, Date(2010, 12, 21));
    voucher(a, false, "PPFOLIE", 1, Date(2010, 12, 21));
    checked(a, Date(2010, 12, 22), 50);
    spread("01.12.2010", "31.12.2010");
    EXPECT_THAT(overheads(c), ElementsAre("3-02 20.12.2010 600/600 2.000 1200.00"));
    EXPECT_THAT(overheads(a), IsEmpty());
    EXPECT_THAT(bookedOn(c, Date(2010, 12, 20)), ElementsAre("31.12.2010"));
    EXPECT_THAT(report().toStdString(), HasSubstr("\r\nVY050000000120101220;"));
    EXPECT_THAT(report().toStdString(), HasSubstr(";600;"));
    EXPECT_THAT(report().toStdString(), testing::Not(HasSubstr("VY0100000001")));
}

// An order of the mailing production VY04 counts even with nothing issued for it: its 300 cards received on
// 10 January carry centre 02's 1,200 alone, 4 a card. The sample's card orders of VY01 have neither output
// checks nor receipts in the month, and get nothing.
TEST_F(OverheadSpreadingEdges, AMailingOrderCountsWithoutIssues) {
    if (!openTable(syjedn::table, "jednno").seek("FV", "04"))
        books->addUnit("FV", "04", "Faktury mailingu"); // the bookkeeper's partners are those of FV
    books->addItem("MAIL-A");
    const DocumentNumber mailing =
        Bookkeeper(session().firm(), "04")
            .write("VY", {{.kod = "MAIL-A",
                           .mnoz = 300,
                           .receipt = true,
                           .fields = {{skpzhb::hlav, true}, {skpzhb::lokace, "S1"}}}});
    ASSERT_TRUE(mailing.text().startsWith("VY04")) << mailing.text().toStdString();
    const QString product = books->lines(mailing).front()[skpzhb::cislopz];
    books->unitOf(mailing)
        .open(skrohb::table)
        .insert({{skrohb::cislopz, product},
                 {skrohb::cislouc, product},
                 {skrohb::lokace, "S1"},
                 {skrohb::kod, "MAIL-A"},
                 {skrohb::skstr, true},
                 {skrohb::mnoz, 300},
                 {skrohb::datum, Date(2026, 1, 10)}});
    post("02", "502100", 1200);
    spread("01.01.2026", "20.01.2026");
    EXPECT_THAT(overheads(mailing), ElementsAre("3-02 10.01.2026 300/300 4.000 1200.00"));
    EXPECT_THAT(overheads(a), IsEmpty());
}

} // namespace
} // namespace tavelorn
