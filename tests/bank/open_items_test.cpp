#include "accounting/module.h"
#include "bank/module.h"
#include "bank/open_items/line_assignment.h"
#include "codelists/module.h"
#include "consistency/consistency.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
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

/// An accountant who pairs by hand the lines of account 315: a debit of 100 and credits of 60 and 40 that
/// nothing has claimed, a credit of 25 that another matching document has, and a cancelled debit of 70.
struct ManualPairing : testing::Test {
    ManualPairing() {
        books.on(Date(2026, 3, 2));
        journal = accountingDocument();
        debit = addLine(true, 100);
        credit60 = addLine(false, 60);
        credit40 = addLine(false, 40);
        other = matchingDocument("315");
        addLine(false, 25, other);
        const QString cancelled = addLine(true, 70);
        Cursor lines = books.unit("UD").open(uckohb::table, "ident");
        lines.seek(cancelled);
        lines.update({{uckohb::zruseno, true}, {uckohb::saldo, DocumentNumber()}},
                     WriteContext(books.unit("UD")));
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }
    ~ManualPairing() override { EXPECT_THAT(checkBooks(firm.database()), IsEmpty()); }

    DocumentNumber accountingDocument() {
        const Unit unit = books.unit("UD");
        return openHeaders(unit).insert({{sypohb::mena, "Kč"}, {sypohb::phdat, Date(2026, 3, 2)}},
                                        WriteContext(unit))[sypohb::doklad];
    }
    DocumentNumber matchingDocument(const QString& account) { return writeMatchingDocument(books, account); }
    /// A line of 315 and its counterpart on 221, in the accounting document. Answers the line of 315.
    QString addLine(bool debitSide, Decimal amount, const DocumentNumber& openItem = {}) {
        const Unit unit = books.unit("UD");
        Cursor lines = unit.open(uckohb::table);
        const auto insert = [&](const QString& account, bool side, const DocumentNumber& item) {
            return lines.insert({{uckohb::doklad, journal},
                                 {uckohb::pricina, "Z"},
                                 {uckohb::ucetno, account},
                                 {uckohb::ucstr, side},
                                 {uckohb::datum, Date(2026, 3, 2)},
                                 {uckohb::dmena, "Kč"},
                                 {uckohb::castka, amount},
                                 {uckohb::dcastka, amount},
                                 {uckohb::saldo, item},
                                 {uckohb::smena, item.isEmpty() ? "" : "Kč"},
                                 {uckohb::scastka, item.isEmpty() ? Decimal(0) : amount}},
                                WriteContext(unit))[uckohb::ident];
        };
        insert("221", !debitSide, {});
        return insert("315", debitSide, openItem);
    }
    DocumentNumber openItemOf(const QString& ident) {
        Cursor lines = books.unit("UD").open(uckohb::table, "ident");
        lines.seek(ident);
        return lines[uckohb::saldo];
    }
    /// Debit and credit assigned to the document, as its header holds them.
    QString sums(const DocumentNumber& document) {
        const Record header = books.header(document);
        return header[sypohb::uhraz].toString(2) + " " + header[sypohb::pouzit].toString(2);
    }
    QStringList amounts(const QString& list) { return signedAmounts(user, list); }
    /// Opens the register from the menu and the assignment window of its only document, or of the one shown.
    User& openAssignment(const QString& visibleNumber = {}) {
        user.choose("Účetnictví", "Ruční párování");
        if (!visibleNumber.isEmpty())
            user.pick("doklady", visibleNumber);
        return user.click("Přiřadit");
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting, registerBank}};
    Bookkeeper books{firm.database()};
    DocumentNumber journal, other;
    QString debit, credit60, credit40;
    User user;
};

TEST_F(ManualPairing, ALineGoesOntoTheDocumentAndBackWithBothSumsFollowing) {
    user.choose("Účetnictví", "Ruční párování").click("Nový doklad");
    user.click("Uložit").sees("Vyplňte číslo účtu").click("OK");
    user.type("prkod", "párování").type("ucetno", "315").press("Tab").click("Uložit");
    user.sees("Doklad byl uložen").click("OK");
    Cursor headers = openHeaders(books.unit("RP"));
    // A purpose code is taken as typed: no partner is looked up.
    ASSERT_TRUE(headers.locate([](const Record& header) { return header[sypohb::prkod] == "PÁROVÁNÍ"; }));
    const DocumentNumber mine = headers[sypohb::doklad];
    EXPECT_EQ(headers[sypohb::ucetno], "315");
    EXPECT_EQ(user.title(), "RP - Ruční párování : 01 Ruční párování");

    // The document shown opens its assignment window as its register does.
    user.pick("doklady", books.header(mine)[sypohb::cislodokl].toString(0)).click("Detail").click("Přiřadit");
    EXPECT_EQ(user.title(), "Přiřazení dokladu : " + mine.text() + " účtu : 315");
    EXPECT_THAT(amounts("prirazeno"), IsEmpty());
    EXPECT_THAT(amounts("volne"), ElementsAre("-40,00", "-60,00", "100,00")); // neither cancelled nor claimed

    user.pickRow("volne", 2).click("<");
    EXPECT_EQ(user.currentRow("volne"), 0); // after the last row, the list begins again
    EXPECT_EQ(openItemOf(debit), mine);
    EXPECT_EQ(sums(mine), "100.00 0.00");
    EXPECT_EQ(user.text("rozdil"), "100,00");
    user.pickRow("volne", 1).press("ENTER"); // Enter in a list moves its line as the button does
    EXPECT_EQ(sums(mine), "100.00 60.00");
    EXPECT_THAT(amounts("prirazeno"), ElementsAre("-60,00", "100,00"));
    EXPECT_THAT(amounts("volne"), ElementsAre("-40,00"));
    EXPECT_EQ(user.text("ucmd"), "100,00");
    EXPECT_EQ(user.text("ucdal"), "60,00");
    EXPECT_EQ(user.text("rozdil"), "40,00");

    user.pickRow("prirazeno", 1).click(">");
    EXPECT_EQ(openItemOf(debit), DocumentNumber());
    EXPECT_EQ(sums(mine), "0.00 60.00");
    EXPECT_EQ(user.text("rozdil"), "-60,00");
    const Record line = [&] {
        Cursor lines = books.unit("UD").open(uckohb::table, "ident");
        lines.seek(debit);
        return lines.record();
    }();
    EXPECT_EQ(line[uckohb::opravil], session().gaktjmeno);
    EXPECT_EQ(line[uckohb::castka], 100); // nothing but the open item changes

    user.pickRow("volne", 0).click("<").click("<");
    user.click("<").sees("Není vybrán žádný zápis, který by se dal přiřadit").click("OK");
    EXPECT_EQ(sums(mine), "100.00 100.00");
    EXPECT_EQ(sums(other), "0.00 25.00");
}

// No account of the template begins with 310; of those beginning with 31 only 315 takes a side and keeps open
// items.
TEST_F(ManualPairing, AnAccountThatIsNotThereOffersThoseThatBeginAlikeAndKeepOpenItems) {
    user.choose("Účetnictví", "Ruční párování").click("Nový doklad");
    user.type("ucetno", "310").press("Tab");
    EXPECT_EQ(user.focus(), "ucetno");
    QStringList offered;
    for (const QStringList& row : user.rows("ucetno"))
        offered << row[0];
    EXPECT_EQ(offered, QStringList{"315"});
    user.press("ESC").type("ucetno", "311").press("Tab");
    EXPECT_EQ(user.focus(), "ucetno") << "an account without open items";
}

TEST_F(ManualPairing, TheUnitsAccountFillsAnEmptyOneBeforeItIsRequired) {
    books.changeUnit("RP", {{syjedn::ucetno, "379"}});
    user.choose("Účetnictví", "Ruční párování").click("Nový doklad").type("popis", "Jiné závazky");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    Cursor headers = openHeaders(books.unit("RP"));
    ASSERT_TRUE(headers.locate([](const Record& header) { return header[sypohb::popis] == "Jiné závazky"; }));
    EXPECT_EQ(headers[sypohb::ucetno], "379");
}

// The unit's account stands over one typed otherwise unless JINYUCET lets the user choose another.
TEST_F(ManualPairing, TheUnitsAccountIsForcedUnlessAnotherIsAllowed) {
    books.changeUnit("RP", {{syjedn::ucetno, "379"}});
    for (const bool other : {false, true}) {
        firm.set("JINYUCET", other, {"RP"});
        const QString text = other ? "Povolený jiný účet" : "Vnucený účet";
        user.choose("Účetnictví", "Ruční párování").click("Nový doklad").type("popis", text);
        user.type("ucetno", "315").press("Tab").click("Uložit").sees("Doklad byl uložen").click("OK");
        Cursor headers = openHeaders(books.unit("RP"));
        ASSERT_TRUE(headers.locate([&](const Record& header) { return header[sypohb::popis] == text; }));
        EXPECT_EQ(headers[sypohb::ucetno], other ? "315" : "379") << other;
        user.closeWindow();
    }
}

// What was assigned on each side, and their difference, negative when the credit side holds more.
TEST_F(ManualPairing, TheDocumentShowsWhatIsLeftUnbalanced) {
    const DocumentNumber mine = matchingDocument("315");
    ASSERT_EQ(moveLine(books.unit("RP"), credit60, {}, mine), LineMove::Moved);
    user.choose("Účetnictví", "Ruční párování")
        .pick("doklady", books.header(mine)[sypohb::cislodokl].toString(0));
    user.click("Detail");
    EXPECT_EQ(user.text("uhraz"), "0,00");
    EXPECT_EQ(user.text("pouzit"), "60,00");
    EXPECT_EQ(user.text("nevyrovnano"), "-60,00");
}

TEST_F(ManualPairing, AStaleListCannotTakeALineFromAnotherDocument) {
    const DocumentNumber mine = matchingDocument("315");
    openAssignment(books.header(mine)[sypohb::cislodokl].toString(0));
    EXPECT_THAT(amounts("volne"), ElementsAre("-40,00", "-60,00", "100,00"));

    // Another user takes the debit for the other document while this list still shows it free.
    ASSERT_EQ(moveLine(books.unit("RP"), debit, {}, other), LineMove::Moved);
    user.pickRow("volne", 2).click("<").sees("mezitím přiřadil nebo uvolnil jiný uživatel").click("OK");
    EXPECT_EQ(openItemOf(debit), other);
    EXPECT_EQ(sums(other), "100.00 25.00");
    EXPECT_EQ(sums(mine), "0.00 0.00");
    EXPECT_THAT(amounts("volne"), ElementsAre("-40,00", "-60,00"));

    // Nor can it release a line that the other document has taken since.
    user.pickRow("volne", 1).click("<");
    ASSERT_EQ(moveLine(books.unit("RP"), credit60, mine, other), LineMove::Moved);
    user.pickRow("prirazeno", 0).click(">").sees("mezitím přiřadil nebo uvolnil jiný uživatel").click("OK");
    EXPECT_EQ(openItemOf(credit60), other);
}

TEST_F(ManualPairing, WithoutTheEditRightTheWindowMovesNothing) {
    const DocumentNumber mine = matchingDocument("315");
    firm.set("EDIT", false, {"RP"});
    openAssignment(books.header(mine)[sypohb::cislodokl].toString(0));
    user.pickRow("volne", 2).click("<").sees("Nemáte právo opravovat doklady").click("OK");
    EXPECT_EQ(openItemOf(debit), DocumentNumber());
    EXPECT_EQ(sums(mine), "0.00 0.00");
}

TEST_F(ManualPairing, OneDocumentHasOneAssignmentWindow) {
    const DocumentNumber mine = matchingDocument("315");
    const QString number = books.header(mine)[sypohb::cislodokl].toString(0);
    openAssignment(number);
    user.switchTo("RP - Ruční párování : 01 Ruční párování").click("Přiřadit");
    EXPECT_EQ(user.windows().filter("Přiřazení dokladu : " + mine.text()).size(), 1);
    user.switchTo("RP - Ruční párování : 01 Ruční párování")
        .pick("doklady", books.header(other)[sypohb::cislodokl].toString(0))
        .click("Přiřadit");
    EXPECT_EQ(user.windows().filter("Přiřazení dokladu").size(), 2);
}

} // namespace
} // namespace tavelorn
