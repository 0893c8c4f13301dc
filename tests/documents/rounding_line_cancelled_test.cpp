// The rounding line of a document that rounds its total, cancelled by the user: the total is brought round
// again by a new rounding line.

#include "core/messages.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Worked by hand: one piece at 100.40 with VAT 21 % is 121.48, rounded to whole crowns: a rounding line of
// -0.48 and a total of 121.00. The user cancels the rounding line; the total without it, 121.48, is not
// round, so a rounding line of -0.48 is there again and the total stays 121.00; saved, the invoice of 121.00
// holds that one rounding line.
TEST(RoundingLineCancelled, IsFollowedByANewOne) {
    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    books.on(Date(2026, 3, 2));
    books.addItem("A1");
    books.write("FP", {{"A1", 10, 100}});
    giveTheFirmItsParticulars();
    books.changeUnit("FV", {{syjedn::zaokrdokl, true},
                            {syjedn::zaokr, 0},
                            {syjedn::zaokrzp, "R"},
                            {syjedn::zaokrkod, QString()}});
    User user;
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ALFA");
    user.click("vloz").type("kod", "A1").page("Cena").type("dphkod", "T21").type("mnoz", "1");
    user.type("djcena", "100,40").click("Ulož").click("Skončit");
    EditedDocument& invoice = Window::named<basedoklad>("FV0100000000")->document();
    struct Line {
        bool cancelled;
        Decimal amount;
    };
    const auto roundingLines = [&] {
        std::vector<Line> lines;
        for (const Record& row : invoice.items().clone().all())
            if (row[skuchb::kod] == u"ZAOKROUHLENI")
                lines.push_back({row[skuchb::zruseno], row[skuchb::dcena]});
        return lines;
    };
    ASSERT_EQ(roundingLines().size(), 1u);
    EXPECT_EQ(roundingLines()[0].amount, -0.48_d);
    ASSERT_EQ(invoice.totals.doklcena, 121_d);

    user.pick("polozky", "ZAOKROUHLENI").click("zrus").sees(messageText("POLOZKY", 1)).click("OK");
    const std::vector<Line> lines = roundingLines();
    const auto live = std::ranges::find_if(lines, [](const Line& line) { return !line.cancelled; });
    ASSERT_NE(live, lines.end()) << "no rounding line";
    EXPECT_EQ(live->amount, -0.48_d);
    EXPECT_EQ(invoice.totals.doklcena, 121_d);
    EXPECT_THAT(user.column("polozky", "Kód"), testing::Contains("ZAOKROUHLENI"));

    user.click("Uložit");
    while (user.isAsked(""))
        user.click("OK");
    Cursor headers = openHeaders(books.unit("FV"));
    ASSERT_TRUE(headers.seek(Prefix{"FV01"}));
    const DocumentNumber saved = headers[sypohb::doklad];
    EXPECT_EQ(headers[sypohb::devcastka], 121_d);
    int stored = 0;
    for (const Record& row : books.unit("FV").open(skuchb::table, "cislouc").startingWith(saved))
        if (row[skuchb::kod] == u"ZAOKROUHLENI" && !row[skuchb::zruseno]) {
            ++stored;
            EXPECT_EQ(row[skuchb::dcena], -0.48_d);
        }
    EXPECT_EQ(stored, 1) << "one rounding line is stored";
}

} // namespace
} // namespace tavelorn
