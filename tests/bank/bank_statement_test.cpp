/*
 * Types bank statement lines through the windows as a bookkeeper would, then compares the saved
 * headers, postings and balances with sums worked by hand. save() answers the questions that
 * follow a save and lines() reads the stored headers back, so a test usually saves first and then
 * takes the last record. EuroAccount reuses both on a euro unit, where settling an exchange
 * difference depends on every line saved before it. The books are checked for consistency after
 * each test.
 */
#include "accounting/module.h"
#include "bank/module.h"
#include "codelists/module.h"
#include "consistency/consistency.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A bookkeeper typing the lines of the firm's bank statements, with an issued invoice of 1,000 open.
struct BankStatement : testing::Test {
    BankStatement() {
        books.on(Date(2026, 3, 2));
        books.addWork("W", {{skcisl::dphprod, "N0"}});
        // Written without a variable symbol; the tests that look it up by symbol set one on the
        // header themselves.
        sale = books.write("FV", {{"W", 1, 1000}});
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }
    ~BankStatement() override { EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty()); }

    /// The lines of a unit, oldest first.
    std::vector<Record> lines(const QString& unit = "01") {
        // The prefix joins the module and the unit, as in "BA01", so lines of other units stay out
        // and back() is the last line of this one.
        Cursor headers = openHeaders(firm.unit("BA", unit));
        return headers.startingWith(Prefix{"BA" + unit}).records();
    }
    /// A line that pays nothing leaves the posting unbalanced, and the user goes on to the next line.
    User& save(bool balanced = false) {
        // The caller has to know whether the posting will balance. A line that pays an invoice has
        // both its sides, so pass true; otherwise the question about the imbalance is awaited and
        // declined, and the next input reaches the window again.
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        return balanced ? user : user.sees("není vyrovnané").click("Zrušit");
    }

    // Declared before books, which needs its database.
    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting, registerBank}};
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber sale;
};

TEST_F(BankStatement, ALineTypedAfterAnotherKeepsItsStatementDateSymbolsAndSide) {
    user.choose("Finance", "Banka").click("Nový doklad");
    EXPECT_EQ(user.text("vypno"), "0") << "the first line of an empty unit";
    // The values differ from what an empty unit offers, and the date from the current day of the
    // books, so finding them in the next line proves that they were carried over.
    user.type("vypno", "7").type("vystdat", "01.03.2026").click("Výdej");
    user.type("nazev", "Dodavatel s.r.o.").type("ksymbol", "0308").type("ssymbol", "55");
    user.type("vsymbol", "9911").type("devcastka", "250");
    save();

    EXPECT_EQ(user.focus(), "vystdat") << "the next line is typed from its date on";
    EXPECT_EQ(user.text("vypno"), "7");
    EXPECT_EQ(user.text("vystdat"), "01.03.2026");
    EXPECT_EQ(user.text("ksymbol"), "0308");
    EXPECT_EQ(user.text("ssymbol"), "55");
    EXPECT_EQ(user.text("ustrana"), "Výdej");
    EXPECT_EQ(user.text("vsymbol"), "") << "a symbol of the line before pays nothing here";
    EXPECT_EQ(user.text("nazev"), "");
    user.type("devcastka", "40");
    save();
    // The second save has already begun a third line, so closing asks first. That line must not be
    // stored, as the count of two below confirms.
    user.closeWindow().sees("").click("OK");

    const std::vector<Record> saved = lines();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1][sypohb::vypno], 7_d);
    // The books stand at 2 March; the date typed on the statement wins.
    EXPECT_EQ(saved[1][sypohb::phdat], Date(2026, 3, 1)) << "the posting date is the transaction's";
    EXPECT_FALSE(saved[1][sypohb::ucstr]);
    EXPECT_EQ(books.postings(saved[1][sypohb::doklad]), QStringList{"A Cr 221 40.00"});

    // Closes the window still open beneath, so that the choice from the menu starts afresh and the
    // statement number can only come from the stored lines.
    user.closeWindow();
    user.choose("Finance", "Banka").click("Nový doklad");
    EXPECT_EQ(user.text("vypno"), "7") << "a new window takes the statement of the unit's last line";
}

// The posting window posts from the keyboard, and the bar opens from F10 beside it.
TEST_F(BankStatement, PostsByKeysThoughTheBarHasTheLetter) {
    user.choose("Finance", "Banka").click("Nový doklad").type("vypno", "3").type("devcastka", "120");
    save();
    user.closeWindow().sees("").click("OK");
    const DocumentNumber line = lines().back()[sypohb::doklad];
    // The access key is pressed in the line's window and must open the posting window, although
    // the menu bar has the same letter.
    user.pick("doklady", lines().back()[sypohb::cislodokl].toString(0)).click("Detail").pressAccessKey("Kontovat");
    EXPECT_EQ(user.title(), "Účtování dokladu : " + line.text());

    const QStringList before = books.postings(line);
    user.type("ucetno", "221").click("Účtovat na Dal").type("dalcastka", "5").pressAccessKey("Kontovat");
    const QStringList credited = before + QStringList{"Z Cr 221 5.00"};
    EXPECT_EQ(books.postings(line), credited);
    // With the bar open, letters belong to the menu; Esc has to give them back to the window,
    // which the next posting proves.
    user.press("F10");
    EXPECT_TRUE(user.isMenuOpen());
    user.press("ESC");
    EXPECT_FALSE(user.isMenuOpen());
    // The debit of 5 offsets the credit of 5 posted before on the same account.
    user.type("ucetno", "221").click("Účtovat na Má dáti").type("mdcastka", "5").pressAccessKey("Kontovat");
    EXPECT_EQ(books.postings(line), credited + QStringList{"Z Dr 221 5.00"})
        << "the window's keys work again after Esc";
}

TEST_F(BankStatement, TheRegisterOpensASavedLineToLookAtAndToEdit) {
    user.choose("Finance", "Banka").click("Nový doklad").type("vypno", "3").type("devcastka", "120");
    save();
    user.closeWindow().sees("").click("OK");
    const Record saved = lines().back();

    user.pick("doklady", saved[sypohb::cislodokl].toString(0)).click("Detail");
    EXPECT_EQ(user.text("doklad"), saved[sypohb::doklad].text());
    EXPECT_EQ(user.text("vypno"), "3");
    // Opened by Detail, the line is only shown; its boxes open with "Opravit" further down.
    EXPECT_FALSE(user.isEnabled("devcastka"));
    EXPECT_FALSE(user.isVisible("vybervs")) << "the chooser is for a line being edited";
    EXPECT_FALSE(user.isVisible("nevs"));
    EXPECT_TRUE(user.isEnabled("Kontovat"));
    // From the keyboard too.
    user.pressAccessKey("Kontovat");
    EXPECT_EQ(user.title(), "Účtování dokladu : " + saved[sypohb::doklad].text());
    // The posting window lies on top; it has to go before "Opravit" can reach the line.
    user.closeWindow();
    user.click("Opravit").type("popis", "Vrácený přeplatek").type("devcastka", "125").click("Uložit");
    // A new line's window goes on to the next line after saving, but an edited one closes. The
    // titles are joined to search all open windows at once.
    EXPECT_FALSE(user.windows().join(' ').contains(saved[sypohb::doklad].text()))
        << "saving a stored line closes its window";
    const Record edited = books.header(saved[sypohb::doklad]);
    EXPECT_EQ(edited[sypohb::popis], "Vrácený přeplatek");
    // The posting of 120 is replaced, not supplemented by one of 5.
    EXPECT_EQ(books.postings(saved[sypohb::doklad]), QStringList{"A Dr 221 125.00"});
}

TEST_F(BankStatement, ALineThatNamesTheInvoiceByItsSymbolPaysIt) {
    const QString symbol = "2026015";
    // Shares the invoice's symbol, so the chooser has something to leave out.
    const DocumentNumber order = books.write("OP", {{"W", 1, 500}});
    // Both documents were written without a symbol; each header is updated in its own unit.
    for (const DocumentNumber& document : {sale, order}) {
        Cursor headers = openHeaders(books.unitOf(document));
        ASSERT_TRUE(headers.seek(document));
        headers.update({{sypohb::vsymbol, symbol}});
    }
    // The invoice asks to be paid to our own account, which is no counter-account of the money received.
    Cursor headers = openHeaders(books.unitOf(sale));
    ASSERT_TRUE(headers.seek(sale));
    // These two fields are set so that the last check can show that the account is not copied to
    // the bank line.
    headers.update({{sypohb::cucet2, 2194573008_d}, {sypohb::cucet3, 800_d}});

    user.choose("Finance", "Banka").click("Nový doklad").type("vsymbol", symbol);
    EXPECT_TRUE(user.isChecked("nevs"));
    user.click("vybervs");
    EXPECT_EQ(user.column("seznam", "Doklad"), QStringList{sale.text()}) << "the order is left out";
    // The box is checked by default and hides the order; cleared, it lets both documents of the
    // symbol through.
    user.closeWindow().check("nevs", false).click("vybervs");
    EXPECT_EQ(user.column("seznam", "Doklad").size(), 2) << "the order is offered too";
    user.pick("seznam", sale.text()).click("Vybrat");
    // No amount was typed, so the invoice's whole open 1,000 is proposed.
    EXPECT_EQ(user.text("devcastka"), "1 000,00");
    // Paying the invoice supplies the counter posting, so no question about an imbalance follows.
    save(true);

    EXPECT_EQ(books.openRest(sale), 0_d);
    EXPECT_EQ(books.balance("311"), 0_d);
    EXPECT_EQ(books.balance("221"), 1000_d);
    const DocumentNumber line = lines().back()[sypohb::doklad];
    EXPECT_EQ(books.postings(line),
              (QStringList{"A Dr 221 1000.00", "Z Cr 311 1000.00 {" + sale.text() + "}"}));
    EXPECT_EQ(lines().back()[sypohb::odoklad], sale);
    EXPECT_EQ(lines().back()[sypohb::cucet2], 0_d);
}

// Worked by hand: symbols 2026015, 2026 and 0000002026; 2026 typed offers all three, by symbol: the one with
// leading zeros, the symbol itself and the one that begins with it. No symbol offers every open document.
TEST_F(BankStatement, TheChooserOffersTheDocumentsWhoseSymbolBeginsWithTheOneTyped) {
    const DocumentNumber other = books.write("FV", {{"W", 1, 300}});
    const DocumentNumber zeros = books.write("FV", {{"W", 1, 200}});
    const std::pair<DocumentNumber, QString> symbols[] = {
        {sale, "2026015"}, {other, "2026"}, {zeros, "0000002026"}};
    for (const auto& [document, symbol] : symbols) {
        Cursor headers = openHeaders(books.unitOf(document));
        ASSERT_TRUE(headers.seek(document));
        headers.update({{sypohb::vsymbol, symbol}});
    }
    user.choose("Finance", "Banka").click("Nový doklad").type("vsymbol", "2026").click("vybervs");
    // The order is that of text, not of numbers: "0000002026", "2026", "2026015".
    EXPECT_EQ(user.column("seznam", "Doklad"), (QStringList{zeros.text(), other.text(), sale.text()}))
        << "with leading zeros, as typed, and one that begins with it";
    user.closeWindow().type("vsymbol", "").click("vybervs");
    // Only the presence of the three is required; other open documents may be listed beside them.
    const QStringList all = user.column("seznam", "Doklad");
    for (const DocumentNumber& document : {sale, other, zeros})
        EXPECT_TRUE(all.contains(document.text())) << "no symbol offers every open document";
}

/// The euro account of the firm, revalued at the rate of the day.
struct EuroAccount : BankStatement {
    // The base fixture has already opened the main menu; this starts again, directly in a new line
    // of the euro unit, once the day's rate exists.
    EuroAccount() {
        books.addRate("EUR", Date(2026, 3, 2), 25.3_d);
        user.start([] { openNewDocument("BA", "02"); });
    }

    /// Saves a settlement line at the rate; its posting is balanced.
    Record settle(const QString& rate) {
        // The cashless settlement takes only a rate: its amount and side follow from the balance,
        // so both boxes are shut once the box is checked. The window must stand at a fresh line,
        // as it does after a save.
        user.check("penaliz").type("kurzmn", rate);
        EXPECT_FALSE(user.isEnabled("devcastka"));
        EXPECT_FALSE(user.isEnabled("ustrana"));
        save(true);
        return lines("02").back();
    }
};

TEST_F(EuroAccount, TheExchangeDifferenceOfTheBalanceIsSettledAgainstTheGainOrLossAccount) {
    EXPECT_TRUE(user.isVisible("kurzmn"));
    // 1,000 EUR at 25.300 puts 25,300 Kč on the account, the starting point for the cases below.
    user.type("devcastka", "1000").type("kurzmn", "25.300");
    save();
    ASSERT_TRUE(user.isVisible("penaliz"));

    struct Case {
        QString rate;
        QString side;
        Decimal castka;
        QStringList postings;
    };
    // Each row starts from the balance the one before left. At 25.500 the euros are worth 25,500,
    // a gain of 200; the same rate again finds no difference and falls to the side "Výdej"; at
    // 25.400 they are worth 25,400, a loss of 100.
    const Case cases[] = {
        {"25.500", "Příjem", 200_d, {"A Dr 221100 200.00", "Z Cr 663 200.00"}},
        {"25.500", "Výdej", 0_d, {"A Cr 221100 0.00", "Z Dr 563 0.00"}},
        {"25.400", "Výdej", 100_d, {"A Cr 221100 100.00", "Z Dr 563 100.00"}},
    };
    for (const Case& row : cases) {
        const Record line = settle(row.rate);
        EXPECT_EQ(line[sypohb::ucstr], row.side == "Příjem") << row.rate.toStdString();
        EXPECT_EQ(line[sypohb::castka], row.castka) << row.rate.toStdString();
        // A settlement moves crowns only; the euros on the account stay the same.
        EXPECT_EQ(line[sypohb::devcastka], 0_d);
        EXPECT_EQ(line[sypohb::popis], "Vyrovnání kurzového rozdílu");
        EXPECT_EQ(books.postings(line[sypohb::doklad]), row.postings) << row.rate.toStdString();
    }
    EXPECT_EQ(books.balance("221100"), 25400_d) << "1,000 EUR at 25.400";
    // A credit balance is negative: the gain of 200 was posted to the credit side, the loss below
    // to the debit side.
    EXPECT_EQ(books.balance("663"), -200_d);
    EXPECT_EQ(books.balance("563"), 100_d);
}

TEST_F(EuroAccount, ASettlementSavedAgainLeavesItselfOutOfTheBalance) {
    user.type("devcastka", "1000").type("kurzmn", "25.300");
    save();
    const DocumentNumber first = settle("25.500")[sypohb::doklad];
    user.closeWindow().sees("").click("OK");

    // Opens the stored settlement directly, by its number.
    user.start([=] { openDocument(first); }).click("Opravit");
    EXPECT_TRUE(user.isChecked("penaliz"));
    EXPECT_FALSE(user.isEnabled("nazev"));
    user.click("Uložit");
    // The account held 25,300 without this line, so 25,500 gives 200 again. Had the line counted
    // itself, the balance would already be 25,500 and the difference nought.
    EXPECT_EQ(books.header(first)[sypohb::castka], 200_d);
    EXPECT_EQ(books.postings(first), (QStringList{"A Dr 221100 200.00", "Z Cr 663 200.00"}));
}

} // namespace
} // namespace tavelorn
