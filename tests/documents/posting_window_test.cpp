/*
 * Drives the document posting window through simulated typing, clicks and answered messages, then
 * compares what the window shows with what the books hold. A typical test creates a document,
 * opens it with KontDokl, enters an account and an amount, and confirms with "Kontovat". It then
 * reads the stored lines through postings(), the remaining imbalance from the header's nevyrov,
 * and the unpaid part of an invoice through books.openRest(). Several tests pay the fixture's
 * invoice sale, whose open rest starts at 1 000. Later tests reach the same postings from the
 * registers opened by GENMODUL and from the pairing of bank statement lines.
 */
#include "posting_window_fixture.h"

#include "accounting/documents/statement_pairing.h"
#include "accounting/module.h"
#include "codelists/module.h"
#include "consistency/consistency.h"
#include "documents/module.h"
#include "documents/posting/document_postings.h"
#include "documents/posting/posting_window.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucmeny.h"
#include "handles/uctype.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Shares the books, the firm and the simulated user of the base fixture among the tests below, and
// adds a consistency check at the end of each one.
struct ManualPosting : PostingWindowFixture {
    // Runs after each test body while the base fixture's database still exists, because a derived
    // destructor comes before the base's. Tests of refusals and removals therefore also have to
    // leave consistent books, even where they assert nothing about them.
    ~ManualPosting() override { EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty()); }

    // Enters one line into the posting window that is already open and confirms it. The field name
    // picks the side: mdcastka is the debit and dalcastka the credit, so post("221", "mdcastka",
    // "400") is stored as "Z Dr 221 400.00". It returns the user so that a caller can go on with
    // the message or the next field.
    User& post(const QString& account, const QString& amountField, const QString& amount) {
        return user.type("ucetno", account).type(amountField, amount).click("Kontovat");
    }
};

TEST_F(ManualPosting, APartPaymentIsPostedFromTheBankAgainstTheInvoice) {
    const DocumentNumber document = accountingDocument();
    // The lambda captures by value, so the document number it passes on does not depend on the
    // life of the local variable.
    user.start([=] { KontDokl(document, ""); });
    EXPECT_EQ(user.title(), "Účtování dokladu : " + document.text());

    post("221", "mdcastka", "400");
    EXPECT_EQ(user.text("nevyrov"), "400,00");
    EXPECT_EQ(user.text("mdcastka"), "-400,00"); // the line that balances the document is proposed

    // Two different names of the same invoice are in play: cislodokl is what the user types, while
    // the saldo field answers with the full document number, the text of sale.
    const QString invoiceNumber = books.header(sale)[sypohb::cislodokl].toString(0);
    // Leaving the account with Tab is what fills in the module and unit of the open item. They
    // have to be there before the invoice's number is entered.
    user.type("ucetno", "311").press("Tab");
    EXPECT_EQ(user.text("smodul"), "FV");
    EXPECT_EQ(user.text("sjedn"), "01");
    user.type("scislodokl", invoiceNumber).press("Tab");
    EXPECT_EQ(user.text("saldo"), sale.text());
    EXPECT_FALSE(user.isEnabled("mdcastka")); // an invoice is paid on the other side than it was posted
    // The proposal is now the invoice's whole open rest of 1 000, not the 400 the document lacks,
    // so a part payment has to be typed over it.
    EXPECT_EQ(user.text("dalcastka"), "1 000,00");
    EXPECT_THAT(user.text("ldneuhraz").toStdString(), testing::HasSubstr("1 000,00 Kč"));
    user.type("dalcastka", "400").click("Kontovat");

    // Each text gives the line's kind, side, account and amount, with the open item it pays in
    // braces. The credit comes first although it was entered second, so these lists do not follow
    // the order of entry.
    EXPECT_EQ(postings(document), (QStringList{"Z Cr 311 400.00 {" + sale.text() + "}", "Z Dr 221 400.00"}));
    // 1 000 less the 400 paid leaves 600, and the debit of 400 against the credit of 400 brings
    // the document's imbalance to 0.
    EXPECT_EQ(books.openRest(sale), 600_d);
    EXPECT_EQ(books.header(document)[sypohb::nevyrov], 0_d);
    EXPECT_EQ(user.text("nevyrov"), "0,00");
    EXPECT_EQ(user.rows("Kontace").size(), 2u);
}

TEST_F(ManualPosting, TheInvoicePaidIsChosenFromTheListOfOpenItems) {
    const DocumentNumber document = accountingDocument();
    user.start([=] { KontDokl(document, ""); });
    post("221", "mdcastka", "400");
    user.type("ucetno", "311").press("Tab");
    // Picking from the list has to end in the same state as typing the number: the invoice stands
    // in saldo and its full rest is proposed.
    user.pick("scislodokl", books.header(sale)[sypohb::cislodokl].toString(0)).press("Tab");
    EXPECT_EQ(user.text("saldo"), sale.text());
    EXPECT_EQ(user.text("dalcastka"), "1 000,00");
}

TEST_F(ManualPosting, ARemovedPaymentFreesTheInvoiceAndStaysInTheJournal) {
    const DocumentNumber document = accountingDocument();
    user.start([=] { KontDokl(document, ""); });
    post("221", "mdcastka", "250");
    user.type("ucetno", "311")
        .press("Tab")
        .type("scislodokl", books.header(sale)[sypohb::cislodokl].toString(0));
    user.press("Tab").type("dalcastka", "250").click("Kontovat");
    ASSERT_EQ(books.openRest(sale), 750_d);

    // Rows count from 0 in the order of entry here, so row 1 is the payment on 311 and row 0 the
    // bank line on 221, which has to survive.
    user.pickRow("Kontace", 1).click("Odstranit").sees("Opravdu chcete").click("OK");
    // The cancelled 250 returns to the open rest: 750 + 250 = 1 000.
    EXPECT_EQ(books.openRest(sale), 1000_d);
    EXPECT_EQ(postings(document), QStringList{"Z Dr 221 250.00"});
    EXPECT_EQ(user.rows("Kontace").size(), 1u);
    // postings() no longer reports the removed line, so the table itself is read to show that the
    // line is still stored.
    Cursor all = books.unit("UD").open(uckohb::table);
    int cancelled = 0;
    // A line counts when it is flagged as cancelled and also has opravil filled in. The condition
    // is a bool, so it adds 1 or 0.
    for (const Record& line : all.all())
        cancelled += line[uckohb::zruseno] && !line[uckohb::opravil].isEmpty();
    EXPECT_EQ(cancelled, 1);
}

TEST_F(ManualPosting, RefusalsLeaveTheBooksAlone) {
    const DocumentNumber document = accountingDocument();
    user.start([=] { KontDokl(document, ""); });
    // The three refusals follow the order of the window's checks: first the account, then the
    // amount, then the document paid. Each attempt supplies what the one before it lacked, so that
    // the next check is reached.
    user.click("Kontovat").sees("Vyplňte účet").click("OK");
    user.type("ucetno", "221").click("Kontovat").sees("Zadejte částku").click("OK");
    user.type("ucetno", "311")
        .type("mdcastka", "100")
        .click("Kontovat")
        .sees("Vyplňte hrazený doklad")
        .click("OK");
    EXPECT_TRUE(postings(document).isEmpty());

    // This line is of kind D, unlike the Z lines that the window itself writes. The refused
    // removal has to leave it in place.
    addLine(document, "D", "663", false, 10);
    user.type("ucetno", "").click("Odstranit").sees("Odstranit lze jen").click("OK");
    EXPECT_EQ(postings(document), QStringList{"D Cr 663 10.00"});
}

TEST_F(ManualPosting, WithoutADocumentTheWindowWalksTheUnbalancedOnes) {
    const DocumentNumber first = accountingDocument(), second = accountingDocument();
    // A debit of 50 with no credit leaves each document unbalanced, which is what makes the walk
    // stop at it.
    for (const DocumentNumber& document : {first, second})
        addLine(document, "Z", "221", true, 50);
    // With an empty document number the window has no document to take the module from, so the
    // session's current module is set before it opens.
    session().gmodul = "UD";
    user.start([] { KontDokl(DocumentNumber(), ""); });
    EXPECT_EQ(user.title(), "Účtování dokladu : " + first.text());
    // The header's ajmeno is filled while the window stands on the document. It has to be emptied
    // again when the window moves on, and also when the walk ends.
    EXPECT_FALSE(books.header(first)[sypohb::ajmeno].isEmpty());
    user.click("Další doklad");
    EXPECT_EQ(user.title(), "Účtování dokladu : " + second.text());
    EXPECT_TRUE(books.header(first)[sypohb::ajmeno].isEmpty());
    // Choosing the credit side proposes the 50 that the second document lacks, and confirming it
    // brings that document to 0.
    user.type("ucetno", "604").click("Účtovat na Dal");
    EXPECT_EQ(user.text("dalcastka"), "50,00");
    user.click("Kontovat");
    // The first document still lacks its 50, yet the walk ends here: it goes forward and does not
    // return to a document it has passed. The window closes itself after the message.
    user.click("Další doklad").sees("Žádný další nevyrovnaný doklad").click("OK");
    EXPECT_TRUE(user.windows().isEmpty());
    EXPECT_TRUE(books.header(second)[sypohb::ajmeno].isEmpty());
    EXPECT_EQ(books.header(second)[sypohb::nevyrov], 0_d);
}

TEST_F(ManualPosting, ABalancedUnitOpensNoWindow) {
    session().gmodul = "UD";
    // The message already appears while KontDokl is starting, so it is answered before the windows
    // are counted.
    user.start([] { KontDokl(DocumentNumber(), ""); }).sees("Žádný další nevyrovnaný doklad").click("OK");
    EXPECT_TRUE(user.windows().isEmpty());
}

TEST_F(ManualPosting, AVatLineIsTheVatOfItsBaseAndAVatBearingLineAddsItsVat) {
    // The evidence DK on account 518 is what this test relies on for the VAT fields of the second
    // line, so it is set before the window opens.
    Cursor accounts = books.unit("UD").open(uctype::table, "ucetno");
    accounts.seek("518");
    accounts.update({{uctype::evid, "DK"}});
    const DocumentNumber document = accountingDocument();
    user.start([=] { KontDokl(document, ""); });

    user.type("ucetno", "343").press("Tab");
    EXPECT_FALSE(user.isEnabled("odkazn")) << "a base needs its VAT code";
    // Total, base and VAT are tied together from either end. A total of 121 at T21 splits into a
    // base of 100 and VAT of 21; a base typed as 200 gives VAT of 42 and a total of 242.
    user.type("odkazc", "T21").type("celkcn", "121").press("Tab");
    EXPECT_EQ(user.text("odkazn"), "100,00");
    EXPECT_EQ(user.text("mdcastka"), "21,00");
    user.type("odkazn", "200").press("Tab");
    EXPECT_EQ(user.text("celkcn"), "242,00");
    user.click("Kontovat");
    // The amount of the stored line is the VAT of 42, while the base of 200 is kept beside it in
    // odkazn and the code in odkazc. Taking record 0 needs at least one stored line, which the
    // click above provides.
    const Record vat = books.unit("UD").open(uckohb::table, "doklad").startingWith(document).records().at(0);
    EXPECT_EQ(vat[uckohb::odkazc], "T21");
    EXPECT_EQ(vat[uckohb::odkazn], 200_d);
    EXPECT_EQ(vat[uckohb::dcastka], 42_d);
    EXPECT_FALSE(user.isVisible("odkazc")) << "the next line starts without them";

    // On this account the total typed includes the VAT, and the line's own amount is what remains:
    // 121 - 21 = 100.
    user.type("ucetno", "518")
        .press("Tab")
        .click("Účtovat na Dal")
        .type("dphkod", "T21")
        .type("celkcastka", "121")
        .press("Tab");
    EXPECT_EQ(user.text("castkadph"), "21,00");
    EXPECT_EQ(user.text("dalcastka"), "100,00");
    // A VAT amount typed by hand keeps the total and moves the difference to the line: 121 - 20 =
    // 101.
    user.type("castkadph", "20").press("Tab");
    EXPECT_EQ(user.text("dalcastka"), "101,00");
    user.click("Kontovat");
    // The single entry on 518 wrote two lines, 101 on 518 and its VAT of 20 on 343, both on the
    // credit side. The debit of 42 is the VAT line entered first.
    EXPECT_EQ(postings(document), (QStringList{"Z Cr 343 20.00", "Z Cr 518 101.00", "Z Dr 343 42.00"}));
}

// By hand at T21: a total of 121 gives VAT 21 and 100; the VAT typed as 20 gives 101; going through the total
// again without changing it leaves 20 and 101, and only a changed total works them out anew.
TEST_F(ManualPosting, AVatBearingLinesTotalLeftUnchangedRecomputesNothing) {
    Cursor accounts = books.unit("UD").open(uctype::table, "ucetno");
    accounts.seek("518");
    accounts.update({{uctype::evid, "DK"}});
    const DocumentNumber document = accountingDocument();
    user.start([=] { KontDokl(document, ""); });
    user.type("ucetno", "518").press("Tab").type("dphkod", "T21").type("celkcastka", "121").press("Tab");
    user.type("castkadph", "20").press("Tab");
    // Both sides are compared at once: no side was chosen, and the amount stands on the debit with
    // the credit at 0.
    ASSERT_EQ(user.text("dalcastka") + "/" + user.text("mdcastka"), "0,00/101,00");
    user.click("celkcastka").press("Tab");
    EXPECT_EQ(user.text("castkadph"), "20,00");
    EXPECT_EQ(user.text("mdcastka"), "101,00");
    user.click("celkcastka").press("HOME", "SHIFT+END").type("celkcastka", "242").press("Tab");
    EXPECT_EQ(user.text("castkadph"), "42,00");
    EXPECT_EQ(user.text("mdcastka"), "200,00");
}

TEST_F(ManualPosting, ALineWhoseExchangeDifferenceCannotBePostedLeavesNothing) {
    books.addRate("EUR", Date(2026, 3, 1), 25);
    const DocumentNumber euroSale = books.write("FV", {{"W", 1, 100}}, {.currency = "EUR", .rate = 25});
    // Both accounts for exchange differences are emptied, so neither a gain nor a loss could be
    // posted.
    Cursor currencies = books.unit("UD").open(ucmeny::table, "mena");
    currencies.seek("EUR");
    currencies.update({{ucmeny::ucetkzt, ""}, {ucmeny::ucetkzi, ""}});
    const DocumentNumber document = accountingDocument();
    user.start([=] { KontDokl(document, ""); });
    user.type("ucetno", "311").press("Tab");
    user.type("scislodokl", books.header(euroSale)[sypohb::cislodokl].toString(0)).press("Tab");
    EXPECT_EQ(user.text("dalcastka"), "2 500,00");
    EXPECT_THAT(user.text("lkurz").toStdString(), testing::HasSubstr("25,000"));
    // 2 600 Kč for 100 € gives a rate of 26, while the invoice stands at 25. The 100 Kč between 2
    // 600 and 2 500 is the difference that finds no account.
    user.type("dalcastka", "2600").type("scastka", "100").press("Tab");
    EXPECT_THAT(user.text("lkurz").toStdString(), testing::HasSubstr("26,000"));
    user.click("Kontovat").sees("chybí účet pro kurzový rozdíl").click("OK");
    EXPECT_TRUE(postings(document).isEmpty());
    EXPECT_TRUE(books.unit("UD").open(uckohb::table, "doklad").startingWith(Prefix{"ud01"}).records().empty())
        << "not even a cancelled line is left";
    // The rest of an invoice in euros is counted in euros, so it is 100 here and not 2 500.
    EXPECT_EQ(books.openRest(euroSale), 100_d);
}

TEST_F(ManualPosting, RemovingAllManualLinesSparesTheVatLinesOfOpenItems) {
    // With this setting on, removing one line is followed by a question about the document's other
    // lines, which is answered below.
    firm.set("SKUPDEL", true, {"UC"});
    const DocumentNumber document = accountingDocument();
    addLine(document, "Z", "221", true, 10);
    addLine(document, "Z", "518", true, 20);
    // The last argument ties this VAT line to the invoice as its open item. That tie sets it apart
    // from the two plain lines above.
    addLine(document, "Z", "343", false, 30, sale);
    user.start([=] { KontDokl(document, ""); });
    user.pickRow("Kontace", 0).click("Odstranit").sees("Opravdu chcete").click("OK");
    // The first OK agrees to remove the other lines as well, and the second acknowledges the
    // message about the VAT entry that stays.
    user.sees("ostatní položky").click("OK").sees("Zápis DPH").click("OK");
    EXPECT_EQ(postings(document), QStringList{"Z Cr 343 30.00 {" + sale.text() + "}"});
    // The remaining line is now row 0, and removing it on its own is refused too.
    user.pickRow("Kontace", 0).click("Odstranit").sees("nelze odstranit").click("OK");
}

TEST_F(ManualPosting, AFuelLineNeedsItsVehicleAndQuantity) {
    Cursor accounts = books.unit("UD").open(uctype::table, "ucetno");
    accounts.seek("501");
    // The evidence SP makes the window ask for a vehicle and a quantity. They go into odkazc and
    // odkazn, the fields that hold the code and the base on a VAT line.
    accounts.update({{uctype::evid, "SP"}});
    const DocumentNumber document = accountingDocument();
    user.start([=] { KontDokl(document, ""); });
    user.type("ucetno", "501").type("mdcastka", "1500").click("Kontovat").sees("Vyplňte SPZ").click("OK");
    // The amount of 1500 is not typed again after the refusals, so a refused line has to keep what
    // was already entered. The registration is typed in lower case and stored in capitals.
    user.type("odkazc", "1a2 3456").click("Kontovat").sees("Vyplňte množství").click("OK");
    user.type("odkazn", "40").click("Kontovat");
    Cursor lines = books.unit("UD").open(uckohb::table, "doklad");
    // The cursor has to stand on the line before its fields are read, so a failed search ends the
    // test here.
    ASSERT_TRUE(lines.seek(document, "Z", "501"));
    EXPECT_EQ(lines[uckohb::odkazc], "1A2 3456");
    EXPECT_EQ(lines[uckohb::odkazn], 40_d);
    EXPECT_EQ(lines[uckohb::dcastka], 1500_d);
}

// An account bound to no unit keeps no open item, unless its evidence is work in progress: then the line pays
// a production order, of the first module of kind V and the user's current unit of it.
TEST_F(ManualPosting, AWorkInProgressAccountPaysAProductionOrder) {
    Cursor accounts = books.unit("UD").open(uctype::table, "ucetno");
    accounts.seek("501");
    // Guards the premise of the first half: if the account were bound to a module, the blank
    // smodul below would prove nothing.
    ASSERT_TRUE(QString(accounts[uctype::modul]).trimmed().isEmpty());
    const DocumentNumber document = accountingDocument();
    user.start([=] { KontDokl(document, ""); });
    user.type("ucetno", "501").press("TAB");
    EXPECT_EQ(user.text("smodul").trimmed(), "");
    EXPECT_FALSE(user.isEnabled("sjedn"));
    EXPECT_FALSE(user.isEnabled("scislodokl"));
    user.press("ESC");

    // The cursor still stands on account 501 from the search above, so this changes the same
    // account. The first window is closed by now, and the new evidence is tried in a fresh one.
    accounts.update({{uctype::evid, "VY"}});
    user.start([=] { KontDokl(document, ""); });
    user.type("ucetno", "501").press("TAB");
    EXPECT_EQ(user.text("smodul").trimmed(), "VY");
    EXPECT_EQ(user.text("sjedn").trimmed(), session().currentUnit("VY"));
    EXPECT_TRUE(user.isEnabled("sjedn"));
    EXPECT_TRUE(user.isEnabled("scislodokl"));
    user.press("ESC");
}

TEST_F(ManualPosting, AStatementLineFindsTheInvoiceByItsVariableSymbol) {
    Cursor invoices = openHeaders(books.unit("FV"));
    ASSERT_TRUE(invoices.seek(sale));
    invoices.update({{sypohb::vsymbol, "7700123"}});
    const Unit bank = books.unit("BA");
    // The inserted header is returned as a record, and the document number assigned to it is read
    // from there.
    const DocumentNumber line = openHeaders(bank).insert({{sypohb::mena, "Kč"},
                                                          {sypohb::phdat, Date(2026, 3, 2)},
                                                          {sypohb::vsymbol, "7700123"},
                                                          {sypohb::ucetno, "221"},
                                                          {sypohb::ucstr, true}},
                                                         WriteContext(bank))[sypohb::doklad];
    // Posts the header's own line on 221, so the window opens on a statement line that has its
    // bank side but no counterpart yet.
    KontujHlav(bank, line);
    user.start([=] { KontDokl(line, ""); });
    user.type("ucetno", "311").press("Tab");
    // No number was typed: leaving the account was enough to find the invoice, because both
    // headers carry the symbol 7700123. The focus rests on the invoice field, where another one
    // can still be entered.
    EXPECT_EQ(user.text("saldo"), sale.text());
    EXPECT_EQ(user.focus(), "scislodokl");
    user.closeWindow();
}

TEST_F(ManualPosting, AnUnsettledStatementLineIsPairedWithTheInvoiceOfItsSymbol) {
    Cursor invoices = openHeaders(books.unit("FV"));
    ASSERT_TRUE(invoices.seek(sale));
    // The invoice's symbol has leading zeros and the statement line's has none, so the pairing has
    // to treat 0000123 and 123 as equal.
    invoices.update({{sypohb::vsymbol, "0000123"}});
    const Unit bank = books.unit("BA");
    // Writes a statement line in crowns and posts its bank side. The same amount goes into both
    // castka and devcastka.
    const auto statementLine = [&](Decimal amount) {
        const DocumentNumber line = openHeaders(bank).insert({{sypohb::mena, "Kč"},
                                                              {sypohb::phdat, Date(2026, 3, 2)},
                                                              {sypohb::vsymbol, "123"},
                                                              {sypohb::ucetno, "221"},
                                                              {sypohb::ucstr, true},
                                                              {sypohb::devcastka, amount},
                                                              {sypohb::castka, amount}},
                                                             WriteContext(bank))[sypohb::doklad];
        KontujHlav(bank, line);
        return line;
    };
    const DocumentNumber first = statementLine(400);
    EXPECT_TRUE(kontroluj_uhrady(bank, "BA01"));
    // The A line was written by KontujHlav from the header. The pairing added the Z line on 311,
    // which carries the invoice as its open item.
    EXPECT_EQ(postings(first), (QStringList{"A Dr 221 400.00", "Z Cr 311 400.00 {" + sale.text() + "}"}));
    EXPECT_EQ(books.openRest(sale), 600_d);
    // If the second run paid again, the rest would fall to 200 instead of staying at 600.
    kontroluj_uhrady(bank, "BA01");
    EXPECT_EQ(books.openRest(sale), 600_d) << "a settled line is not paired twice";
}

// The same pairing as the bank's register offers it in its report menu: a line of 250 whose symbol's invoice
// came after it pays 250 of the invoice's 1 000.
TEST_F(ManualPosting, TheBankRegistersReportMenuPairsTheUnsettledLines) {
    Cursor invoices = openHeaders(books.unit("FV"));
    ASSERT_TRUE(invoices.seek(sale));
    invoices.update({{sypohb::vsymbol, "456"}});
    const Unit bank = books.unit("BA");
    const DocumentNumber line = openHeaders(bank).insert({{sypohb::mena, "Kč"},
                                                          {sypohb::phdat, Date(2026, 3, 2)},
                                                          {sypohb::vsymbol, "456"},
                                                          {sypohb::ucetno, "221"},
                                                          {sypohb::ucstr, true},
                                                          {sypohb::devcastka, 250},
                                                          {sypohb::castka, 250}},
                                                         WriteContext(bank))[sypohb::doklad];
    KontujHlav(bank, line);
    // Without the right to post the bank's documents it pairs nothing.
    firm.set("KONTUJ", false, {"BA"});
    user.start([] { GENMODUL("BA"); });
    // The menu entry can be chosen even without the right; the refusal comes as a message, and the
    // line keeps its bank side alone.
    user.click("Menu sestav").choose("Spárovat nespárované platby");
    user.sees("Nemáte právo účtovat doklady této jednotky").click("OK");
    EXPECT_EQ(postings(line), QStringList{"A Dr 221 250.00"});
    user.closeWindow();

    // The register is closed and opened again around the change of the right, so the second
    // attempt starts from a window opened with it.
    firm.set("KONTUJ", true, {"BA"});
    user.start([] { GENMODUL("BA"); });
    user.click("Menu sestav").choose("Spárovat nespárované platby");
    EXPECT_EQ(postings(line), (QStringList{"A Dr 221 250.00", "Z Cr 311 250.00 {" + sale.text() + "}"}));
    EXPECT_EQ(books.openRest(sale), 750_d);
    user.closeWindow();
}

TEST_F(ManualPosting, AnAccountingDocumentIsWrittenAndPostedFromItsRegister) {
    user.start([] { GENMODUL("UD"); });
    user.click("Nový doklad");
    user.type("prkod", "BANKA").type("popis", "Úhrada faktury z výpisu").click("Uložit");
    user.sees("Doklad byl uložen").click("OK");
    Cursor headers = openHeaders(books.unit("UD"));
    // The fixture leaves no document under UD01, so the one found by this prefix is the one just
    // saved from the register.
    ASSERT_TRUE(headers.seek(Prefix{"UD01"}));
    const DocumentNumber document = headers[sypohb::doklad];
    EXPECT_EQ(headers[sypohb::prkod], "BANKA");

    user.click("Kontovat").choose("Ruční zaúčtování");
    EXPECT_EQ(user.title(), "Účtování dokladu : " + document.text());
    user.type("ucetno", "221").click("Účtovat na Má dáti").type("mdcastka", "300").click("Kontovat");
    EXPECT_EQ(user.text("dalcastka"), "300,00");
    EXPECT_EQ(user.text("prkod"), "BANKA"); // which narrows the open items to that partner's
    // The partner BANKA, taken over from the header, would narrow the open items to its own, so it
    // is cleared before the invoice's number is entered.
    user.type("ucetno", "311").type("prkod", "");
    user.type("scislodokl", books.header(sale)[sypohb::cislodokl].toString(0)).press("Tab");
    user.type("dalcastka", "300").click("Kontovat");
    // Closes the posting window alone; the register beneath it stays open, and its page of lines
    // is read below.
    user.closeWindow();

    EXPECT_EQ(postings(document), (QStringList{"Z Cr 311 300.00 {" + sale.text() + "}", "Z Dr 221 300.00"}));
    EXPECT_EQ(books.openRest(sale), 700_d);
    user.page("Kontace dokladu " + document.text());
    EXPECT_THAT(user.column("kontace", "Účet"), testing::ElementsAre("221", "311"));
}

// Worked by hand: without KONTUJ the register's posting button is dimmed; with it, an empty list answers
// "Není vybrán žádný doklad", and "Nevyrovnané doklady" walks the unbalanced documents of the register's own
// unit even when the user has opened the register of another module since.
TEST_F(ManualPosting, TheRegistersPostingMenuActsOnItsOwnUnit) {
    firm.set("KONTUJ", false, {"UD"});
    user.start([] { GENMODUL("UD"); });
    EXPECT_FALSE(user.isEnabled("Kontovat"));
    user.closeWindow();

    firm.set("KONTUJ", true, {"UD"});
    user.start([] { GENMODUL("UD"); });
    // With no document in the list the button answers with the message at once, so no menu may be
    // left open.
    user.click("Kontovat").sees("Není vybrán žádný doklad").click("OK");
    EXPECT_FALSE(user.isMenuOpen());
    user.closeWindow();

    const DocumentNumber unbalanced = accountingDocument();
    addLine(unbalanced, "Z", "221", true, 50);
    user.start([] { GENMODUL("UD"); });
    // The title is kept so that the test can return to this register after the one for FV has been
    // opened over it.
    const QString journal = user.title();
    user.start([] { GENMODUL("FV"); });
    user.switchTo(journal);
    user.click("Kontovat").choose("Nevyrovnané doklady");
    EXPECT_EQ(user.title(), "Účtování dokladu : " + unbalanced.text());
    user.closeWindow();
}

TEST_F(ManualPosting, AnAccountingDocumentNeedsItsPurpose) {
    user.start([] { GENMODUL("UD"); });
    user.click("Nový doklad").click("Uložit").sees("Vyplňte kód účelu").click("OK");
    // Saving without a purpose must not leave a header behind, not even an incomplete one.
    EXPECT_FALSE(openHeaders(books.unit("UD")).seek(Prefix{"UD01"}));
}

// Worked by hand: an invoice of 100 € at 25 is 2 500 Kč. Paid by 2 600 Kč, the line is cut to what the open
// item takes at its own rate; paid as 100 € for the 2 600 Kč, the rate is 26 and the 100 Kč over it are the
// exchange difference of the payment.
TEST_F(ManualPosting, CrownsPayingAnInvoiceInEurosAreCutToItsRateOrGiveTheRateTheyWerePaidAt) {
    books.addRate("EUR", Date(2026, 1, 1), 25);
    const DocumentNumber euros = books.write("FV", {{"W", 1, 100}}, {.currency = "EUR", .rate = 25});
    const QString number = books.header(euros)[sypohb::cislodokl].toString(0);
    const DocumentNumber document = accountingDocument();
    user.start([=] { KontDokl(document, ""); });
    post("221", "mdcastka", "2600");
    // The line proposed to balance the document is 2 600 on the credit side when the invoice is chosen.
    user.type("ucetno", "311").press("Tab").type("scislodokl", number).press("Tab");
    EXPECT_EQ(user.text("scastka"), "100,00");
    EXPECT_EQ(user.text("dalcastka"), "2 500,00") << "cut to the open 100 € at 25";
    EXPECT_THAT(user.text("lkurz").toStdString(), testing::HasSubstr("25"));
    // Typing 2 600 again overrides the cut amount, and the 100 € beside it gives the rate: 2 600 /
    // 100 = 26.
    user.type("dalcastka", "2600").press("Tab").type("scastka", "100").press("Tab");
    EXPECT_THAT(user.text("lkurz").toStdString(), testing::HasSubstr("26"));
    user.click("Kontovat");
    // The invoice is settled in its own currency: 100 € less 100 € leaves 0, whatever the crowns
    // came to.
    EXPECT_EQ(books.openRest(euros), 0_d);
    // Keeps the lines of kind D, where the exchange difference is posted. Exactly one is required
    // before it is indexed, and it holds 2 600 - 2 500 = 100.
    QStringList differences = postings(document).filter(QRegularExpression("^D "));
    ASSERT_EQ(differences.size(), 1);
    EXPECT_THAT(differences[0].toStdString(), testing::HasSubstr(" 100.00"));
}

} // namespace
} // namespace tavelorn
