/*
 * Tests whether a partner's overdue debt lets another order through. The fixture leaves ALFA one
 * unpaid invoice; the tests set rights or partner fields, move the working day around the due date
 * with books.on and run the check inside the orders unit. The check returns yes or no and puts its
 * message to the scripted user, so user.expect has to stand before the call it answers.
 */
#include "core/context/unit.h"
#include "documents/checks/credit.h"
#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::HasSubstr;

/// ALFA owes 121 on an invoice due on 2 March; each test checks an order of his.
class Credit : public BooksTest {
protected:
    Credit() {
        books.addPartner("BETA");
        owed = sell("ALFA", Date(2026, 3, 2));
    }

    // `price` is before tax: the default 100 makes an invoice of 121, a price of 1 one of 1.21.
    DocumentNumber sell(const QString& partner, Date due, Decimal price = 100) {
        return books.write("FV", {{"A1", 1, price}}, {.partner = partner, .fields = {{sypohb::spldat, due}}});
    }

    void partner(const QString& kod, const Changes& fields) {
        Cursor partners = firm.unit("FV").open(obprtn::table, "partner");
        ASSERT_TRUE(partners.seek("01", kod));
        partners.update(fields);
    }

    bool check(const DocumentNumber& document, const QString& kod = "ALFA", const CreditCheck& mode = {}) {
        UnitScope orders(firm.unit("OP"));
        // An empty partner code goes with an empty location, which leaves the check to the partner
        // stored on the document, if there is one.
        return KONTRDOKLKREDIT(firm.database(), "01", document, kod, kod.isEmpty() ? "" : "01", mode);
    }

    // Stands for an order not yet saved: no document is written under this number, so its partner
    // comes from the argument alone.
    const DocumentNumber newOrder{"OP01"};
    DocumentNumber owed;
};

TEST_F(Credit, OverdueDebtOverTheLimitIsAskedAboutOrRefused) {
    books.on(Date(2026, 3, 3));
    user.expect("Odběratel překročil nastavený kredit", Answer::Cancel);
    EXPECT_FALSE(check(newOrder));
    user.expect("Fakturováno:", Answer::Ok);
    EXPECT_TRUE(check(newOrder));

    // KREDITBLOK turns the question into a refusal. Reservations keep the question until
    // KREDREZBLK is set as well.
    firm.set("KREDITBLOK", true, {"OP"});
    user.expect("POZOR!");
    EXPECT_FALSE(check(newOrder));
    user.expect("POZOR!", Answer::Ok);
    EXPECT_TRUE(check(newOrder, "ALFA", {.reservation = true})) << "reservations ask KREDREZBLK";
    firm.set("KREDREZBLK", true, {"OP"});
    user.expect("POZOR!");
    EXPECT_FALSE(check(newOrder, "ALFA", {.reservation = true}));
}

TEST_F(Credit, TheGraceDaysCountFromTheDueDate) {
    firm.set("KREDITHAJ", true, {"OP"});
    partner("ALFA", {{obprtn::operiod, 5}});
    // Due on 2 March + 5 days of grace = 7 March, still in time; 8 March is the first day overdue.
    books.on(Date(2026, 3, 7));
    EXPECT_TRUE(check(newOrder)) << "due date and grace end today";
    books.on(Date(2026, 3, 8));
    user.expect("POZOR!", Answer::Cancel);
    EXPECT_FALSE(check(newOrder));
}

TEST_F(Credit, ANewDocumentFallsBackOnTheFirmsGrace) {
    firm.set("SPLHAJ", 10, {"SY"});
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}});
    // The firm's 10 days move the unsaved order's limit to 2 + 10 = 12 March, so on the 10th it
    // passes; for the stored order the invoice is overdue since 2 March.
    books.on(Date(2026, 3, 10));
    EXPECT_TRUE(check(newOrder));
    user.expect("POZOR!", Answer::Cancel);
    EXPECT_FALSE(check(order, "")) << "a stored document has no grace of the firm";
}

TEST_F(Credit, TheLimitIsWhatMayBeOverdue) {
    partner("ALFA", {{obprtn::kredit1, 121}, {obprtn::nazev, "Alfa s.r.o."}});
    books.on(Date(2026, 4, 1));
    EXPECT_TRUE(check(newOrder)) << "equal is not over";

    user.expect("Odběratel Alfa s.r.o.\rmá nastavený kredit ve výši:        121,00\r\r"
                "Fakturováno:        121,00\rNeuhrazeno :        121,00\rPo splatnosti:        121,00");
    EXPECT_TRUE(check(newOrder, "ALFA", {.inform = true}));

    sell("ALFA", Date(2026, 3, 20), 1);
    user.expect("Po splatnosti:        122,21");
    EXPECT_FALSE(check(newOrder, "ALFA", {.inform = true})) << "told, and refused";
}

TEST_F(Credit, PaidInvoicesAndThoseOfOtherPartnersDoNotCount) {
    books.pay(owed);
    sell("BETA", Date(2026, 3, 2));
    books.on(Date(2026, 4, 1));
    EXPECT_TRUE(check(newOrder));
    user.expect("POZOR!", Answer::Cancel);
    EXPECT_FALSE(check(newOrder, "BETA"));
}

TEST_F(Credit, WithAdvancesOverpaidInvoicesLowerTheDebt) {
    partner("ALFA", {{obprtn::kredit1, 1000}});
    // 150 paid on 121 leaves −29. Without advances this invoice is left out of both sums; with
    // them 121 + 121 = 242 is invoiced and 121 − 29 = 92 unpaid, and the order's advance of 50 is
    // listed apart.
    books.pay(sell("ALFA", Date(2026, 3, 2)), {.amount = 150});
    books.write("OP", {{"A1", 1, 100}},
                {.fields = {{sypohb::fdevcastka, 50_d}, {sypohb::spldat, Date(2026, 3, 2)}}});
    books.on(Date(2026, 4, 1));

    user.expect("Fakturováno:        121,00\rNeuhrazeno :        121,00");
    check(newOrder, "ALFA", {.inform = true});
    user.expect("Fakturováno:        242,00\rNeuhrazeno :         92,00\rPo splatnosti:         92,00\r\r"
                "Pož.zálohy   :         50,00\rNeuhrazeno :         50,00\rPo splatnosti:         50,00");
    check(newOrder, "ALFA", {.withAdvances = true, .inform = true});
}

TEST_F(Credit, OnlyTheIssueSideWithAPartnerIsChecked) {
    books.on(Date(2026, 4, 1));
    const DocumentNumber bought = books.write("FP", {{"A1", 1, 100}});
    EXPECT_TRUE(check(bought, ""));
    EXPECT_TRUE(check(newOrder, ""));
}

TEST_F(Credit, AStoredDocumentIsCheckedForThePartnerItIsGiven) {
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}}, {.partner = "BETA"});
    books.on(Date(2026, 4, 1));
    EXPECT_TRUE(check(order, "")) << "BETA owes nothing";
    user.expect("POZOR!", Answer::Cancel);
    EXPECT_FALSE(check(order, "ALFA")) << "the partner just entered owes";
}

TEST_F(Credit, WithKreditimodOnlyInvoicesOfTheModulesOrdersCount) {
    firm.set("KREDITIMOD", true, {"OP"});
    books.on(Date(2026, 3, 3));
    EXPECT_TRUE(check(newOrder)) << "a direct invoice comes from no order";
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}});
    books.permit(order);
    const DocumentNumber invoiced =
        books.invoice(order, {}, {.fields = {{sypohb::spldat, Date(2026, 3, 2)}}});
    // This link to an order of the module makes the invoice count, where ALFA's direct one did
    // not.
    EXPECT_EQ(books.header(invoiced)[sypohb::odoklad], order);
    user.expect("POZOR!", Answer::Cancel);
    EXPECT_FALSE(check(newOrder));
}

} // namespace
} // namespace tavelorn
