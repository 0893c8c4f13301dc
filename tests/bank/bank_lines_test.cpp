/*
 * Pairs stored bank lines with the documents or accounts they name, and cancels or re-pairs such
 * lines through the register. line() stores a line with only its own posting; pairBankLine or
 * pairUnsettledLines then adds the counter posting, and the tests compare the postings with the
 * rest left open on the invoice. BankLineRegister puts a simulated user before the same books, so
 * it can check what the windows change. The books are checked for consistency after each test, so
 * the state a test leaves behind matters as well.
 */
#include "accounting/module.h"
#include "bank/module.h"
#include "bank/statements/bank_line_posting.h"
#include "codelists/module.h"
#include "consistency/consistency.h"
#include "documents/module.h"
#include "documents/posting/document_postings.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "stored_line.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Bank lines of the payment orders' unit, saved and posted as a statement import saves them, beside an
/// issued invoice of 1,000 whose variable symbol is 2026015.
struct BankLines : testing::Test {
    BankLines() {
        books.on(Date(2026, 3, 2));
        // The expected sums need the invoice's total to equal its price: with "N0", 1,000 stays
        // 1,000, and a line of 400 leaves 600 open.
        books.addWork("W", {{skcisl::dphprod, "N0"}});
        sale = invoice("2026015");
    }
    // The body runs before the members are destroyed, so the database is still there to be
    // checked.
    ~BankLines() override { EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty()); }

    // Nothing stops two invoices from sharing a symbol; the tests of ambiguous symbols depend on
    // that.
    DocumentNumber invoice(const QString& symbol, Decimal price = 1000) {
        return books.write("FV", {{"W", 1, price}}, {.fields = {{sypohb::vsymbol, symbol}}});
    }

    /// A receipt with its own posting on the bank account.
    DocumentNumber line(Decimal amount, const Changes& fields = {}) {
        return storedBankLine(books.unit("BP"), Date(2026, 3, 2), amount, fields);
    }
    // The braces hold the line's own number, while the counter posting of a paid document holds
    // the number of that document. A line of 300 gives "A Dr 261100 300.00 {number}".
    QString own(const DocumentNumber& number, Decimal amount) {
        return "A Dr 261100 " + amount.toString(2) + " {" + number.text() + "}";
    }

    // Must stay declared before books, which is built from its database.
    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting, registerBank}};
    Bookkeeper books{firm.database()};
    DocumentNumber sale;
};

TEST_F(BankLines, TheLineIsPairedWithWhatItNamesOnly) {
    // Without the right to overpay, the last case must be refused for its amount.
    firm.set("PREPLACEJ", false, {.module = "BA"});
    const QString paid = " {" + sale.text() + "}";
    struct Case {
        const char* what;
        Decimal amount;
        Changes fields;
        QStringList counter; ///< the postings beside the line's own
    };
    // All rows share one invoice, so their order counts. The first has the right symbol and amount
    // and still pairs with nothing, as it names no document in odoklad.
    const Case cases[] = {
        {"neither a paid document nor a target", 1000, {{sypohb::vsymbol, "2026015"}}, {}},
        {"a target account", 300, {{sypohb::ucel, "604"}}, {"Z Cr 604 300.00"}},
        {"the paid document",
         400,
         {{sypohb::vsymbol, "2026015"}, {sypohb::odoklad, sale}},
         {"Z Cr 311 400.00" + paid}},
        {"more than the document's whole amount",
         1200,
         {{sypohb::vsymbol, "2026015"}, {sypohb::odoklad, sale}},
         {}},
    };
    for (const Case& row : cases) {
        const DocumentNumber number = line(row.amount, row.fields);
        EXPECT_EQ(pairBankLine(books.unit("BP"), number), !row.counter.isEmpty()) << row.what;
        QStringList expected = row.counter;
        expected << own(number, row.amount);
        // The line's own posting was appended last, but its "A" sorts before the "Z" of a counter
        // posting, and the lists are compared in order.
        expected.sort();
        EXPECT_EQ(books.postings(number), expected) << row.what;
    }
    // Only the third row paid: 1,000 - 400 = 600.
    EXPECT_EQ(books.openRest(sale), 600_d);
}

TEST_F(BankLines, ASymbolIsFoundWithLeadingZerosButNeverAmongTwoDocuments) {
    const DocumentNumber padded = invoice("0000000777", 500);
    // The line has "777", the invoice "0000000777"; the leading zeros do not prevent the match.
    const DocumentNumber number = line(500, {{sypohb::vsymbol, "777"}, {sypohb::odoklad, padded}});
    ASSERT_TRUE(pairBankLine(books.unit("BP"), number));
    EXPECT_EQ(books.openRest(padded), 0_d);

    // The twin takes the same symbol as sale. The line below names sale in odoklad, yet the symbol
    // now leads to two invoices, so neither is paid and both keep their 1,000.
    const DocumentNumber twin = invoice("2026015");
    const DocumentNumber doubtful = line(100, {{sypohb::vsymbol, "2026015"}, {sypohb::odoklad, sale}});
    EXPECT_FALSE(pairBankLine(books.unit("BP"), doubtful));
    EXPECT_EQ(books.openRest(sale), 1000_d);
    EXPECT_EQ(books.openRest(twin), 1000_d);
}

TEST_F(BankLines, APaddedSymbolPairsOnlyWhereNoDocumentCarriesTheSymbolItself) {
    const DocumentNumber padded = invoice("0000000123", 300);
    // No invoice carries "123" itself, so the padded one is accepted.
    const DocumentNumber first = line(300, {{sypohb::vsymbol, "123"}, {sypohb::odoklad, padded}});
    ASSERT_TRUE(pairBankLine(books.unit("BP"), first));
    EXPECT_EQ(books.openRest(padded), 0_d);

    const DocumentNumber other = invoice("0000000124", 300);
    // This invoice alone makes the difference from the first half: with "124" present, the padded
    // "0000000124" is no longer considered, even though the line names it.
    invoice("124", 300);
    const DocumentNumber second = line(300, {{sypohb::vsymbol, "124"}, {sypohb::odoklad, other}});
    EXPECT_FALSE(pairBankLine(books.unit("BP"), second)) << "the symbol itself leads to another invoice";
    EXPECT_EQ(books.openRest(other), 300_d);
}

TEST_F(BankLines, ARuleWithTwoDocumentsOfTheSymbolGivesWayToTheNext) {
    // A second invoice with the symbol of sale makes the symbol ambiguous among the issued
    // invoices, but not among the advances.
    invoice("2026015");
    const Unit advances = books.unit("ZP");
    // The header is inserted directly, with its own account 324100; the counter posting below is
    // expected on that account instead of 311.
    const DocumentNumber advance = openHeaders(advances).insert({{sypohb::mena, "Kč"},
                                                                 {sypohb::prkod, "ALFA"},
                                                                 {sypohb::phdat, Date(2026, 3, 2)},
                                                                 {sypohb::vsymbol, "2026015"},
                                                                 {sypohb::ucetno, "324100"},
                                                                 {sypohb::ucstr, true},
                                                                 {sypohb::fdevcastka, 500}},
                                                                WriteContext(advances))[sypohb::doklad];
    const DocumentNumber number = line(500, {{sypohb::vsymbol, "2026015"}, {sypohb::odoklad, advance}});
    ASSERT_TRUE(pairBankLine(books.unit("BP"), number)) << "the issued invoices' rule finds two";
    EXPECT_EQ(books.postings(number),
              (QStringList{own(number, 500), "Z Cr 324100 500.00 {" + advance.text() + "}"}));
    EXPECT_EQ(books.openRest(sale), 1000_d);
}

TEST_F(BankLines, OnlyADocumentOfTheLinesCurrencyAndSidePairsAndAboveItsAmountOnlyByRight) {
    struct Case {
        const char* what;
        Decimal amount;
        Changes fields;
        bool overpay;
        bool paired;
    };
    // The first two rows ask for 100 of an open 1,000 and may overpay, so only the currency or the
    // side can be the reason for refusal. The last two differ in the right to overpay alone.
    const Case cases[] = {
        {"another currency", 100, {{sypohb::mena, "EUR"}}, true, false},
        {"the other side", 100, {{sypohb::ucstr, false}}, true, false},
        {"above the invoice's amount", 1200, {}, false, false},
        {"above it with PREPLACEJ, whatever NEPREPLAT says", 1200, {}, true, true},
    };
    // Stays on for all rows, so the paired last row shows that the bank's PREPLACEJ decides.
    firm.set("NEPREPLAT", true, {.module = "FV"});
    for (const Case& row : cases) {
        firm.set("PREPLACEJ", row.overpay, {.module = "BA"});
        Changes fields{{sypohb::vsymbol, "2026015"}, {sypohb::odoklad, sale}};
        fields.insert(fields.end(), row.fields.begin(), row.fields.end());
        EXPECT_EQ(pairBankLine(books.unit("BP"), line(row.amount, fields)), row.paired) << row.what;
    }
    // Only the last row paid: 1,000 - 1,200 = -200, an overpaid invoice.
    EXPECT_EQ(books.openRest(sale), -200_d);
}

TEST_F(BankLines, TheUnsettledLinesArePairedAgainAndTheSettledOnesLeftAlone) {
    const DocumentNumber settled = line(400, {{sypohb::vsymbol, "2026015"}, {sypohb::odoklad, sale}});
    ASSERT_TRUE(pairBankLine(books.unit("BP"), settled));
    const DocumentNumber target = line(300, {{sypohb::ucel, "604"}});
    // One call meets both kinds of line: the settled one from above and the one to account 604,
    // which was never paired on its own.
    ASSERT_TRUE(pairUnsettledLines(books.unit("BP"), "BP01"));
    EXPECT_EQ(books.postings(target), (QStringList{own(target, 300), "Z Cr 604 300.00"}));
    // Pairing it again would add a third posting and bring the invoice's rest down from 600 to
    // 200.
    EXPECT_EQ(books.postings(settled).size(), 2) << "paired once";
    EXPECT_EQ(books.openRest(sale), 600_d);
}

/// The register of the payment orders' lines, before the user.
struct BankLineRegister : BankLines {
    BankLineRegister() {
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    User& openRegister() { return user.choose("Finance", "Bankovní příkazy"); }
    // The register's rows are picked by this number without decimals, not by the full document
    // number.
    QString visible(const DocumentNumber& number) {
        return books.header(number)[sypohb::cislodokl].toString(0);
    }

    // As a member of the derived fixture it is destroyed before the base's destructor checks the
    // books.
    User user;
};

TEST_F(BankLineRegister, ACancelledLineStaysWithoutAmountsAndWithoutPostings) {
    const DocumentNumber number = line(1000, {{sypohb::vsymbol, "2026015"}, {sypohb::odoklad, sale}});
    ASSERT_TRUE(pairBankLine(books.unit("BP"), number));
    ASSERT_EQ(books.postings(number).size(), 2);
    EXPECT_EQ(books.openRest(sale), 0_d);

    openRegister().pick("doklady", visible(number)).click("Zrušit příkaz");
    // Declining comes first, while both postings exist, so a cancel that ignored the answer would
    // show.
    user.sees("Opravdu zrušit").click("Zrušit");
    EXPECT_EQ(books.postings(number).size(), 2) << "refused, nothing changes";

    user.click("Zrušit příkaz").sees("Opravdu zrušit").click("OK");
    const Record header = books.header(number);
    EXPECT_EQ(header[sypohb::devcastka], 0_d);
    EXPECT_EQ(header[sypohb::castka], 0_d);
    EXPECT_EQ(header[sypohb::popis], "Zrušený bankovní příkaz");
    // The count rises with each confirmed cancel, even when the amounts are already zero: 1 here,
    // 2 after the second.
    EXPECT_EQ(header[sypohb::pocopra], 1);
    EXPECT_TRUE(books.postings(number).isEmpty());
    EXPECT_EQ(books.openRest(sale), 1000_d) << "the invoice is open again";
    // Both postings are gone, so the invoice's own 1,000 is all that is left on 311.
    EXPECT_EQ(books.balance("311"), 1000_d);
    EXPECT_EQ(books.balance("261100"), 0_d);

    // Cancelled again, it keeps its zero amounts and finds no posting left to cancel.
    user.click("Zrušit příkaz").sees("Opravdu zrušit").click("OK");
    EXPECT_EQ(books.header(number)[sypohb::devcastka], 0_d);
    EXPECT_EQ(books.header(number)[sypohb::pocopra], 2);
    EXPECT_TRUE(books.postings(number).isEmpty());
    EXPECT_EQ(books.openRest(sale), 1000_d);
}

TEST_F(BankLineRegister, ACancelWithoutALineSaysSo) {
    // No line has been stored, so the register has no row to select.
    openRegister().click("Zrušit příkaz").sees("Není vybrán žádný doklad").click("OK");
}

// Worked by hand: a line of 300 to the account 604, saved without its counter line, is paired from the report
// menu: "Z Cr 604 300.00" beside its own line.
TEST_F(BankLineRegister, TheReportMenuPairsTheLinesThatAreStillUnsettled) {
    const DocumentNumber target = line(300, {{sypohb::ucel, "604"}});
    ASSERT_EQ(books.postings(target), QStringList{own(target, 300)});
    openRegister().click("Menu sestav").choose("Spárovat nespárované příkazy");
    EXPECT_EQ(books.postings(target), (QStringList{own(target, 300), "Z Cr 604 300.00"}));
}

TEST_F(BankLineRegister, ThePaymentsPageShowsWhatSettlesTheSelectedLine) {
    const DocumentNumber first = line(250, {{sypohb::ucel, "604"}});
    // Names neither a symbol nor a target; it serves only as another row to move to.
    const DocumentNumber second = line(100);
    openRegister().pick("doklady", visible(first)).page("Platby");
    EXPECT_EQ(user.rows("platby").size(), 1u) << "its own line on the bank account";
    EXPECT_EQ(user.text("dokldetail"), "Odkazy dokladu " + first.text());
    // The page stays open while the selection moves, so the detail has to follow the newly picked
    // row.
    user.pick("doklady", visible(second));
    EXPECT_EQ(user.text("dokldetail"), "Odkazy dokladu " + second.text());
}

} // namespace
} // namespace tavelorn
