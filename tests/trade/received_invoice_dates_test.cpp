// The dates of a received invoice: no gap is asked between its taxable supply and its receipt, and its item
// postings refer to the day it was received.

#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct ReceivedInvoiceDates : testing::Test {
    ReceivedInvoiceDates() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        session().gsklokace = "01";
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

/// Supplied on 1 February, received on 2 March: 29 days apart, which an issued invoice would refuse.
TEST_F(ReceivedInvoiceDates, ALateReceiptIsSavedAndItsPostingsReferToTheDayOfReceipt) {
    user.start([] { openNewDocument("FP", "01"); }).page("Dodavatel").type("prkod", "ALFA");
    user.type("doklno", "D-1").press("TAB");
    user.type("vystdat", "02.03.2026").press("TAB").type("phdat", "01.02.2026").press("TAB");
    user.click("Vlož").type("kod", "A1").page("Cena").type("mnoz", "2").type("djcena", "100");
    user.press("TAB").click("Ulož").click("Skončit");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");

    Cursor headers = openHeaders(books.unit("FP"));
    ASSERT_TRUE(headers.seekLast(Prefix{"FP01"}));
    const DocumentNumber saved = headers[sypohb::doklad];
    EXPECT_EQ(books.header(saved)[sypohb::phdat], Date(2026, 2, 1));
    EXPECT_EQ(books.header(saved)[sypohb::vystdat], Date(2026, 3, 2));

    Cursor ledger = books.unit("FP").open(uckohb::table, "doklad");
    int referred = 0;
    for (const QString cause : {"B", "G"})
        for (const Record& line : ledger.startingWith(saved, Prefix{cause})) {
            EXPECT_EQ(line[uckohb::odkazd], Date(2026, 3, 2)) << cause.toStdString();
            ++referred;
        }
    EXPECT_GT(referred, 0);
}

} // namespace
} // namespace tavelorn
