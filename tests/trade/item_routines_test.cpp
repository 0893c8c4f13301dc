/*
 * Calls routines by their names in the formula registry and checks what they leave in tables, in
 * an open item window or in a returned text. One routine fills the partner codes from the cards,
 * one works out the amounts of the item being edited, and one joins the texts of an item's
 * components. The amount tests need an item window open first, because the routine is given only
 * the document's number and the item it recalculates is the one in that window.
 */
#include "codelists/module.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/basepol.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/card_fields.h"
#include "handles/skkomp.h"
#include "handles/skpkod.h"
#include "handles/skuchb.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

struct ItemRoutines : testing::Test {
    ItemRoutines() {
        books.on(Date(2026, 3, 2));
        // A1 has a bar code, a supplier and the supplier's code, and A2 has none of them. The
        // filling of partner codes is tested on this difference.
        books.addItem(
            "A1",
            {{card_fields::eankod, "8590001"}, {card_fields::prkod, "ALFA"}, {card_fields::akod, "ALFA-1"}});
        books.addItem("A2");
        books.write("FP", {{"A1", 10, 50}});
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(ItemRoutines, ThePartnerCodesOfTheCardsAreFilledOnce) {
    QStringList rows;
    // The second run must leave the same rows as the first, so a routine that added its rows again
    // would fail here.
    for (int run : {1, 2}) {
        SCOPED_TRACE(run);
        registry().call("PLNQFNSKPKOD", {});
        rows.clear();
        for (const Record& row : books.unit("SK").open(skpkod::table, "kod").all())
            rows << row[skpkod::kod] + "|" + row[skpkod::prkod] + "|" + row[skpkod::pkod];
        // Each row reads item, partner, code. A1 gives three: its bar code and its own code
        // without a partner, and ALFA-1 under ALFA.
        EXPECT_EQ(rows, (QStringList{"A1||8590001", "A1||A1", "A1|ALFA|ALFA-1", "A2||", "A2||A2"}))
            << "A2's bar code and supplier's code are both blank, one row for both";
    }
}

TEST_F(ItemRoutines, TheOpenItemsAmountsAreWorkedOutAgainWithTheSignOfItsSides) {
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "A1").page("Cena").type("dphkod", "T21").type("djcena", "100");
    user.type("mnoz", "5").press("TAB");
    EXPECT_EQ(user.text("dcena"), "605,00");
    // As a field hook does: it changes the item's price and has its amounts worked out again.
    user.start([] {
        // The unsaved invoice is found by this number, and its open item window by the name
        // "polobj".
        auto item = Window::named<basedoklad>("FV0100000000")->detail<basepol>("polobj");
        // Setting the record directly changes only the price. The amounts follow when KCENYPOL is
        // called: 5 × 200 × 1.21 = 1 210.
        item->record().set(skuchb::djcena, 200);
        registry().call("KCENYPOL", {Value("FV0100000000")});
    });
    EXPECT_EQ(user.text("mnoz"), "5,000") << "an issue that is also a sale keeps its sign";
    EXPECT_EQ(user.text("dcena"), "1 210,00") << "5 at 200 with 21 % VAT";
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(ItemRoutines, AnItemWhoseSidesDifferIsWorkedOutNegative) {
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
    user.click("Vlož").type("kod", "A1").page("Cena").type("dphkod", "T21").type("djcena", "100");
    user.type("mnoz", "5").press("TAB");
    user.start([] {
        auto item = Window::named<basedoklad>("FV0100000000")->detail<basepol>("polobj");
        // The stock side is set to the opposite of the accounting side, whatever that is. This
        // alone turns 5 into -5 and 605 into -605; the price is left as it was.
        item->record().set(skuchb::skstr, !item->record()[skuchb::ucstr]);
        registry().call("KCENYPOL", {Value("FV0100000000")});
    });
    EXPECT_EQ(user.text("mnoz"), "-5,000") << "goods that come back on a sale";
    EXPECT_EQ(user.text("dcena"), "-605,00");
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

/// An order item of three components, two of them invoiced by one invoice item, and a neighbour whose key
/// begins with the same characters.
TEST_F(ItemRoutines, TheComponentTextsOfAnItemAreThoseNotInvoicedOrThoseOfTheInvoiceItem) {
    Cursor components = books.unit("SK").open(skkomp::table);
    // The last key is the first one with one more character, so a search by prefix alone would
    // wrongly bring in "Cizí".
    const struct {
        QString cislopz, cislouc;
        int detno;
        QString koment;
    } rows[] = {
        {"OP01000000010000001", "", 1, "Rám"},
        {"OP01000000010000001", "FV01000000020000001", 2, "Kolo přední"},
        {"OP01000000010000001", "FV01000000020000001", 3, "Kolo zadní "},
        {"OP010000000100000011", "", 1, "Cizí"},
    };
    for (const auto& row : rows)
        components.insert({{skkomp::cislopz, row.cislopz},
                           {skkomp::cislouc, row.cislouc},
                           {skkomp::detno, row.detno},
                           {skkomp::koment, row.koment}});
    // With the second argument empty, the key is that of an order item and only components not yet
    // invoiced count, here "Rám". With "X" it is the key of an invoice item and gives the
    // components that item took. Each text loses its trailing blanks and ends with a line break;
    // an item without components gives an empty text.
    const struct {
        QString incislopz, incislouc, text;
    } cases[] = {
        {"OP01000000010000001", "", "Rám\r\n"},
        {"FV01000000020000001", "X", "Kolo přední\r\nKolo zadní\r\n"},
        {"OP01000000030000001", "", ""},
    };
    for (const auto& [cislopz, cislouc, text] : cases)
        EXPECT_EQ(registry().call("VRATPOLROZKLAD", {cislopz, cislouc}).text(), text)
            << cislopz.toStdString();
}

} // namespace
} // namespace tavelorn
