// The advance window as its user fills it: its boxes, the own bank unit that gives the account to be paid to,
// and what is left of the advance to use.

#include "accounting/module.h"
#include "bank/module.h"
#include "bank/payments/advance_document.h"
#include "codelists/module.h"
#include "core/context/session.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uctype.h"
#include "partners/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Advances received in ZP01; the firm's bank BA01 keeps the account 19-0123456789/0800 at Česká banka.
struct AdvanceWindow : testing::Test {
    AdvanceWindow() {
        books.on(Date(2026, 3, 2));
        books.addRate("EUR", Date(2026, 3, 2), 25.3_d);
        books.changeUnit("BA", {{syjedn::ucet1, 19_d},
                                {syjedn::ucet2, 123456789_d},
                                {syjedn::ucet3, 800_d},
                                {syjedn::banazev, QString("Česká banka")}});
    }
    User& openNew() {
        return user.start([] { openNewDocument("ZP", "01"); });
    }
    DocumentNumber asked(Decimal amount) {
        EditedDocument advance(firm.unit("ZP"));
        nactinova(advance);
        advance.header().set({{sypohb::prkod, QString("ALFA")},
                              {sypohb::prno, advance.unit().partnerUnit()},
                              {sypohb::fdevcastka, amount}});
        EXPECT_TRUE(zadoklad01::advanceSaving().save(advance).saved());
        return advance.number();
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerPartners,
                   registerAccounting, registerBank}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(AdvanceWindow, TheBoxesTakeTheirWidthsAndThePriorityGoesUpToNine) {
    openNew();
    expectBoxesTakeTheirWidths(user, {
                                         {"nazev", 70, QString(70, u'n')},
                                         {"ulice", 70, QString(70, u'u')},
                                         {"mesto", 30, QString(30, u'm')},
                                         {"psc", 10, "1234567890"},
                                         {"popis", 200, QString(200, u'p')},
                                         {"vsymbol", 10, "1234567890"},
                                         {"ksymbol", 10, "1234567890"},
                                         {"ssymbol", 10, "1234567890"},
                                         {"znazev", 35, QString(35, u'z')},
                                         {"doklno", 20, QString(20, u'd')},
                                     });
    user.type("priorita", "10").press("TAB").sees("Zadejte číslo od 0 do 9.");
    EXPECT_EQ(user.focus(), "priorita");
    user.type("priorita", "9").press("TAB");
    EXPECT_EQ(user.text("priorita"), "9");
    user.closeWindow().sees("").click("OK");
}

// The bank unit chosen gives its account and bank name; the bank module cleared takes the unit away and
// leaves the account at nought in all three parts. Under MENADLEBA the euro account BA02 makes the advance
// one in euros.
TEST_F(AdvanceWindow, TheOwnBankUnitGivesItsAccountAndClearingItsModuleClearsIt) {
    openNew();
    user.pick("bamodul", "BA").pick("bano", "01");
    EXPECT_EQ(user.text("cucet1"), "000019");
    EXPECT_EQ(user.text("cucet2"), "0123456789");
    EXPECT_EQ(user.text("cucet3"), "0800");
    EXPECT_EQ(user.text("popsest"), "Česká banka");
    user.click("bamodul").press("DELETE");
    EXPECT_EQ(user.text("bamodul"), "");
    EXPECT_EQ(user.text("bano"), "");
    EXPECT_FALSE(user.isEnabled("bano"));
    EXPECT_EQ(user.text("cucet1"), "000000");
    EXPECT_EQ(user.text("cucet2"), "0000000000");
    EXPECT_EQ(user.text("cucet3"), "0000");
    user.closeWindow().sees("").click("OK");

    for (const bool follows : {false, true}) {
        firm.set("MENADLEBA", follows, {"ZP"});
        openNew().pick("bamodul", "BA").pick("bano", "02");
        EXPECT_EQ(user.text("mena"), follows ? "EUR" : "Kč") << follows;
        user.closeWindow().sees("").click("OK");
    }
}

// Under JINYUCET the advance's own account is offered from the accounts bound to its unit ZP01 that may be
// posted by hand on either side: 324901 (debit) and 324904 (credit), not 324902 (neither) nor 324903 (FV01).
TEST_F(AdvanceWindow, TheAccountIsOfferedFromTheUnitsOwnAccountsPostedByHand) {
    const Unit books2{firm.database(), Sets{.accounting = session().gucakt}};
    Cursor accounts = books2.open(uctype::table, "ucetno");
    struct Row {
        const char *ucetno, *modul;
        bool rmd, rdal;
    };
    for (const Row& row : {Row{"324901", "ZP", true, false}, Row{"324902", "ZP", false, false},
                           Row{"324903", "FV", true, true}, Row{"324904", "ZP", false, true}})
        accounts.insert({{uctype::ucetno, QString(row.ucetno)},
                         {uctype::popis, QString("Záloha ") + row.ucetno},
                         {uctype::md, true},
                         {uctype::dal, true},
                         {uctype::rmd, row.rmd},
                         {uctype::rdal, row.rdal},
                         {uctype::modul, QString(row.modul)},
                         {uctype::jednno, QString("01")}},
                        WriteContext(books.unit("UD")));
    firm.set("JINYUCET", true, {"ZP"});
    openNew();
    ASSERT_TRUE(user.isEnabled("ucetno"));
    user.click("ucetno");
    QStringList offered;
    for (const QStringList& row : user.rows("ucetno"))
        offered << (row.isEmpty() ? QString() : row.first().trimmed());
    EXPECT_THAT(offered, testing::Contains("324901"));
    EXPECT_THAT(offered, testing::Contains("324904"));
    EXPECT_THAT(offered, testing::Not(testing::Contains("324902")));
    EXPECT_THAT(offered, testing::Not(testing::Contains("324903")));
    user.press("ESC");
    user.closeWindow().sees("").click("OK");
}

// While the advance of 1,000 is open for editing, a bank line pays 400 of it; the description saved then
// leaves the 400 received, and 600 still open.
TEST_F(AdvanceWindow, AnEditSavedAfterAPaymentMeanwhileKeepsWhatWasReceived) {
    const DocumentNumber advance = asked(1000);
    user.start([advance] { openDocument(advance); }).click("Opravit");
    books.pay(advance, {.amount = 400});
    user.type("popis", "Záloha na lis").press("TAB").click("Uložit");
    if (user.isAsked("Doklad byl uložen"))
        user.click("OK");
    const Record stored = books.header(advance);
    EXPECT_EQ(stored[sypohb::popis], "Záloha na lis");
    EXPECT_EQ(stored[sypohb::devuhraz], 400_d);
    EXPECT_EQ(books.openRest(advance), 600_d);
}

// Received 1,000 and used 1,000 leaves nothing; used 1,200 leaves -200.
TEST_F(AdvanceWindow, WhatIsLeftToUseIsWhatWasReceivedLessWhatWasUsed) {
    const DocumentNumber advance = asked(1000);
    for (const auto& [used, left] : {std::pair{1000_d, QString("0,00")}, {1200_d, QString("-200,00")}}) {
        books.changeHeader(advance, {{sypohb::devuhraz, 1000_d}, {sypohb::devpouzit, used}});
        user.start([advance] { openDocument(advance); });
        EXPECT_EQ(user.text("devuhraz").remove(u' '), "1000,00");
        EXPECT_EQ(user.text("zbyva").remove(u' '), left);
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
