/*
 * Checks which open document a saved bank line is paired with. Each test writes invoices or an
 * advance with a symbol, sends a credit line through pay(), and reads the outcome from the line's
 * postings with paid() and from the rest still open on the document. No file is read here: pay()
 * stores the line itself, then posts its header and runs the pairing. Settings made with firm.set
 * switch the rules that are optional.
 */
#include "accounting/documents/statement_pairing.h"
#include "accounting/module.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "documents/posting/document_postings.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Saved statement lines of BA01 paired as the import pairs them, with an issued invoice of 1,000 open.
struct StatementPairing : testing::Test {
    // The work W has to exist before the first invoice, whose only item it is. The books stand at
    // 2 April, a day after the date that pay() gives its lines.
    StatementPairing() {
        books.on(Date(2026, 4, 2));
        books.addWork("W", {{skcisl::dphprod, "N0"}});
        sale = invoice("2026001");
    }

    // The symbol is added to whatever other fields a test passes, so two invoices can share a
    // symbol and differ in their counter-account.
    DocumentNumber invoice(const QString& symbol, Decimal amount = 1000, Changes fields = {}) {
        fields.push_back({sypohb::vsymbol, symbol});
        return books.write("FV", {{"W", 1, amount}}, {.fields = fields});
    }

    /// A credit line as the import saves it, with its header posting, then paired.
    DocumentNumber pay(const QString& symbol, Decimal amount, Changes fields = {}) {
        const Unit bank = books.unit("BA");
        // The extra fields are appended to these defaults; the tests use them for the
        // counter-account and the name.
        Changes line{{sypohb::mena, "Kč"},      {sypohb::phdat, Date(2026, 4, 1)},
                     {sypohb::vsymbol, symbol}, {sypohb::ucetno, "221"},
                     {sypohb::ucstr, true},     {sypohb::devcastka, amount},
                     {sypohb::castka, amount}};
        line.insert(line.end(), fields.begin(), fields.end());
        const DocumentNumber saved = openHeaders(bank).insert(line, WriteContext(bank))[sypohb::doklad];
        // The header is posted first and apart from the pairing, so a line that finds no document
        // still has its entry on 221. The pairing then adds the Z entry, if there is one to add.
        KontujHlav(bank, saved);
        postStatementPayment(bank, saved);
        return saved;
    }

    /// The document that the line's payment line names; empty when it pays none.
    DocumentNumber paid(const DocumentNumber& line) {
        // A posting such as "Z Cr 311 1000.00 {number}" is cut after the brace and loses its last
        // character, which leaves the number. A Z entry without braces, as for a plain
        // counter-account, pays no document and is passed over.
        for (const QString& posting : books.postings(line))
            if (posting.startsWith("Z ") && posting.contains('{'))
                return DocumentNumber(posting.section('{', 1).chopped(1));
        return {};
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    DocumentNumber sale;
};

TEST_F(StatementPairing, AnOverpaymentPairsOnlyWhereTheUnitAndTheUserAllowIt) {
    // Of the three combinations only PREPLACEJ on with NEPREPLAT off lets 1,200 pair with an
    // invoice of 1,000.
    const struct {
        bool preplacej, neprepl, pairs;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    // Raised before each use, so the cases run under 551, 552 and 553 and never meet each other's
    // invoices or the one of the fixture.
    int symbol = 550;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "PREPLACEJ " << c.preplacej << ", NEPREPLAT " << c.neprepl);
        firm.set("PREPLACEJ", c.preplacej, {"BA"});
        firm.set("NEPREPLAT", c.neprepl, {"BA"});
        const QString vs = QString::number(++symbol);
        const DocumentNumber open = invoice(vs, 1000);
        EXPECT_EQ(paid(pay(vs, 1200)), c.pairs ? open : DocumentNumber());
        // A paired overpayment takes the rest below zero, 1,000 - 1,200 = -200; a refused one
        // leaves it whole.
        EXPECT_EQ(books.openRest(open), c.pairs ? -200_d : 1000_d);
        EXPECT_EQ(paid(pay(vs, 1000)), open) << "a payment of the amount always pairs";
    }
}

TEST_F(StatementPairing, OfTwoInvoicesOfOneSymbolTheCounterAccountDecides) {
    // Symbol and amount are the same as the sale's, so only the counter-account can tell the two
    // apart. The payments of 300 are partial and match neither amount.
    const DocumentNumber other = invoice("2026001", 1000, {{sypohb::cucet2, 19}, {sypohb::cucet3, 800}});
    EXPECT_EQ(paid(pay("2026001", 300, {{sypohb::cucet2, 99}, {sypohb::cucet3, 100}})), DocumentNumber())
        << "neither is singled out, and no other rule is tried";
    EXPECT_EQ(paid(pay("2026001", 300, {{sypohb::cucet2, 19}, {sypohb::cucet3, 800}})), other);
    EXPECT_EQ(books.openRest(sale), 1000_d);
}

TEST_F(StatementPairing, UnderNazucetANameThatIsAnAccountOfTheLinesSideIsItsCounterAccount) {
    firm.set("NAZUCET", true, {"BA"});
    // The lines have no symbol, so the name is all there is to go by. Spaces around the number are
    // ignored, and an unusable number leaves the header entry alone. The line is a receipt, so the
    // account found is credited.
    const struct {
        const char* name;
        QStringList postings;
    } cases[] = {
        {"604", {"A Dr 221 300.00", "Z Cr 604 300.00"}},
        {"  604  ", {"A Dr 221 300.00", "Z Cr 604 300.00"}},
        {"60", {"A Dr 221 300.00"}}, // no account of that number
        {"1", {"A Dr 221 300.00"}},  // a group, on which nothing is posted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(books.postings(pay("", 300, {{sypohb::nazev, c.name}})), c.postings);
    }
    EXPECT_EQ(books.openRest(sale), 1000_d);
}

TEST_F(StatementPairing, ASymbolIsTriedWithLeadingZeros) {
    // The symbol is stored with seven digits and the payment brings three, so an exact comparison
    // alone would miss it.
    const DocumentNumber padded = invoice("0000777", 500);
    EXPECT_EQ(paid(pay("777", 500)), padded);
    EXPECT_EQ(books.openRest(padded), 0_d);
}

TEST_F(StatementPairing, AnAdvanceAskedForIsOpenUntilItIsPaid) {
    const Unit advances = books.unit("ZP");
    // The header is inserted directly, with the amount asked for in fdevcastka. The first payment
    // of 500 uses it up, so the second, alike in every field, finds nothing open.
    const DocumentNumber request = openHeaders(advances).insert({{sypohb::mena, "Kč"},
                                                                 {sypohb::prkod, "ALFA"},
                                                                 {sypohb::phdat, Date(2026, 3, 20)},
                                                                 {sypohb::vsymbol, "4400"},
                                                                 {sypohb::ucetno, "324100"},
                                                                 {sypohb::ucstr, true},
                                                                 {sypohb::fdevcastka, 500}},
                                                                WriteContext(advances))[sypohb::doklad];
    EXPECT_EQ(paid(pay("4400", 500)), request);
    EXPECT_EQ(paid(pay("4400", 500)), DocumentNumber()) << "paid in full, it is no longer open";
}

} // namespace
} // namespace tavelorn
