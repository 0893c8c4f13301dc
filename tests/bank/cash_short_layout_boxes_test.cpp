// The cash document of the short layout, without items: its caption, its boxes and what its save posts.

#include "accounting/module.h"
#include "bank/module.h"
#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "partners/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// The cash desk PO01 laid out short, taking money in by default. A receipt without items leaves its header
/// line alone in the ledger, so the books are not held to balance here.
struct CashShortLayout : testing::Test {
    CashShortLayout() {
        books.on(Date(2026, 3, 2));
        books.changeUnit("PO", {{syjedn::wdno, 2}, {syjedn::stavstr, 1}});
    }
    User& openNew() {
        return user.start([] { openNewDocument("PO", "01"); });
    }
    DocumentNumber lastDocument() {
        Cursor headers = firm.unit("PO").open(sypohb::table, "doklad");
        return headers.seekLast(Prefix{"PO01"}) ? headers[sypohb::doklad] : DocumentNumber();
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerPartners,
                   registerAccounting, registerBank, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(CashShortLayout, TheNewReceiptIsCaptionedByItsUnitAndItsCurrencyIsFixed) {
    openNew();
    EXPECT_EQ(user.title(), "Příjmový doklad : PO01");
    EXPECT_FALSE(user.isEnabled("mena")) << "the currency is never edited here";
    EXPECT_FALSE(user.isVisible("kurzmn")) << "the desk keeps the accounting currency";
    EXPECT_TRUE(user.isVisible("prno"));
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(CashShortLayout, ThePartnersAddressAndTheDescriptionTakeTheirWidths) {
    openNew();
    expectBoxesTakeTheirWidths(user, {
                                         {"nazev", 70, QString(70, u'n')},
                                         {"ulice", 70, QString(70, u'u')},
                                         {"mesto", 30, QString(30, u'm')},
                                         {"psc", 10, "1234567890"},
                                         {"popis", 200, QString(200, u'p')},
                                     });
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

/// 250.00 Kč taken in: the header keeps it in both currencies, the header line debits the desk's account
/// by it on the posting date, and the saved document is captioned by its id.
TEST_F(CashShortLayout, TheSavedReceiptPostsItsHeaderLineAndIsCaptionedByItsId) {
    firm.set("KONTUJ", false, {.module = "PO"});
    openNew().type("prkod", "ALFA").press("TAB");
    user.type("popis", "Vklad").type("devcastka", "250").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber saved = lastDocument();
    ASSERT_FALSE(saved.isEmpty());
    const Record header = books.header(saved);
    EXPECT_EQ(header[sypohb::devcastka], 250_d);
    EXPECT_EQ(header[sypohb::castka], 250_d);
    EXPECT_EQ(header[sypohb::ucstr], true);

    Cursor ledger = firm.unit("PO").open(uckohb::table, "doklad");
    int lines = 0;
    for (const Record& line : ledger.startingWith(saved, Prefix{"A"})) {
        EXPECT_EQ(line[uckohb::castka], 250_d);
        EXPECT_EQ(line[uckohb::ucstr], true) << "a receipt debits the desk";
        EXPECT_EQ(line[uckohb::ucetno], header[sypohb::ucetno]);
        EXPECT_EQ(line[uckohb::datum], header[sypohb::phdat]);
        ++lines;
    }
    EXPECT_EQ(lines, 1);

    for (const bool mayPost : {false, true}) {
        firm.set("KONTUJ", mayPost, {.module = "PO"});
        user.start([saved] { openDocument(saved); });
        EXPECT_EQ(user.title(), "Příjmový doklad : " + saved.text());
        EXPECT_TRUE(user.isVisible("akce")) << mayPost;
        EXPECT_EQ(user.isEnabled("akce"), mayPost);
        EXPECT_FALSE(user.isVisible("Cisel")) << "the partner list only while editing";
        user.closeWindow();
    }
}

/// The largest amount that the box takes is stored to the haléř in both currencies and posted so.
TEST_F(CashShortLayout, TheLargestAmountIsKeptToTheHaler) {
    firm.set("KONTUJ", false, {.module = "PO"});
    openNew().type("prkod", "ALFA").press("TAB").type("devcastka", "999999999,99").press("TAB");
    EXPECT_EQ(user.text("devcastka").remove(u' '), "999999999,99");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber saved = lastDocument();
    ASSERT_FALSE(saved.isEmpty());
    const Decimal largest = *Decimal::parse("999999999.99");
    EXPECT_EQ(books.header(saved)[sypohb::devcastka], largest);
    EXPECT_EQ(books.header(saved)[sypohb::castka], largest);
    Cursor ledger = firm.unit("PO").open(uckohb::table, "doklad");
    int lines = 0;
    for (const Record& line : ledger.startingWith(saved, Prefix{"A"})) {
        EXPECT_EQ(line[uckohb::castka], largest);
        ++lines;
    }
    EXPECT_EQ(lines, 1);
}

/// Another cashier raised the stored 250 Kč to 300 Kč while it was shown: its edit starts from 300, and the
/// save posts that.
TEST_F(CashShortLayout, TheEditStartsFromWhatAnotherCashierStoredMeanwhile) {
    firm.set("KONTUJ", false, {.module = "PO"});
    openNew().type("prkod", "ALFA").press("TAB").type("devcastka", "250").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber saved = lastDocument();
    ASSERT_FALSE(saved.isEmpty());

    user.start([saved] { openDocument(saved); });
    Cursor headers = firm.unit("PO").open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(saved));
    headers.update(Record(headers.record()).set(sypohb::devcastka, 300_d).set(sypohb::castka, 300_d));

    user.click("Opravit");
    EXPECT_EQ(user.text("devcastka"), "300,00");
    user.type("popis", "Vklad opravený").press("TAB").click("Uložit");
    if (user.isAsked("Doklad byl uložen"))
        user.click("OK");
    EXPECT_EQ(books.header(saved)[sypohb::devcastka], 300_d);
    EXPECT_EQ(books.header(saved)[sypohb::popis], "Vklad opravený");
    Cursor ledger = firm.unit("PO").open(uckohb::table, "doklad");
    int lines = 0;
    for (const Record& line : ledger.startingWith(saved, Prefix{"A"})) {
        EXPECT_EQ(line[uckohb::castka], 300_d);
        ++lines;
    }
    EXPECT_EQ(lines, 1);
}

} // namespace
} // namespace tavelorn
