#include "core/context/unit.h"
#include "documents/checks/credit.h"
#include "handles/obprtn.h"
#include "handles/sypohb.h"
#include "documents/saving/item_kind.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// ALFA (Alfa s.r.o.) owes 121 on an invoice due on 2 March; on 1 April it is overdue, there being no grace.
class CreditLimitEdges : public BooksTest {
protected:
    CreditLimitEdges() {
        books.addPartner("BETA");
        sell("ALFA");
        limit("ALFA", 0, "Alfa s.r.o.");
        books.on(Date(2026, 4, 1));
    }

    void sell(const QString& partner) {
        books.write("FV", {{"A1", 1, 100}},
                    {.partner = partner, .fields = {{sypohb::spldat, Date(2026, 3, 2)}}});
    }

    void limit(const QString& kod, Decimal kredit, const QString& nazev = {}) {
        Cursor partners = firm.unit("FV").open(obprtn::table, "partner");
        ASSERT_TRUE(partners.seek("01", kod));
        partners.update({{obprtn::kredit1, kredit}, {obprtn::nazev, nazev}});
    }

    bool check(const QString& kod = "ALFA", const CreditCheck& mode = {}) {
        UnitScope orders(firm.unit("OP"));
        return KONTRDOKLKREDIT(firm.database(), "01", newOrder, kod, "01", mode);
    }

    const DocumentNumber newOrder{"OP01"};
};

// The limit is compared to the haléř: 121.00 overdue against 120.99 is over, against 121.00 it is not.
// With advances, an advance of 50 overdue adds to it: 171.00 against 170.99 is over, against 171.00 not.
TEST_F(CreditLimitEdges, OneHalerOverTheLimitIsOver) {
    books.write("OP", {{"A1", 1, 100}},
                {.fields = {{sypohb::fdevcastka, 50_d}, {sypohb::spldat, Date(2026, 3, 2)}}});
    const struct {
        Decimal limit;
        bool withAdvances;
        bool passes;
        const char* told; ///< how the limit is written in the warning
    } cases[] = {
        {120.99_d, false, false, "kredit ve výši:        120,99"},
        {121, false, true, ""},
        {170.99_d, true, false, "kredit ve výši:        170,99"},
        {171, true, true, ""},
    };
    for (const auto& c : cases) {
        limit("ALFA", c.limit, "Alfa s.r.o.");
        if (!c.passes)
            user.expect(c.told, Answer::Cancel);
        EXPECT_EQ(check("ALFA", {.withAdvances = c.withAdvances}), c.passes)
            << c.limit << (c.withAdvances ? " with advances" : "");
    }
}

// The largest limit fills the whole picture "999 999 999.99".
TEST_F(CreditLimitEdges, TheLargestLimitFillsItsPicture) {
    limit("ALFA", 999999999.99_d, "Alfa s.r.o.");
    user.expect("Odběratel Alfa s.r.o.\rmá nastavený kredit ve výši:999 999 999,99\r\r"
                "Fakturováno:        121,00");
    EXPECT_TRUE(check("ALFA", {.inform = true}));
}

// With advances the warning names the customer: "Odběratel" and his name stand on a line of their own before
// the limit, and the advances follow the invoices after an empty line.
TEST_F(CreditLimitEdges, TheWarningWithAdvancesNamesTheCustomer) {
    user.expect("POZOR!\rOdběratel Alfa s.r.o.\rpřekročil nastavený kredit ve výši:", Answer::Cancel);
    EXPECT_FALSE(check("ALFA", {.withAdvances = true}));
    user.expect("Po splatnosti:        121,00\r\rPož.zálohy   :", Answer::Cancel);
    EXPECT_FALSE(check("ALFA", {.withAdvances = true}));
}

// A partner who is not in the partner table is checked with limit 0 and grace 0: the firm's grace of SPLHAJ
// stands in only for one who is there. BETA's invoice, due 2 March, is not overdue on 5 March with 10 days of
// SPLHAJ; once BETA's card is gone it is.
TEST_F(CreditLimitEdges, APartnerMissingFromThePartnersHasNoGrace) {
    firm.set("SPLHAJ", 10, {"SY"});
    sell("BETA");
    books.on(Date(2026, 3, 5));
    EXPECT_TRUE(check("BETA"));

    Cursor partners = firm.unit("FV").open(obprtn::table, "partner");
    ASSERT_TRUE(partners.seek("01", "BETA"));
    partners.update({{obprtn::kod, "BETX"}});
    user.expect("Po splatnosti:        121,00", Answer::Cancel);
    EXPECT_FALSE(check("BETA"));
}

// Paid 21 of its 121, the invoice counts what is left unpaid, 100, and still its whole amount as invoiced.
TEST_F(CreditLimitEdges, APartlyPaidInvoiceCountsItsRest) {
    DocumentNumber owed;
    for (const Record& header : openHeaders(books.unit("FV")).startingWith(Prefix{"FV01"}))
        owed = header[sypohb::doklad];
    books.pay(owed, {.amount = 21});
    limit("ALFA", 100, "Alfa s.r.o.");
    user.expect("Fakturováno:        121,00\rNeuhrazeno :        100,00\rPo splatnosti:        100,00");
    EXPECT_TRUE(check("ALFA", {.inform = true})) << "100 is not over 100";
}

} // namespace
} // namespace tavelorn
