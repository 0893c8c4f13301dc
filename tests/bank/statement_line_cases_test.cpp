// The statement line as the bookkeeper types it: the documents its symbol offers, a choice made on a stored
// line, the settlement of a euro account by the balance up to its own day, and its boxes.

#include "accounting/module.h"
#include "bank/module.h"
#include "bank/payments/advance_document.h"
#include "codelists/module.h"
#include "core/context/session.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/ucmeny.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// The firm's bank units with an issued invoice of 1,000 open, the euro account BA02 revalued at 25.300.
struct StatementLine : testing::Test {
    StatementLine() {
        books.on(Date(2026, 3, 2));
        books.addWork("W", {{skcisl::dphprod, "N0"}});
        books.addRate("EUR", Date(2026, 3, 2), 25.3_d);
        sale = books.write("FV", {{"W", 1, 1000}});
    }

    std::vector<Record> lines(const QString& unit) {
        Cursor headers = openHeaders(firm.unit("BA", unit));
        return headers.startingWith(Prefix{"BA" + unit}).records();
    }
    void symbol(const DocumentNumber& document, const QString& text) {
        books.changeHeader(document, {{sypohb::vsymbol, text}});
    }
    /// A line that pays nothing leaves the posting unbalanced, and the user goes on without posting it.
    User& save(bool balanced = false) {
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        return balanced ? user : user.sees("není vyrovnané").click("Zrušit");
    }
    /// An advance received of ALFA asking for the amount.
    DocumentNumber advance(Decimal amount) {
        EditedDocument asked(firm.unit("ZP"));
        nactinova(asked);
        asked.header().set({{sypohb::prkod, QString("ALFA")},
                            {sypohb::prno, asked.unit().partnerUnit()},
                            {sypohb::fdevcastka, amount}});
        EXPECT_TRUE(zadoklad01::advanceSaving().save(asked).saved());
        return asked.number();
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting, registerBank}};
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber sale;
};

// Worked by hand: symbols 2026 (the invoice and an advance), 0000002026 and 2026015. Typed 2026 on a receipt
// line, the chooser (the symbol control's own rule) offers the symbols that begin with the one typed and the one
// padded with zeros to its width, ordered by symbol and number: 0000002026, the invoice FV.. before the advance
// ZP.., then 2026015; the box "no advances" ticked leaves the advance out.
TEST_F(StatementLine, TheChooserOffersTheSymbolsThatBeginWithTheOneTypedAndItPaddedWithZeros) {
    const DocumentNumber asked = advance(500);
    const DocumentNumber zeros = books.write("FV", {{"W", 1, 200}});
    const DocumentNumber longer = books.write("FV", {{"W", 1, 300}});
    symbol(sale, "2026");
    symbol(asked, "2026");
    symbol(zeros, "0000002026");
    symbol(longer, "2026015");

    user.start([] { openNewDocument("BA", "01"); });
    user.type("vsymbol", "2026");
    ASSERT_TRUE(user.isChecked("nevs"));
    user.click("vybervs");
    EXPECT_EQ(user.column("seznam", "Doklad"), (QStringList{zeros.text(), sale.text(), longer.text()}))
        << "invoices only";
    user.closeWindow().check("nevs", false).click("vybervs");
    EXPECT_EQ(user.column("seznam", "Doklad"),
              (QStringList{zeros.text(), sale.text(), asked.text(), longer.text()}))
        << "the advance too once the box is cleared";
    user.closeWindow();
    user.closeWindow().sees("").click("OK");
}

// Worked by hand: symbol 5555 on a received invoice, an order issued and the issued invoice. A payment line
// offers what the firm pays: the received invoice, and with the box cleared the order too; never the invoice
// that the firm is paid.
TEST_F(StatementLine, APaymentLineOffersWhatTheFirmPays) {
    const DocumentNumber purchase = books.write("FP", {{"W", 1, 700}});
    const DocumentNumber order = books.write("OV", {{"W", 1, 300}});
    for (const DocumentNumber& document : {sale, purchase, order})
        symbol(document, "5555");

    user.start([] { openNewDocument("BA", "01"); });
    user.click("Výdej").type("vsymbol", "5555").click("vybervs");
    EXPECT_EQ(user.column("seznam", "Doklad"), QStringList{purchase.text()});
    user.closeWindow().check("nevs", false).click("vybervs");
    EXPECT_EQ(user.column("seznam", "Doklad"), (QStringList{purchase.text(), order.text()}));
    user.closeWindow();
    user.closeWindow().sees("").click("OK");
}

// A line of 120 saved without a paid document, then edited: the invoice chosen now fills the amount of 1,000,
// but a stored line writes no payment line, so the invoice stays open and the line posts its header alone.
TEST_F(StatementLine, ADocumentChosenOnAStoredLinePaysNothing) {
    symbol(sale, "2026015");
    user.start([] { openNewDocument("BA", "01"); });
    user.type("vypno", "4").type("devcastka", "120");
    save();
    user.closeWindow().sees("").click("OK");
    const DocumentNumber line = lines("01").back()[sypohb::doklad];

    user.start([line] { openDocument(line); }).click("Opravit");
    EXPECT_TRUE(user.isVisible("vybervs"));
    user.type("vsymbol", "2026015").click("vybervs");
    user.pick("seznam", sale.text()).click("Vybrat");
    EXPECT_EQ(user.text("devcastka"), "1 000,00");
    user.click("Uložit");
    if (user.isAsked("Doklad byl uložen"))
        user.click("OK");
    EXPECT_EQ(books.header(line)[sypohb::devcastka], 1000_d);
    EXPECT_EQ(books.postings(line), QStringList{"A Dr 221 1000.00"});
    EXPECT_EQ(books.openRest(sale), 1000_d);
}

/// On 10 March, the euro account, whose issue dates need not ascend: 1,000 EUR in on 2 March and 500 EUR more
/// on 10 March, both at 25.300.
struct EuroBalance : StatementLine {
    EuroBalance() {
        books.on(Date(2026, 3, 10));
        // The settlement is dated between the lines, which the unit lets it be.
        Cursor units = openTable(syjedn::table, "jednno");
        EXPECT_TRUE(units.seek("BA", "02"));
        units.update({{syjedn::datposl, true}});
        user.start([] { openNewDocument("BA", "02"); });
        user.type("vystdat", "02.03.2026").press("TAB").type("devcastka", "1000").type("kurzmn", "25.300");
        save();
        user.type("vystdat", "10.03.2026").press("TAB").type("devcastka", "500").type("kurzmn", "25.300");
        save();
    }
    Record settle(const QString& day, const QString& rate, bool balanced) {
        user.type("vystdat", day).press("TAB").check("penaliz").type("kurzmn", rate);
        save(balanced);
        return lines("02").back();
    }
};

// Settled on 5 March at 25.500, the line of 10 March is no part of the balance: 1,000 EUR make 25,500.00
// against 25,300.00 at home, a gain of 200.00 (with it, 1,500 EUR would give 38,250.00 against 37,950.00,
// 300.00). Without a gain account for the euro the next settlement, at 25.600 on the same day (25,600.00
// against 25,500.00), keeps its header line of 100.00 and has no counter line.
TEST_F(EuroBalance, ASettlementCountsTheLinesUpToItsDayAndWithoutAGainAccountPostsItsHeaderAlone) {
    const Record gain = settle("05.03.2026", "25.500", true);
    EXPECT_TRUE(gain[sypohb::ucstr]);
    EXPECT_EQ(gain[sypohb::castka], 200_d);
    EXPECT_EQ(books.postings(gain[sypohb::doklad]), (QStringList{"A Dr 221100 200.00", "Z Cr 663 200.00"}));

    const Unit accounts{firm.database(), Sets{.accounting = session().gucakt}};
    Cursor currencies = accounts.open(ucmeny::table, "mena");
    ASSERT_TRUE(currencies.seek("EUR"));
    currencies.update({{ucmeny::ucetkzi, QString()}});
    const Record alone = settle("05.03.2026", "25.600", false);
    EXPECT_TRUE(alone[sypohb::ucstr]);
    EXPECT_EQ(alone[sypohb::castka], 100_d);
    EXPECT_EQ(books.postings(alone[sypohb::doklad]), QStringList{"A Dr 221100 100.00"});
    user.closeWindow().sees("").click("OK");
}

// A stored settlement taken for editing keeps the line's own boxes shut; an ordinary one opens them, and a
// box ticked and cleared again on a new line opens them and empties the description.
TEST_F(EuroBalance, TheSettlementShutsTheLinesOwnBoxes) {
    const DocumentNumber settled = settle("05.03.2026", "25.500", true)[sypohb::doklad];
    user.closeWindow().sees("").click("OK");
    const DocumentNumber ordinary = lines("02").front()[sypohb::doklad];
    const char* own[] = {"ustrana", "vypno",   "cucet1",  "cucet2",  "cucet3",   "nazev",
                         "ucel",    "vsymbol", "ksymbol", "ssymbol", "devcastka"};
    for (const DocumentNumber& line : {settled, ordinary}) {
        user.start([line] { openDocument(line); }).click("Opravit");
        for (const char* box : own)
            EXPECT_EQ(user.isEnabled(box) && !user.isReadOnly(box), line == ordinary) << box;
        user.closeWindow();
        if (user.isAsked(""))
            user.click("OK");
    }

    user.start([] { openNewDocument("BA", "02"); });
    user.check("penaliz");
    EXPECT_EQ(user.text("popis"), "Vyrovnání kurzového rozdílu");
    user.check("penaliz", false);
    EXPECT_EQ(user.text("popis"), "");
    for (const char* box : own)
        EXPECT_TRUE(user.isEnabled(box)) << box;
    user.closeWindow().sees("").click("OK");
}

// The name and the description take their widths; the account's three numbers are shown with their leading
// zeros; the largest amount, nine digits and two decimals, and rate, eight digits and three, are kept whole.
TEST_F(StatementLine, TheBoxesTakeTheirWidthsAndTheAccountItsLeadingZeros) {
    user.start([] { openNewDocument("BA", "02"); });
    expectBoxesTakeTheirWidths(user, {{"nazev", 70, QString(70, u'n')}, {"popis", 200, QString(200, u'p')}});
    user.type("cucet1", "19").type("cucet2", "123").type("cucet3", "800").press("TAB");
    EXPECT_EQ(user.text("cucet1"), "000019");
    EXPECT_EQ(user.text("cucet2"), "0000000123");
    EXPECT_EQ(user.text("cucet3"), "0800");
    user.type("devcastka", "999999999,99").press("TAB");
    EXPECT_EQ(user.text("devcastka").remove(u' '), "999999999,99");
    user.type("kurzmn", "99999999,999").press("TAB");
    EXPECT_EQ(user.text("kurzmn").remove(u' '), "99999999,999");
    user.closeWindow().sees("").click("OK");
}

} // namespace
} // namespace tavelorn
