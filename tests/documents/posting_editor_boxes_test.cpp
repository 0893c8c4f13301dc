// The line editor of the manual posting window: its captions and boxes, the sides that an account opens, the
// VAT account's checks and the reset by an empty account, worked by hand.
#include "accounting/module.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "documents/posting/posting_window.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/journal_lines.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

/// An accountant at the posting window of an accounting document, with an issued invoice of 1,000 open.
struct PostingEditorBoxes : testing::Test {
    PostingEditorBoxes() {
        books.on(Date(2026, 3, 2));
        books.addWork("W", {{skcisl::dphprod, "N0"}});
        sale = books.write("FV", {{"W", 1, 1000}});
        firm.set("DELKONT", true, {"UC"});
        document = openHeaders(journal).insert(
            {{sypohb::mena, "Kč"}, {sypohb::phdat, Date(2026, 3, 2)}, {sypohb::popis, "Výpis 7"}},
            WriteContext(journal))[sypohb::doklad];
    }

    /// A line of the document that another save wrote, leaving it unbalanced by that much.
    void addLine(const QString& account, bool debit, Decimal amount) {
        addJournalLine(journal, document, Date(2026, 3, 2), "Z", account, debit, amount);
    }

    void changeAccount(const QString& number, const Changes& changes) {
        Cursor accounts = journal.open(uctype::table, "ucetno");
        ASSERT_TRUE(accounts.seek(number));
        accounts.update(changes);
    }

    User& openWindow() {
        return user.start([this] { KontDokl(document, ""); });
    }

    bool onlyShown(const QString& box) { return user.isReadOnly(box) || !user.isEnabled(box); }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    const Unit journal = books.unit("UD");
    User user;
    DocumentNumber sale;
    DocumentNumber document;
};

TEST_F(PostingEditorBoxes, TheEditorShowsItsCaptionsAndOpensOnlyTheAccountAndTheModule) {
    openWindow();
    for (const char* caption : {"Účet", "Středisko", "Projekt", "Zbývá zaúčtovat", "Modul", "Jednotka",
                                "Na doklad", "ID dokladu", "Partner", "Dokladová měna", "Komentář",
                                "Účtovat na Má dáti", "Účtovat na Dal", "Kontovat", "Odstranit"})
        user.sees(caption);
    EXPECT_EQ(user.text("komentar"), "Výpis 7");
    EXPECT_EQ(user.text("dmena"), "Kč");
    for (const char* box : {"saldo", "nevyrov", "dmena", "komentar"})
        EXPECT_TRUE(onlyShown(box)) << box;
    EXPECT_TRUE(user.isEnabled("ucetno"));
    EXPECT_TRUE(user.isEnabled("smodul"));
    for (const char* box : {"stredisko", "projekt", "sjedn", "scislodokl"})
        EXPECT_FALSE(user.isEnabled(box)) << box;
    EXPECT_FALSE(user.isVisible("scastka"));
    user.type("prkod", "ALFA").press("ALT+Ú");
    EXPECT_EQ(user.focus(), "ucetno") << "the account's caption answers to its first letter";
    user.closeWindow();
}

// The partner takes ten characters in upper case, the module two.
TEST_F(PostingEditorBoxes, ItsBoxesTakeTheirWidthsAndCase) {
    openWindow();
    expectBoxesTakeTheirWidths(user, {{"prkod", 10, "abcdefghij", "ABCDEFGHIJ"}});
    user.type("smodul", "fv").press("Tab");
    EXPECT_EQ(user.text("smodul"), "FV");
    user.closeWindow();
}

// An amount takes nine whole digits and two decimals: 999 999 999,99 is taken, 1 000 000 000 refused.
TEST_F(PostingEditorBoxes, AnAmountTakesNineWholeDigits) {
    openWindow().type("ucetno", "221").press("Tab").click("Účtovat na Má dáti");
    user.type("mdcastka", "999999999,99").press("Tab");
    EXPECT_EQ(user.text("mdcastka"), "999 999 999,99");
    user.type("mdcastka", "1000000000").press("Tab").sees("Zadejte číslo od");
    EXPECT_EQ(user.focus(), "mdcastka");
    user.closeWindow();
}

// The amount paid, which the user types where the document's currency is not the invoice's, is as wide.
TEST_F(PostingEditorBoxes, TheAmountPaidTakesNineWholeDigitsToo) {
    books.changeHeader(document, {{sypohb::mena, "EUR"}, {sypohb::kurzmn, 25_d}});
    openWindow().type("ucetno", "311").press("Tab");
    user.type("scislodokl", books.header(sale)[sypohb::cislodokl].toString(0)).press("Tab");
    ASSERT_TRUE(user.isEnabled("scastka"));
    user.type("scastka", "1000000000").press("Tab").sees("Zadejte číslo od");
    EXPECT_EQ(user.focus(), "scastka");
    user.closeWindow();
}

// By hand: a document posted on the debit side and left 1 000 on debit proposes a credit line of 1 000. An
// account that takes only debit turns it into a debit line of −1 000; so does the debit option on an account
// that takes both.
TEST_F(PostingEditorBoxes, AnAccountOpenOnlyForDebitTurnsTheProposedCreditLine) {
    books.changeHeader(document, {{sypohb::ucstr, true}});
    addLine("221", true, 1000);
    changeAccount("604", {{uctype::rdal, false}});
    openWindow();
    EXPECT_EQ(user.text("dalcastka"), "1 000,00");
    user.type("ucetno", "604").press("Tab");
    EXPECT_FALSE(user.isEnabled("Účtovat na Dal"));
    EXPECT_TRUE(user.isEnabled("mdcastka"));
    EXPECT_FALSE(user.isEnabled("dalcastka"));
    EXPECT_EQ(user.text("mdcastka"), "-1 000,00");
    EXPECT_EQ(user.text("dalcastka"), "0,00");
    user.closeWindow();

    openWindow().type("ucetno", "518").press("Tab");
    EXPECT_EQ(user.text("dalcastka"), "1 000,00");
    user.click("Účtovat na Má dáti");
    EXPECT_EQ(user.text("mdcastka"), "-1 000,00");
    EXPECT_EQ(user.text("dalcastka"), "0,00");
    user.click("Kontovat");
    EXPECT_TRUE(books.postings(document).contains("Z Dr 518 -1000.00"))
        << books.postings(document).join(", ").toStdString();
    user.closeWindow();
}

// By hand: a document posted on the credit side and left 1 000 on credit proposes a debit line of 1 000. An
// account that takes only credit leaves it on debit with that option closed; the credit option moves it there
// as −1 000.
TEST_F(PostingEditorBoxes, AnAccountOpenOnlyForCreditLeavesTheDebitLineToBeMoved) {
    addLine("221", false, 1000);
    changeAccount("604", {{uctype::rmd, false}});
    openWindow().type("ucetno", "604").press("Tab");
    EXPECT_FALSE(user.isEnabled("Účtovat na Má dáti"));
    EXPECT_EQ(user.text("mdcastka"), "1 000,00");
    user.click("Účtovat na Dal");
    EXPECT_EQ(user.text("dalcastka"), "-1 000,00");
    EXPECT_EQ(user.text("mdcastka"), "0,00");
    user.click("Kontovat");
    EXPECT_TRUE(books.postings(document).contains("Z Cr 604 -1000.00"))
        << books.postings(document).join(", ").toStdString();
    user.closeWindow();
}

// The VAT account 343: without a code the line is refused; with a code and no base the user is asked, and
// only a yes posts it.
TEST_F(PostingEditorBoxes, AVatLineNeedsItsCodeAndIsPostedWithoutABaseOnlyOnYes) {
    openWindow().type("ucetno", "343").press("Tab").type("mdcastka", "21").click("Kontovat");
    user.sees("UCKONT 30").click("OK");
    EXPECT_TRUE(books.postings(document).isEmpty());

    user.type("odkazc", "T21").press("Tab").type("mdcastka", "21").click("Kontovat");
    user.sees("Není zadán základ DPH").click("Zrušit");
    EXPECT_TRUE(books.postings(document).isEmpty());
    user.click("Kontovat").sees("Není zadán základ DPH").click("OK");
    Cursor lines = journal.open(uckohb::table, "doklad");
    ASSERT_TRUE(lines.seek(document, "Z", "343"));
    EXPECT_EQ(lines[uckohb::dcastka], 21_d);
    EXPECT_EQ(lines[uckohb::odkazc], "T21");
    EXPECT_EQ(lines[uckohb::odkazn], 0_d);
    user.closeWindow();
}

// Another account clears the open item chosen and takes its own unit; an empty account, or module, resets the
// editor.
TEST_F(PostingEditorBoxes, AnotherAccountClearsTheOpenItemAndAnEmptyOneResetsTheEditor) {
    openWindow().type("ucetno", "311").press("Tab");
    user.type("scislodokl", books.header(sale)[sypohb::cislodokl].toString(0)).press("Tab");
    ASSERT_EQ(user.text("saldo"), sale.text());
    user.type("ucetno", "324").press("Tab");
    EXPECT_EQ(user.text("smodul"), "OP");
    EXPECT_EQ(user.text("sjedn"), "01");
    EXPECT_EQ(user.text("saldo"), "");
    EXPECT_TRUE(user.isEnabled("scislodokl"));

    user.type("ucetno", "").press("Tab");
    EXPECT_EQ(user.text("smodul"), "");
    EXPECT_EQ(user.text("sjedn"), "");
    EXPECT_EQ(user.text("saldo"), "");
    EXPECT_FALSE(user.isEnabled("sjedn"));
    EXPECT_FALSE(user.isEnabled("scislodokl"));
    EXPECT_FALSE(user.isVisible("scastka"));

    user.type("smodul", "FV").press("Tab");
    EXPECT_TRUE(user.isEnabled("scislodokl"));
    user.type("smodul", "").press("Tab");
    EXPECT_EQ(user.text("sjedn"), "");
    EXPECT_FALSE(user.isEnabled("sjedn"));
    EXPECT_FALSE(user.isEnabled("scislodokl"));
    user.closeWindow();
}

// An account that another user closed to manual posting, or removed, after the user chose it is refused at
// the post, and the focus goes back to the account.
TEST_F(PostingEditorBoxes, AnAccountClosedOrRemovedMeanwhileIsRefusedAtThePost) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed);
        openWindow().type("ucetno", "518").press("Tab").type("mdcastka", "100");
        Cursor accounts = journal.open(uctype::table, "ucetno");
        ASSERT_TRUE(accounts.seek("518"));
        if (removed)
            accounts.remove();
        else
            accounts.update({{uctype::rmd, false}, {uctype::rdal, false}});
        user.click("Kontovat").sees("UCKONT 10").click("OK");
        EXPECT_EQ(user.focus(), "ucetno");
        EXPECT_TRUE(books.postings(document).isEmpty());
        user.closeWindow();
        if (!removed)
            accounts.update({{uctype::rmd, true}, {uctype::rdal, true}});
    }
}

} // namespace
} // namespace tavelorn
