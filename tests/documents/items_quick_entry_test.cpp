/*
 * Checks quick entry, where each scanned code adds an item to an invoice or raises an existing
 * one, and the quantity box then corrects the last scan. The tests call enterCode and
 * enterQuantity on one QuickEntry, and the last one drives the same steps through the boxes of a
 * window. The QuickEntry carries state from call to call, so the order of calls within a test
 * matters: a quantity refers to the code entered just before it. Results are read back from the
 * invoice's items and totals, and the text of an expected refusal is registered with user.expect
 * before the entry that raises it.
 */
#include "documents/fields/items/quick_entry.h"
#include "documents/fields/items/quick_entry_fields.h"
#include "handles/price_list_fields.h"
#include "handles/skacen.h"
#include "handles/skcsci.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "items_fixture.h"

namespace tavelorn {
namespace {

using namespace skuchb;

/// Scanning goods into an issued invoice: A1 and A2 at 100, ten of each in stock.
class QuickEntering : public ItemFields {
protected:
    QuickEntering() {
        books.write("FP", {{"A1", 10, 50}, {"A2", 10, 50}});
        for (const char* code : {"A1", "A2"})
            books.unit("FV")
                .open(skcsci::table)
                .insert({{price_list_fields::kod, code},
                         {price_list_fields::platiod, Date(2026, 1, 1)},
                         {price_list_fields::cena1, 100}});
        session().gsklokace = "01";
    }

    // Walks the invoice's own item cursor from the top at each call, so it sees the current rows
    // but leaves that cursor past the last one.
    std::vector<Record> items() {
        std::vector<Record> rows;
        for (bool found = invoice.items().top(); found; found = invoice.items().next())
            rows.push_back(invoice.items().record());
        return rows;
    }

    QuickEntry quick{invoice};
};

TEST_F(QuickEntering, EqualGoodsAreSummedUnlessTheUserSaysOtherwise) {
    EXPECT_EQ(enterCode(quick, "A1"), QuickResult::Added);
    EXPECT_EQ(enterCode(quick, "A1"), QuickResult::Raised);
    // The typed quantity replaces the single piece of the last scan, not the whole line: 2 - 1 + 5
    // = 6, and 6 × 121 with VAT gives the total of 726.
    EXPECT_EQ(enterQuantity(quick, 5), QuickResult::Raised) << "the code box has added one of the five";
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0][mnoz], 6_d);
    EXPECT_EQ(invoice.totals.doklcena, 726_d);

    // With summing off, the same code makes a second line although one with A1 exists.
    quick.sumsEqualGoods = false;
    EXPECT_EQ(enterCode(quick, "A1"), QuickResult::Added);
    EXPECT_EQ(items().size(), 2u);

    user.expect("Volná zásoba zboží na lokaci nepokryje");
    EXPECT_EQ(enterCode(quick, "A1", 20), QuickResult::Refused);
    EXPECT_EQ(items().size(), 2u);

    user.expect("ani kódem partnera v číselníku není");
    EXPECT_EQ(enterCode(quick, "A9"), QuickResult::Refused);
}

/// A1 ten in stock, four of them blocked by an order: six are free to leave, for a line raised by the
/// quantity box as for a new one.
TEST_F(QuickEntering, TheQuantityBoxRaisesALineOnlyWithinTheFreeStock) {
    books.write(
        "OP",
        {Line{
            .kod = "A1", .mnoz = 4, .price = 100, .fields = {{skpzhb::mnblok, 4_d}, {skpzhb::mnobje, 0_d}}}});
    // Guards the premise of the test: without the four blocked pieces all ten would be free and
    // the refusal below would not come.
    ASSERT_EQ(books.state("A1")[skstlo::blkvyd], 4_d);
    EXPECT_EQ(enterCode(quick, "A1", 5), QuickResult::Added);
    EXPECT_EQ(enterCode(quick, "A1"), QuickResult::Raised) << "six of the six free";
    user.expect("volných je jen 6");
    // 6 - 1 + 3 = 8 is over the six free. The refusal must also leave the scanned piece in place,
    // so the line stays at six and not five.
    EXPECT_EQ(enterQuantity(quick, 3), QuickResult::Refused) << "the line of six would become eight";
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0][mnoz], 6_d);
    EXPECT_EQ(invoice.totals.doklcena, 726_d);
}

TEST_F(QuickEntering, ARaisedItemCountsOnceAgainstTheCeiling) {
    // One piece is 121 with VAT. Raising to two makes 242, under 300; adding the old 121 to the
    // new 242 would give 363 and refuse too early. The third piece really makes 363.
    firm.set("CENSTROP", 300, {"FV"});
    EXPECT_EQ(enterCode(quick, "A2"), QuickResult::Added);
    EXPECT_EQ(enterCode(quick, "A2"), QuickResult::Raised) << "242 in all, not 121 and 242";
    user.expect("Zboží nebylo přidáno");
    EXPECT_EQ(enterCode(quick, "A2"), QuickResult::Refused);
    EXPECT_EQ(items()[0][mnoz], 2_d);
    EXPECT_EQ(invoice.totals.doklcena, 242_d);
}

TEST_F(QuickEntering, AnActionDiscountStaysWithItsGoods) {
    // Only A1 has a discount row. Both codes go through the same QuickEntry, so a discount kept
    // from A1 would show up on A2.
    books.unit("FV")
        .open(skacen::table)
        .insert({{skacen::kod, "A1"},
                 {skacen::datumod, Date(2026, 3, 1)},
                 {skacen::datumdo, Date(2026, 3, 31)},
                 {skacen::sleva, 20}});
    enterCode(quick, "A1");
    enterCode(quick, "A2");
    ASSERT_EQ(items().size(), 2u);
    EXPECT_EQ(items()[0][sleva], 20_d);
    EXPECT_EQ(items()[1][sleva], 0_d) << "the next goods have their own discount";
}

TEST_F(QuickEntering, TheBoxesOfTheQuickEntryPage) {
    documentWindow = Window::create<TestDocumentWindow>(
        invoice,
        Form{{"Kód", field<dokpolkod>("polkod")},
             {"Množství", field<dokpolmnoz>("polmnoz")},
             {field<CheckBox>("polakt").initially(true).caption("Sčít\\<at množství zásob se shodným kódem")},
             {"Popis", field("popis")}});
    Control& code = documentWindow->control("polkod");
    code.setFocus();
    code.change("A1");
    EXPECT_FALSE(documentWindow->focus().step()) << "the focus stays for the next code";
    EXPECT_EQ(code.value(), Value(""));
    // The code box keeps the focus after a scan, so the test has to move to the quantity box
    // itself. The three typed there replace the one piece scanned, and the step out leads back to
    // the code box.
    ASSERT_TRUE(documentWindow->control("polmnoz").setFocus());
    documentWindow->control("polmnoz").change(Decimal(3));
    documentWindow->focus().step();
    EXPECT_EQ(documentWindow->focus().current(), &code);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0][mnoz], 3_d);
}

} // namespace
} // namespace tavelorn
