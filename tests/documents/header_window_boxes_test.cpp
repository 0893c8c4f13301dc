// The header of an issued invoice as its user types into it: the widths and case of the partner code and of
// the partner's own number, a partner's number that another user has saved meanwhile, and an issue date
// measured against the unit's last date as another user's save has left it.

#include "core/context/session.h"
#include "core/messages.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class HeaderWindowBoxes : public testing::Test {
protected:
    HeaderWindowBoxes() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->write("FP", {{"A1", 10, 100}});
        books->addPartner("ABCDEFGHIJ", {{obprtn::nazev, "Deset znaků s.r.o."}});
        books->addPartner("BETA", {{obprtn::nazev, "Beta s.r.o."}});
        session().gsklokace = "01";
    }

    User& newInvoice() { return user.choose("Prodej", "Faktury vydané").click("Nový doklad"); }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(HeaderWindowBoxes, ThePartnerCodeTakesTenCharactersInCapitals) {
    newInvoice().page("Plátce");
    expectBoxesTakeTheirWidths(user, {{"prkod", 10, "abcdefghij", "ABCDEFGHIJ"}});
    EXPECT_EQ(user.text("nazev"), "Deset znaků s.r.o.") << "the partner was found as typed in small letters";
}

TEST_F(HeaderWindowBoxes, ThePartnersNumberTakesTwentyCharacters) {
    newInvoice().page("Plátce").type("prkod", "ALFA").press("TAB");
    expectBoxesTakeTheirWidths(user, {{"doklno", 20, "Obj. 2026/0001-alfa."}});
}

// Worked by hand: after the window opened, another user saved an invoice to ALFA with the partner's number
// OBJ-7. Under DUPLICITA, whatever the window asks of the field, the same number for ALFA is refused with
// DOKLAD 8, and refused again when typed once more; for BETA it is free; an empty number is never compared.
TEST_F(HeaderWindowBoxes, APartnersNumberSavedMeanwhileByAnotherUserIsRefused) {
    shell.set("DUPLICITA", true, {.module = "FV"});
    newInvoice().page("Plátce").type("prkod", "ALFA").press("TAB");
    const DocumentNumber other =
        books->write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::doklno, "OBJ-7"}}});
    ASSERT_EQ(books->header(other)[sypohb::doklno], "OBJ-7");
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        user.type("doklno", "OBJ-7").press("TAB");
        ASSERT_TRUE(user.isAsked("DOKLAD 8"));
        user.click("OK");
        EXPECT_EQ(user.focus(), "doklno");
    }
    user.type("doklno", "").press("TAB");
    EXPECT_NE(user.focus(), "doklno");
    user.type("prkod", "BETA").press("TAB");
    user.type("doklno", "OBJ-7").press("TAB");
    EXPECT_NE(user.focus(), "doklno") << "another partner may have the number";
}

// The message of a partner's number given twice names the document that has it, which the check lends to
// the message as `doklad`: here the invoice that another user saved after this window opened.
TEST_F(HeaderWindowBoxes, AClashingPartnersNumberNamesTheDocumentThatHasIt) {
    shell.set("DUPLICITA", true, {.module = "FV"});
    newInvoice().page("Plátce").type("prkod", "ALFA").press("TAB");
    const DocumentNumber other =
        books->write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::doklno, "OBJ-7"}}});
    user.type("doklno", "OBJ-7").press("TAB");
    ASSERT_TRUE(user.isAsked("DOKLAD 8"));
    EXPECT_TRUE(user.isAsked(other.text())) << other.text().toStdString();
    user.click("OK");
}

// Worked by hand: after the window of a new invoice opened, another user's save moved the unit's last issue
// date to 10 March. 9 March is then out of sequence (SYSTEM 40); 10 March is not.
TEST_F(HeaderWindowBoxes, TheIssueDateFollowsTheLastDateThatAnotherUserLeft) {
    books->changeUnit("FV", {{syjedn::ldat, Date(2026, 3, 1)}, {syjedn::datposl, false}});
    newInvoice();
    books->changeUnit("FV", {{syjedn::ldat, Date(2026, 3, 10)}});
    user.type("vystdat", "9.3.2026").press("TAB").sees(messageText("SYSTEM", 40)).click("OK");
    EXPECT_EQ(user.focus(), "vystdat");
    user.type("vystdat", "10.3.2026").press("TAB");
    EXPECT_NE(user.focus(), "vystdat");
}

// Worked by hand: after the window opened another user gave BETA 30 days and a new name; the partner typed
// then brings them: due 16.03.2026 + 30 = 15.04.2026.
TEST_F(HeaderWindowBoxes, APartnerChangedMeanwhileBringsItsNewTerms) {
    newInvoice();
    ASSERT_EQ(user.text("vystdat"), "16.03.2026");
    Cursor partners = openTable(obprtn::table, "prkod");
    ASSERT_TRUE(partners.seek("BETA"));
    partners.update({{obprtn::ospllen, 30}, {obprtn::nazev, "Beta nová s.r.o."}});
    user.page("Plátce").type("prkod", "BETA").press("TAB");
    EXPECT_EQ(user.text("nazev"), "Beta nová s.r.o.");
    user.page("Platba");
    EXPECT_EQ(user.text("spldat"), "15.04.2026");
}

// Worked by hand: the partner gives the invoice its due date; typed over by hand, it stays while the issue
// date is left unchanged, and follows the issue date moved one day back: a day before the partner's due date.
TEST_F(HeaderWindowBoxes, TheDueDateFollowsOnlyAChangedIssueDate) {
    newInvoice().page("Plátce").type("prkod", "BETA").press("TAB");
    const QDate due = QDate::fromString(user.page("Platba").text("spldat"), "dd.MM.yyyy");
    ASSERT_TRUE(due.isValid());
    user.type("spldat", "30.04.2026").press("TAB");
    user.type("vystdat", "16.03.2026").press("TAB");
    EXPECT_EQ(user.text("spldat"), "30.04.2026") << "an issue date left as it was";
    user.type("vystdat", "15.03.2026").press("TAB");
    EXPECT_EQ(user.text("spldat"), due.addDays(-1).toString("dd.MM.yyyy"));
}

// Worked by hand: due days of 999 mean the end of the working year (30.12.2026) to the partner's field, and
// they keep meaning it when the issue date moves to 15.03.2026: read as 999 days they would put the due date
// at 08.12.2028, nearly three years out.
TEST_F(HeaderWindowBoxes, DueDaysOf999StayTheYearsEndWhenTheIssueDateMoves) {
    books->addPartner("DLOUHY", {{obprtn::ospllen, 999}});
    newInvoice().page("Plátce").type("prkod", "DLOUHY").press("TAB");
    EXPECT_EQ(user.page("Platba").text("spldat"), "30.12.2026");
    user.type("vystdat", "15.03.2026").press("TAB");
    EXPECT_EQ(user.text("spldat"), "30.12.2026");
}

// An item field left for the window's Close button is not checked: an unknown code brings neither the code
// list nor its message, and the item window goes.
TEST_F(HeaderWindowBoxes, AnItemFieldLeftForCloseIsNotChecked) {
    newInvoice().page("Plátce").type("prkod", "ALFA").press("TAB");
    user.click("Vlož").type("kod", "NIC").click("Skončit");
    EXPECT_THAT(user.notices(), testing::Not(testing::Contains(messageText("POLOZKY", 23))));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Detail položky faktury vydané")));
}

// Closing the document's main form asks SYSTEM 9 first: no lets the field's check run as usual, an unknown
// partner then being told (POLOZKY 66); yes closes without any check.
TEST_F(HeaderWindowBoxes, ClosingTheDocumentAsksFirstAndNoChecksTheField) {
    newInvoice().page("Plátce").type("prkod", "NIKDO").click("Skončit");
    user.sees(messageText("SYSTEM", 9)).click("Zrušit");
    if (user.windows().contains("Obchodní partneři"))
        user.switchTo("Obchodní partneři").click("Zavřít");
    EXPECT_THAT(user.notices(), testing::Contains(messageText("POLOZKY", 66)));
    EXPECT_EQ(user.text("prkod"), "") << "the unknown partner is cleared";
    EXPECT_FALSE(user.windows().filter("Nový doklad").isEmpty());

    const qsizetype before = user.notices().size();
    user.switchTo(user.windows().filter("Nový doklad").first()).type("prkod", "NIKDO").click("Skončit");
    user.sees(messageText("SYSTEM", 9)).click("OK");
    EXPECT_EQ(user.notices().size(), before);
    EXPECT_TRUE(user.windows().filter("Nový doklad").isEmpty());
}

} // namespace
} // namespace tavelorn
