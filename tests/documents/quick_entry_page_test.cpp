// The quick entry page of an issued invoice as a cashier scans into it: the document's price ceiling reached
// and passed, a locked location, and where the focus goes after a code.

#include "core/context/session.h"
#include "core/messages.h"
#include "handles/card_fields.h"
#include "handles/price_list_fields.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skpkod.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A new invoice to ALFA on its quick entry page, which RYCHLYKOD offers; A2 at 100 without VAT, 121 with it,
/// ten in stock.
class QuickEntryPage : public testing::Test {
protected:
    QuickEntryPage() {
        shell.logIn();
        shell.set("RYCHLYKOD", true, {.module = "FV"});
        books.emplace(session().firm());
        books->addItem("A2");
        books->write("FP", {{"A2", 10, 50}});
        books->unit("FV")
            .open(skcsci::table)
            .insert({{price_list_fields::kod, "A2"},
                     {price_list_fields::platiod, Date(2026, 1, 1)},
                     {price_list_fields::cena1, 100}});
        session().gsklokace = "01";
    }

    void newInvoice() {
        user.choose("Prodej", "Faktury vydané").click("Nový doklad");
        user.page("Plátce").type("prkod", "ALFA").press("TAB");
        user.page("Zadávání položek");
    }
    User& scan(const QString& code) { return user.type("polkod", code).press("ENTER"); }
    int lines() { return int(user.rows("polozky").size()); }

    /// The message, answered where it is a box.
    void told(int number) {
        const QString text = messageText("POLOZKY", number);
        if (user.isAsked(text))
            user.click("OK");
        else
            EXPECT_THAT(user.notices(), testing::Contains(text));
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Worked by hand: under a ceiling of 242 two pieces of 121 reach it and are taken; a third would make 363,
// more than the ceiling: without NADSTROP it is dropped with POLOZKY 77.
TEST_F(QuickEntryPage, TheCeilingMayBeReachedNotPassed) {
    shell.set("CENSTROP", 242, {.module = "FV", .unit = "01"});
    newInvoice();
    scan("A2");
    scan("A2");
    EXPECT_EQ(user.text("doklcena"), "242,00");
    scan("A2");
    told(77);
    EXPECT_EQ(user.text("doklcena"), "242,00");
    EXPECT_EQ(user.text("polkod"), "") << "the box is emptied in every case";
}

// Under NADSTROP the same third piece asks POLOZKY 76: Cancel drops it, OK takes it.
TEST_F(QuickEntryPage, PastTheCeilingTheUserWithTheRightIsAsked) {
    shell.set("CENSTROP", 242, {.module = "FV", .unit = "01"});
    shell.set("NADSTROP", true, {.module = "FV"});
    newInvoice();
    scan("A2");
    scan("A2");
    scan("A2").sees(messageText("POLOZKY", 76)).click("Zrušit");
    EXPECT_EQ(user.text("doklcena"), "242,00");
    scan("A2").sees(messageText("POLOZKY", 76)).click("OK");
    EXPECT_EQ(user.text("doklcena"), "363,00");
}

// A location locked for the user (ZAMEK of module SK for the unit and the location) takes nothing.
TEST_F(QuickEntryPage, ALockedLocationTakesNothing) {
    shell.set("ZAMEK", true, {.module = "SK", .unit = "01", .location = "01"});
    newInvoice();
    scan("A2");
    told(3);
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(user.text("polkod"), "");
}

// After a code the focus stays for the next one, or under MNPREDKOD goes on to the quantity box.
TEST_F(QuickEntryPage, TheFocusStaysForTheNextCode) {
    newInvoice();
    scan("A2");
    EXPECT_EQ(user.focus(), "polkod");
}

TEST_F(QuickEntryPage, UnderMnpredkodTheQuantityComesAfterTheCode) {
    shell.set("MNPREDKOD", true, {.module = "FV"});
    newInvoice();
    scan("A2");
    EXPECT_EQ(user.focus(), "polmnoz");
}

// Worked by hand: a partner's own code of A2 and the digits 123 typed through a Czech keyboard layout ("+ěš",
// under CZEAN) are scanned like codes: two lines, A2 and 123.
TEST_F(QuickEntryPage, APartnersCodeAndCzechKeyboardDigitsAreScannedLikeCodes) {
    books->addItem("123");
    books->write("FP", {{"123", 5, 50}});
    books->unit("FV")
        .open(skcsci::table)
        .insert({{price_list_fields::kod, "123"},
                 {price_list_fields::platiod, Date(2026, 1, 1)},
                 {price_list_fields::cena1, 100}});
    books->unit("FV")
        .open(skpkod::table)
        .insert({{skpkod::kod, "A2"}, {skpkod::prkod, "ALFA"}, {skpkod::pkod, "X-7"}});
    shell.set("CZEAN", true, {.module = "SK"});
    newInvoice();
    scan("X-7");
    scan("+ěš");
    QStringList codes;
    for (const QStringList& row : user.rows("polozky"))
        codes << row.value(0).trimmed();
    EXPECT_THAT(codes, testing::ElementsAre("A2", "123"));
}

// Goods with no VAT code on the header, on their card or in the settings are handed to the item window,
// filled as far as they go.
TEST_F(QuickEntryPage, GoodsWithoutAnyVatCodeOpenTheItemWindow) {
    books->addItem("BEZ", {{skcisl::dphprod, ""}, {skcisl::dphnak, ""}});
    books->write("FP", {{"BEZ", 5, 50}});
    shell.set("DPHPROD", QString(), {.module = "FV", .unit = "01"});
    newInvoice();
    scan("BEZ");
    ASSERT_THAT(user.windows(), testing::Contains("Detail položky faktury vydané"));
    EXPECT_EQ(user.text("kod"), "BEZ");
    EXPECT_EQ(user.text("mnoz"), "1,000") << "the quantity box's one piece";
    EXPECT_EQ(user.text("dphkod"), "");
}

// Worked by hand: with DEFLOKACE 02 (a setting of the stock module) a scanned code is put at 02, whatever the
// goods' own issue location 03, and 02 becomes the current location for the user's next work.
TEST_F(QuickEntryPage, TheDefaultLocationTakesTheScannedGoods) {
    books->addLocation("02");
    books->addLocation("03");
    books->addItem("B", {{card_fields::prolok, "03"}});
    books->write("FP", {{"B", 5, 50, "02"}, {"B", 5, 50, "03"}});
    shell.set("DEFLOKACE", QString("02"), {.module = "SK"});
    newInvoice();
    scan("B");
    // B has no price, so it comes prepared in the item window.
    ASSERT_THAT(user.windows(), testing::Contains("Detail položky faktury vydané"));
    EXPECT_EQ(user.text("kod"), "B");
    EXPECT_EQ(user.text("lokace"), "02");
    EXPECT_EQ(session().gsklokace, "02");
}

} // namespace
} // namespace tavelorn
