#include "accounting/module.h"
#include "bank/module.h"
#include "bank/open_items/line_assignment.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "manual_pairing.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// An accountant who pairs by hand the lines of account 315 onto a matching document of RP01: a debit of 100
/// and credits of 60 and 40, none of them claimed by any document yet.
struct AssignmentCases : testing::Test {
    AssignmentCases() {
        books.on(Date(2026, 3, 2));
        const Unit journalUnit = books.unit("UD");
        journal = openHeaders(journalUnit)
                      .insert({{sypohb::mena, "Kč"}, {sypohb::phdat, Date(2026, 3, 2)}},
                              WriteContext(journalUnit))[sypohb::doklad];
        debit = addLine(true, 100);
        credit60 = addLine(false, 60);
        credit40 = addLine(false, 40);
        mine = writeMatchingDocument(books, "315");
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    /// A line of 315 and its counterpart on 221, in the accounting document. Answers the line of 315.
    QString addLine(bool debitSide, Decimal amount) {
        const Unit unit = books.unit("UD");
        Cursor lines = unit.open(uckohb::table);
        const auto insert = [&](const QString& account, bool side) {
            return lines.insert({{uckohb::doklad, journal},
                                 {uckohb::pricina, "Z"},
                                 {uckohb::ucetno, account},
                                 {uckohb::ucstr, side},
                                 {uckohb::datum, Date(2026, 3, 2)},
                                 {uckohb::dmena, "Kč"},
                                 {uckohb::castka, amount},
                                 {uckohb::dcastka, amount}},
                                WriteContext(unit))[uckohb::ident];
        };
        insert("221", !debitSide);
        return insert("315", debitSide);
    }
    DocumentNumber openItemOf(const QString& ident) {
        Cursor lines = books.unit("UD").open(uckohb::table, "ident");
        EXPECT_TRUE(lines.seek(ident));
        return lines[uckohb::saldo];
    }
    QString sums() {
        const Record header = books.header(mine);
        return header[sypohb::uhraz].toString(2) + " " + header[sypohb::pouzit].toString(2);
    }
    QStringList amounts(const QString& list) { return signedAmounts(user, list); }
    User& openAssignment() {
        user.choose("Účetnictví", "Ruční párování");
        user.pick("doklady", books.header(mine)[sypohb::cislodokl].toString(0));
        return user.click("Přiřadit");
    }
    QString title() const { return "Přiřazení dokladu : " + mine.text() + " účtu : 315"; }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting, registerBank}};
    Bookkeeper books{firm.database()};
    DocumentNumber journal, mine;
    QString debit, credit60, credit40;
    User user;
};

// The window's labels as its table gives them; its two lists are only shown and its sums only read.
TEST_F(AssignmentCases, TheWindowNamesItsListsAndSums) {
    openAssignment();
    EXPECT_EQ(user.title(), title());
    EXPECT_TRUE(session().gsydata) << "the toolbar acts on the active window's list";
    for (const char* caption : {"Přiřazeno", "Zbývá přiřadit", "Součet", "Rozdíl"})
        user.sees(caption);
    for (const char* box : {"ucmd", "ucdal", "rozdil"})
        EXPECT_TRUE(user.isReadOnly(box) || !user.isEnabled(box)) << box;
    EXPECT_EQ(user.text("ucmd"), "0,00");
    EXPECT_EQ(user.text("ucdal"), "0,00");
    EXPECT_EQ(user.text("rozdil"), "0,00");
}

// Double-click on a cell of the free list assigns its line, on a cell of the assigned list releases it.
TEST_F(AssignmentCases, ADoubleClickMovesTheLineAsItsButtonDoes) {
    openAssignment();
    ASSERT_THAT(amounts("volne"), ElementsAre("-40,00", "-60,00", "100,00"));
    user.doubleClickRow("volne", 2);
    EXPECT_EQ(openItemOf(debit), mine);
    EXPECT_EQ(sums(), "100.00 0.00");
    EXPECT_THAT(amounts("prirazeno"), ElementsAre("100,00"));
    EXPECT_EQ(user.text("rozdil"), "100,00");
    user.doubleClickRow("prirazeno", 0);
    EXPECT_EQ(openItemOf(debit), DocumentNumber());
    EXPECT_EQ(sums(), "0.00 0.00");
    EXPECT_THAT(amounts("prirazeno"), IsEmpty());
    EXPECT_THAT(amounts("volne"), ElementsAre("-40,00", "-60,00", "100,00"));
}

// Releasing from an empty assigned list is told and changes nothing.
TEST_F(AssignmentCases, ReleasingFromAnEmptyListIsToldAndMovesNothing) {
    openAssignment();
    ASSERT_THAT(amounts("prirazeno"), IsEmpty());
    user.click(">").sees("").click("OK");
    EXPECT_EQ(user.title(), title());
    for (const QString& line : {debit, credit60, credit40})
        EXPECT_EQ(openItemOf(line), DocumentNumber());
    EXPECT_EQ(sums(), "0.00 0.00");
}

// A line removed by another user after the list was built is skipped without a word: nothing is written
// and the rebuilt list no longer shows it.
TEST_F(AssignmentCases, ALineRemovedMeanwhileIsSkippedAndTheListsRebuilt) {
    openAssignment();
    user.pickRow("volne", 1); // the credit of 60
    Cursor lines = books.unit("UD").open(uckohb::table, "ident");
    ASSERT_TRUE(lines.seek(credit60));
    lines.remove(WriteContext(books.unit("UD")));
    user.click("<");
    EXPECT_EQ(user.title(), title()) << "no message";
    EXPECT_EQ(sums(), "0.00 0.00");
    EXPECT_THAT(amounts("prirazeno"), IsEmpty());
    EXPECT_THAT(amounts("volne"), ElementsAre("-40,00", "100,00"));
}

// What another user assigned or released meanwhile shows when the user comes back to the window.
TEST_F(AssignmentCases, ComingBackToTheWindowShowsWhatAnotherUserMoved) {
    openAssignment();
    ASSERT_EQ(moveLine(books.unit("RP"), credit40, {}, mine), LineMove::Moved);
    user.switchTo("RP - Ruční párování : 01 Ruční párování");
    user.switchTo(title());
    EXPECT_THAT(amounts("prirazeno"), ElementsAre("-40,00"));
    EXPECT_THAT(amounts("volne"), ElementsAre("-60,00", "100,00"));
    EXPECT_EQ(user.text("ucdal"), "40,00");
    EXPECT_EQ(user.text("rozdil"), "-40,00");
}

} // namespace
} // namespace tavelorn
