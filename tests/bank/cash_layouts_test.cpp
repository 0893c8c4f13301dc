/*
 * Drives the cash document's windows with the unit PO set to layout 2, in which the direction
 * field is hidden. One test takes an expense from entry through save, detail view and edit,
 * reading the ledger after each save; the other changes the partner unit inside the document and
 * checks that the session follows. Both work on the books and the user of the CashDesk fixture.
 */
#include "cash_desk.h"
#include "documents/framework/document_windows.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"

namespace tavelorn {
namespace {

/// The second layout of the cash document, whose direction is fixed when it is made.
struct CashLayoutTwo : CashDesk {
    CashLayoutTwo() { books.changeUnit("PO", {{syjedn::wdno, 2}}); }
};

TEST_F(CashLayoutTwo, AnExpenseStaysAnExpenseAndTheOpenOneIsOnlyBroughtForward) {
    newDocument("Výdej peněz");
    EXPECT_EQ(user.title(), "Výdejový doklad : PO01");
    EXPECT_FALSE(user.isVisible("ucstr")) << "the direction cannot be changed in this layout";
    EXPECT_FALSE(user.isVisible("kurzmn")) << "the desk keeps crowns";

    user.switchTo("PO - Pokladna : 01 Pokladna").click("Příjem peněz");
    EXPECT_EQ(user.title(), "Výdejový doklad : PO01") << "the open new document comes forward";

    user.type("prkod", "ALFA").press("TAB").type("devcastka", "300").type("popis", "Záloha na nákup");
    // An expense that pays no document credits 211 with 300 and has no opposite line, so the save
    // asks about the imbalance first. Zrušit declines to correct it, and the document is stored
    // all the same.
    user.click("Uložit").sees("není vyrovnané").click("Zrušit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber expense = lastDocument();
    EXPECT_FALSE(books.header(expense)[sypohb::ucstr]);
    EXPECT_EQ(books.postings(expense), QStringList{"A Cr 211 300.00"});

    user.click("Detail");
    EXPECT_EQ(user.title(), "Výdejový doklad : " + expense.text());
    EXPECT_FALSE(user.isVisible("cisel")) << "the partner list only while it is edited";
    user.click("Opravit").type("devcastka", "250").click("Uložit");
    EXPECT_FALSE(books.header(expense)[sypohb::ucstr]) << "still an expense after its edit";
    EXPECT_EQ(books.postings(expense), QStringList{"A Cr 211 250.00"});

    // The edited expense still has only its credit of 250 on 211; this debit on 518 supplies the
    // other side.
    postByHand(expense, "518", true, 250);
}

// A second partner unit, "Partneři prodejny": the list offers both, and the one chosen becomes the document's
// and the session's current partner unit.
TEST_F(CashLayoutTwo, ThePartnerUnitChosenBecomesTheCurrentOne) {
    books.addUnit("OB", "02", "Partneři prodejny");
    newDocument("Výdej peněz");
    ASSERT_EQ(session().gobakt, "01");
    user.pick("prno", "Partneři prodejny").press("TAB");
    EXPECT_EQ(session().gobakt, "02");
    EXPECT_EQ(user.text("prno"), "Partneři prodejny");
    user.pick("prno", "Číselník partnerů").press("TAB");
    EXPECT_EQ(session().gobakt, "01");
    user.click("Skončit");
    // The question is answered only if it comes up, so the test does not depend on whether picking
    // a partner unit counts as a change.
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
}

} // namespace
} // namespace tavelorn
