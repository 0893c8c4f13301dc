// The header of a new document made from another one: what it keeps of its source, what it clears, and the
// sides that the new document's unit gives it.

#include "core/messages.h"
#include "core/writes/write_context.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/edited_document.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class FollowUpHeader : public BooksTest {
protected:
    // The sources are bare headers, without the items and postings that their amounts would have.
    FollowUpHeader() { endsBalanced = false; }

    /// A source header as another workstation stored it, paid 100 of its 500.
    DocumentNumber source(const QString& module, bool ucstr, bool skstr, const QString& partner = "ALFA") {
        const DocumentNumber number(module, "01", ++serial);
        WriteContext stored;
        stored.servisni_stav = stored.replica = true;
        books.unit(module)
            .open(sypohb::table)
            .insert({{sypohb::doklad, number},
                     {sypohb::cislodokl, 20260000 + serial},
                     {sypohb::prkod, partner},
                     {sypohb::prno, "01"},
                     {sypohb::mena, "Kč"},
                     {sypohb::vystdat, Date(2026, 3, 1)},
                     {sypohb::phdat, Date(2026, 3, 1)},
                     {sypohb::vsymbol, "123"},
                     {sypohb::devcastka, 500},
                     {sypohb::castka, 500},
                     {sypohb::devuhraz, 100},
                     {sypohb::ucstr, ucstr},
                     {sypohb::skstr, skstr}},
                    stored);
        return number;
    }
    Record followUp(const QString& module, const DocumentNumber& from, bool receipt = false) {
        EditedDocument doc(books.unit(module));
        doc.impdoklad = from;
        tavelorn::nactinova(doc, {.receipt = receipt});
        return doc.header();
    }

    int serial = 0;
};

// Worked by hand: the source's sides are false and false, the new window's direction is a receipt (true),
// and each new unit has STAVSTR 2 and SKSTR 2, so that the sides follow the rule of its module. With the
// unit's 0 or 1 the side is that.
TEST_F(FollowUpHeader, TheSidesComeFromTheUnitTheWindowOrTheSource) {
    struct Case {
        const char* module;
        int stavstr, skstr;
        bool ucstr, skstrExpected;
    };
    const std::vector<Case> cases{
        {"DL", 2, 2, true, true},   // both from the window
        {"PP", 2, 2, false, false}, // both from the source
        {"ID", 2, 2, true, false},  // accounting from the window, stock from the source
        {"ID", 1, 0, true, false},  // as the unit says
        {"ID", 0, 1, false, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.module) + " " + std::to_string(each.stavstr) +
                     std::to_string(each.skstr));
        books.changeUnit(each.module, {{syjedn::stavstr, each.stavstr}, {syjedn::skstr, each.skstr}});
        const Record header = followUp(each.module, source("OP", false, false), true);
        EXPECT_EQ(header[sypohb::ucstr], each.ucstr);
        EXPECT_EQ(header[sypohb::skstr], each.skstrExpected);
    }
}

// Worked by hand: of an order of 500 paid 100, symbol 123, the invoice keeps the partner and names the
// order; its number, symbol, amounts and visible number start empty. Of a payment order only the number,
// the paid and used sums and the visible number are cleared: it keeps its amount and symbol.
TEST_F(FollowUpHeader, ASourceOfAnyKindButAPaymentOrderLeavesItsAmountsBehind) {
    const DocumentNumber order = source("OP", false, false);
    const Record invoice = followUp("FV", order);
    EXPECT_EQ(invoice[sypohb::odoklad], order);
    EXPECT_EQ(invoice[sypohb::prkod], "ALFA");
    EXPECT_TRUE(invoice[sypohb::doklad].isEmpty());
    EXPECT_EQ(invoice[sypohb::vsymbol], "");
    EXPECT_EQ(invoice[sypohb::devcastka], 0_d);
    EXPECT_EQ(invoice[sypohb::devuhraz], 0_d);
    EXPECT_EQ(invoice[sypohb::cislodokl], 0_d);
    EXPECT_EQ(invoice[sypohb::vystdat], Date(2026, 3, 2)) << "the working date";

    const Record payment = followUp("BA", source("BP", true, false));
    EXPECT_TRUE(payment[sypohb::doklad].isEmpty());
    EXPECT_EQ(payment[sypohb::vsymbol], "123");
    EXPECT_EQ(payment[sypohb::devcastka], 500_d);
    EXPECT_EQ(payment[sypohb::devuhraz], 0_d);
    EXPECT_EQ(payment[sypohb::cislodokl], 0_d);
}

// Worked by hand: the order's partner BETA has lost its card since the order was written; the invoice
// keeps the partner that the order names.
TEST_F(FollowUpHeader, ASourceWhosePartnerCardIsGoneKeepsItsPartner) {
    books.addPartner("BETA");
    const DocumentNumber order = source("OP", false, false, "BETA");
    Cursor partners = books.unit("FV").open(obprtn::table, "partner");
    ASSERT_TRUE(partners.seek("01", "BETA"));
    partners.remove();
    const Record invoice = followUp("FV", order);
    EXPECT_EQ(invoice[sypohb::prkod], "BETA");
    EXPECT_EQ(invoice[sypohb::prno], "01");
}

// A source of a unit that the firm lacks is not read: SYSTEM 4, and the new header names no source.
TEST_F(FollowUpHeader, ASourceOfAUnitThatTheFirmLacksIsNotRead) {
    user.expect(messageText("SYSTEM", 4));
    const Record invoice = followUp("FV", DocumentNumber("OP", "07", 1));
    EXPECT_TRUE(invoice[sypohb::odoklad].isEmpty());
}

} // namespace
} // namespace tavelorn
