// The manual posting window's own work on a document's lines: opening, the lock, removing lines, the line
// that closes a foreign document and the open item that a statement's symbol finds, worked by hand.
#include "posting_window_fixture.h"

#include "accounting/module.h"
#include "codelists/module.h"
#include "core/access/edit_lock.h"
#include "core/context/session.h"
#include "documents/module.h"
#include "documents/posting/document_postings.h"
#include "documents/posting/ledger_lines.h"
#include "documents/posting/posting_window.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/ucdphk.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct PostingWindowRows : PostingWindowFixture {
    /// A bank statement line of this symbol on the bank's side, posted on its header.
    DocumentNumber statementLine(const QString& symbol, bool debit) {
        const Unit bank = books.unit("BA");
        const DocumentNumber line = openHeaders(bank).insert({{sypohb::mena, "Kč"},
                                                              {sypohb::phdat, Date(2026, 3, 2)},
                                                              {sypohb::vsymbol, symbol},
                                                              {sypohb::ucetno, "221"},
                                                              {sypohb::ucstr, debit},
                                                              {sypohb::devcastka, 100},
                                                              {sypohb::castka, 100}},
                                                             WriteContext(bank))[sypohb::doklad];
        KontujHlav(bank, line);
        return line;
    }
};

// By hand: 250 of the invoice are paid in the window, so 750 stay open. Another user cancels that line while
// it is shown; removing it here too must not free the invoice a second time: 1 000 open, one cancelled row.
TEST_F(PostingWindowRows, ALineCancelledMeanwhileByAnotherUserFreesTheInvoiceOnce) {
    const DocumentNumber document = accountingDocument();
    user.start([=] { KontDokl(document, ""); });
    user.type("ucetno", "221").type("mdcastka", "250").click("Kontovat");
    user.type("ucetno", "311")
        .press("Tab")
        .type("scislodokl", books.header(sale)[sypohb::cislodokl].toString(0));
    user.press("Tab").type("dalcastka", "250").click("Kontovat");
    ASSERT_EQ(books.openRest(sale), 750_d);

    const Unit journal = books.unit("UD");
    Cursor lines = journal.open(uckohb::table, "doklad");
    ASSERT_TRUE(lines.seek(document, "Z", "311"));
    const QString ident = lines[uckohb::ident];
    cancelLine(journal, lines);
    ASSERT_EQ(books.openRest(sale), 1000_d);

    user.pick("Kontace", "311").click("Odstranit");
    if (user.isAsked("Opravdu chcete"))
        user.click("OK");
    else
        user.sees("UCKONT 14").click("OK");
    EXPECT_EQ(books.openRest(sale), 1000_d);
    EXPECT_EQ(postings(document), QStringList{"Z Dr 221 250.00"});
    int rows = 0;
    for (const Record& row : journal.open(uckohb::table).all())
        if (row[uckohb::ident] == ident) {
            ++rows;
            EXPECT_TRUE(row[uckohb::zruseno]);
            EXPECT_EQ(row[uckohb::doklad].text(), document.text().toLower());
        }
    EXPECT_EQ(rows, 1);
    user.closeWindow();
}

// The grid orders the lines by cause: 2, A, B, C, W. None of them is a manual line, and each is refused.
TEST_F(PostingWindowRows, LinesThatTheSavesWroteAreNotRemoved) {
    const DocumentNumber document = accountingDocument();
    for (const char* cause : {"A", "B", "C", "W", "2"})
        addLine(document, cause, "518", true, 10);
    user.start([=] { KontDokl(document, ""); });
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        user.pickRow("Kontace", row).click("Odstranit").sees("UCKONT 16").click("OK");
    }
    EXPECT_EQ(books.postings(document).size(), 5);
    user.closeWindow();
}

// With SKUPDEL, removing one of four manual lines offers once to remove the rest; declined, the next removal
// takes its one line and asks nothing more.
TEST_F(PostingWindowRows, TheOfferToRemoveAllManualLinesIsMadeOnceWhateverTheAnswer) {
    firm.set("SKUPDEL", true, {"UC"});
    const DocumentNumber document = accountingDocument();
    addLine(document, "Z", "221", true, 10);
    addLine(document, "Z", "518", true, 20);
    addLine(document, "Z", "501", true, 30);
    addLine(document, "Z", "604", false, 60);
    user.start([=] { KontDokl(document, ""); });
    user.pickRow("Kontace", 0).click("Odstranit").sees("Opravdu chcete").click("OK");
    user.sees("ostatní položky").click("Zrušit");
    EXPECT_EQ(books.postings(document).size(), 3);
    user.pickRow("Kontace", 0).click("Odstranit").sees("Opravdu chcete").click("OK");
    EXPECT_EQ(books.postings(document).size(), 2);
    user.closeWindow();
}

// Opened without a document, the window locks the first unbalanced one and gives it up on closing; one that
// another live login holds is shown, and that login keeps its lock.
TEST_F(PostingWindowRows, ClosingGivesUpTheWindowsOwnLockAndLeavesAnotherLoginsAlone) {
    const DocumentNumber document = accountingDocument();
    addLine(document, "Z", "221", true, 50);
    session().gmodul = "UD";
    user.start([] { KontDokl(DocumentNumber(), ""); });
    EXPECT_EQ(books.header(document)[sypohb::ajmeno], session().gaktzamek);
    user.closeWindow();
    EXPECT_TRUE(books.header(document)[sypohb::ajmeno].trimmed().isEmpty());

    Lock working = holdSessionSign("_JINY");
    books.changeHeader(document, {{sypohb::ajmeno, QString("_JINY")}});
    user.start([] { KontDokl(DocumentNumber(), ""); });
    user.sees("SYSTEM 6").click("OK");
    EXPECT_EQ(user.title(), "Účtování dokladu : " + document.text());
    user.closeWindow();
    EXPECT_EQ(books.header(document)[sypohb::ajmeno].trimmed(), "_JINY");

    user.start([=] { KontDokl(document, ""); }); // named, as the register opens it
    user.sees("SYSTEM 6").click("OK");
    EXPECT_EQ(user.title(), "Účtování dokladu : " + document.text());
    user.closeWindow();
    EXPECT_EQ(books.header(document)[sypohb::ajmeno].trimmed(), "_JINY");
}

TEST_F(PostingWindowRows, ADocumentThatIsNotThereOpensNoWindow) {
    user.start([] { KontDokl(DocumentNumber("UD", "01", 77), ""); }).sees("SYMODS 1").click("OK");
    EXPECT_TRUE(user.windows().isEmpty());
}

// By hand at 25.35 Kč/€: 100 € on the debit side are 2 535.00 Kč; two credit lines of 33.33 € are 844.92 Kč
// each (844.9155); the 33.34 € proposed to close the document take the 845.16 Kč left, not 845.17. The
// document was posted on neither side, so each line is proposed on debit and moved to credit by the user.
TEST_F(PostingWindowRows, TheLineThatClosesAForeignDocumentTakesTheCrownsLeft) {
    const DocumentNumber document = accountingDocument({{sypohb::mena, "EUR"}, {sypohb::kurzmn, 25.35_d}});
    user.start([=] { KontDokl(document, ""); });
    user.type("ucetno", "221").click("Účtovat na Má dáti").type("mdcastka", "100").click("Kontovat");
    for (int line = 0; line < 2; ++line)
        user.type("ucetno", "604")
            .press("Tab")
            .click("Účtovat na Dal")
            .type("dalcastka", "33,33")
            .click("Kontovat");
    user.type("ucetno", "604").press("Tab").click("Účtovat na Dal");
    EXPECT_EQ(user.text("dalcastka"), "33,34");
    user.click("Kontovat");
    EXPECT_EQ(postings(document),
              (QStringList{"Z Cr 604 844.92", "Z Cr 604 844.92", "Z Cr 604 845.16", "Z Dr 221 2535.00"}));
    EXPECT_EQ(books.header(document)[sypohb::nevyrov], 0_d);
    EXPECT_EQ(books.header(document)[sypohb::devnevyrov], 0_d);
    EXPECT_EQ(user.text("nevyrov"), "0,00");
    user.closeWindow();
}

// A statement line on the debit side whose symbol no invoice carries finds the invoice whose serial it is; on
// the credit side a received invoice is found by its supplier's number.
TEST_F(PostingWindowRows, AStatementLineFindsItsOpenItemBySerialOrBySuppliersNumber) {
    books.changeHeader(sale, {{sypohb::vsymbol, QString()}});
    const QString serial = QString::number(sale.text().right(8).toInt());
    const DocumentNumber received = books.write("FP", {{"W", 1, 500}});
    books.changeHeader(received, {{sypohb::doklno, QString("2026007")}, {sypohb::vsymbol, QString()}});
    const struct {
        QString symbol;
        bool debit;
        const char* account;
        DocumentNumber found;
    } cases[] = {{serial, true, "311", sale}, {"2026007", false, "321", received}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.account);
        const DocumentNumber line = statementLine(each.symbol, each.debit);
        user.start([=] { KontDokl(line, ""); });
        user.type("ucetno", each.account).press("Tab");
        EXPECT_EQ(user.text("saldo"), each.found.text());
        EXPECT_EQ(user.focus(), "scislodokl");
        user.closeWindow();
    }
}

// By hand: 1 000 of the invoice are about to be paid in the window when another user pays 600 of it. The save
// checks the open rest again and refuses the over-payment: nothing is written, 400 stay open.
TEST_F(PostingWindowRows, AnInvoicePaidMeanwhileIsNotOverPaidByTheSave) {
    const DocumentNumber document = accountingDocument();
    user.start([=] { KontDokl(document, ""); });
    user.type("ucetno", "221").type("mdcastka", "1000").click("Kontovat");
    user.type("ucetno", "311")
        .press("Tab")
        .type("scislodokl", books.header(sale)[sypohb::cislodokl].toString(0));
    user.press("Tab").type("dalcastka", "1000").press("Tab");
    books.pay(sale, {.amount = 600});
    user.click("Kontovat").sees("UCKONT 9").click("OK");
    EXPECT_EQ(postings(document), QStringList{"Z Dr 221 1000.00"});
    EXPECT_EQ(books.openRest(sale), 400_d);
    user.closeWindow();
}

// By hand: 400 posted on debit; another user adds 100 on credit meanwhile; the user posts the 400 proposed on
// credit. The document is then 100 over on credit, and the next proposal is a debit of 100.
TEST_F(PostingWindowRows, TheNextProposalCountsALineThatAnotherUserAddedMeanwhile) {
    const DocumentNumber document = accountingDocument();
    user.start([=] { KontDokl(document, ""); });
    user.type("ucetno", "221").type("mdcastka", "400").click("Kontovat");
    addLine(document, "Z", "604", false, 100);
    user.type("ucetno", "518").press("Tab").click("Účtovat na Dal");
    EXPECT_EQ(user.text("dalcastka"), "400,00");
    user.click("Kontovat");
    EXPECT_EQ(user.text("nevyrov"), "-100,00");
    EXPECT_EQ(user.text("mdcastka"), "100,00");
    EXPECT_EQ(books.header(document)[sypohb::nevyrov], -100_d);
    user.closeWindow();
}

// By hand: an order asks 500 in advance, kept on 315 of its unit. A payment of 200 posted on it in the window
// leaves 300 there; the payment removed, the 500 are back.
TEST_F(PostingWindowRows, APaymentOfAnOrderInTheWindowShrinksItsAdvanceUntilItIsRemoved) {
    books.changeUnit("OP", {{syjedn::iucetno, "315"}});
    const DocumentNumber order = books.write("OP", {{"W", 1, 900}}, {.fields = {{sypohb::fdevcastka, 500}}});
    KontujISaldo(firm.database(), order);
    const auto advance = [&] {
        Cursor lines = books.unit("OP").open(uckohb::table, "doklad");
        return lines.seek(order, "W", "315") ? lines[uckohb::dcastka] : Decimal(-1);
    };
    ASSERT_EQ(advance(), 500_d);
    const DocumentNumber document = accountingDocument();
    user.start([=] { KontDokl(document, ""); });
    user.type("ucetno", "221").type("mdcastka", "200").click("Kontovat");
    user.type("ucetno", "324").press("Tab");
    EXPECT_EQ(user.text("smodul"), "OP");
    user.type("scislodokl", books.header(order)[sypohb::cislodokl].toString(0)).press("Tab");
    user.type("dalcastka", "200").click("Kontovat");
    EXPECT_EQ(postings(document), (QStringList{"Z Cr 324 200.00 {" + order.text() + "}", "Z Dr 221 200.00"}));
    EXPECT_EQ(advance(), 300_d);

    user.pick("Kontace", "324").click("Odstranit").sees("Opravdu chcete").click("OK");
    EXPECT_EQ(postings(document), QStringList{"Z Dr 221 200.00"});
    EXPECT_EQ(advance(), 500_d);
    user.closeWindow();
}

// The invoices' account 311 kept as "MA": a line that pays the invoice on the credit side dates the invoice's
// tax point by the line (9.3.) and names the invoice in its FDOKLAD; the line removed, both are cleared.
TEST_F(PostingWindowRows, AnMaLineMarksItsOpenItemsTaxPointUntilItIsRemoved) {
    Cursor accounts = books.unit("UD").open(uctype::table, "ucetno");
    ASSERT_TRUE(accounts.seek("311"));
    accounts.update({{uctype::evid, "MA"}});
    const DocumentNumber document = accountingDocument({{sypohb::phdat, Date(2026, 3, 9)}});
    user.start([=] { KontDokl(document, ""); });
    user.type("ucetno", "221").type("mdcastka", "300").click("Kontovat");
    user.type("ucetno", "311").press("Tab");
    user.type("scislodokl", books.header(sale)[sypohb::cislodokl].toString(0)).press("Tab");
    user.type("dalcastka", "300").click("Kontovat");
    ASSERT_EQ(postings(document).size(), 2);
    EXPECT_EQ(books.header(sale)[sypohb::phdat], Date(2026, 3, 9));
    EXPECT_EQ(books.header(sale)[sypohb::fdoklad].trimmed(), sale.text());

    user.pick("Kontace", "311").click("Odstranit").sees("Opravdu chcete").click("OK");
    EXPECT_EQ(books.header(sale)[sypohb::phdat], Date());
    EXPECT_TRUE(books.header(sale)[sypohb::fdoklad].trimmed().isEmpty());
    user.closeWindow();
}

TEST_F(PostingWindowRows, WithNoLineChosenNothingIsRemoved) {
    const DocumentNumber document = accountingDocument();
    user.start([=] { KontDokl(document, ""); });
    user.click("Odstranit").sees("UCKONT 14").click("OK");
    user.closeWindow();
}

// By hand at T21: a total of 121 on an account kept as "DK" is a base of 100 and VAT of 21. When the code
// names no account for its VAT, only the base is written.
TEST_F(PostingWindowRows, AVatBearingLineWhoseCodeHasNoAccountWritesItsBaseAlone) {
    Cursor accounts = books.unit("UD").open(uctype::table, "ucetno");
    ASSERT_TRUE(accounts.seek("518"));
    accounts.update({{uctype::evid, "DK"}});
    Cursor codes = books.unit("UD").open(ucdphk::table);
    ASSERT_TRUE(codes.locate([](const Record& row) { return row[ucdphk::dphkod] == "T21"; }));
    codes.update({{ucdphk::ucetno, ""}});
    const DocumentNumber document = accountingDocument();
    user.start([=] { KontDokl(document, ""); });
    user.type("ucetno", "518").press("Tab").type("dphkod", "T21").type("celkcastka", "121").press("Tab");
    EXPECT_EQ(user.text("castkadph"), "21,00");
    user.click("Kontovat");
    EXPECT_EQ(postings(document), QStringList{"Z Dr 518 100.00"});
    user.closeWindow();
}

} // namespace
} // namespace tavelorn
