// What a received invoice's save does for others: the costs that it posts to a production order's account
// become a work item of that order, and the common location of its received goods offers only locations that
// are open and that the user may reach.

#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/card_fields.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/uctype.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct ReceivedInvoiceForOthers : testing::Test {
    ReceivedInvoiceForOthers() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 10}});
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

// Account 518 keeps production orders' costs under the work item MONTAZ. A service bought for 500 (without
// VAT) on the production order's open item is posted there; the invoice's save gives the order one work item
// MONTAZ: quantity 1 at 500, described by the invoice's number and the work's name, dated as the line. Saved
// again at 800, the same work item takes the new amount.
TEST_F(ReceivedInvoiceForOthers, CostsPostedToAProductionOrderBecomeItsWorkItem) {
    books.addItem("P");
    books.addWork("MONTAZ", {{card_fields::popis, "Montáž"}});
    books.addWork("SLUZBA");
    const DocumentNumber made = books.produce({"P", 1, 0}, {{"A1", 1, 10}});
    Cursor accounts = books.unit("UC").open(uctype::table, "ucetno");
    ASSERT_TRUE(accounts.seek("518"));
    accounts.update({{uctype::evid, "VY"}, {uctype::vykod, "MONTAZ"}});
    const DocumentNumber bought =
        books.write("FP", {{.kod = "SLUZBA", .mnoz = 1, .price = 500, .fields = {{skuchb::saldo, made}}}});
    ASSERT_THAT(books.postings(bought), testing::Contains("B Dr 518 500.00 {" + made.text() + "}"));

    const auto works = [&] {
        std::vector<Record> found;
        for (const Record& line : books.lines(made))
            if (line[skpzhb::typ] == u"VK")
                found.push_back(line);
        return found;
    };
    user.start([bought] { openDocument(bought); }).click("Opravit").click("Uložit");
    std::vector<Record> charged = works();
    ASSERT_EQ(charged.size(), 1u);
    EXPECT_EQ(charged[0][skpzhb::kod], "MONTAZ");
    EXPECT_EQ(charged[0][skpzhb::mnoz], 1_d);
    EXPECT_EQ(charged[0][skpzhb::cena], 500_d);
    EXPECT_EQ(charged[0][skpzhb::popis], bought.text() + " - Montáž");
    EXPECT_EQ(charged[0][skpzhb::datum], Date(2026, 3, 2));
    EXPECT_FALSE(charged[0][skpzhb::akod].trimmed().isEmpty()) << "it names the posting line";

    ASSERT_TRUE(books.edit(bought, 0, 1, 800));
    user.start([bought] { openDocument(bought); }).click("Opravit").click("Uložit");
    charged = works();
    ASSERT_EQ(charged.size(), 1u) << "the same work item, not a second one";
    EXPECT_EQ(charged[0][skpzhb::cena], 800_d);
}

// Under ZMENLOKACI the common location lists the open locations that the user may reach: not 03, which is
// being counted, nor 04, which LOKPRIST keeps from him.
TEST_F(ReceivedInvoiceForOthers, TheCommonLocationOffersOnlyOpenLocationsThatTheUserMayReach) {
    books.addLocation("02", {{skjelo::loknazev, "Prodejna"}});
    books.addLocation("03", {{skjelo::loknazev, "Inventura"}, {skjelo::uzzamek, "NOVAK"}});
    books.addLocation("04", {{skjelo::loknazev, "Cizí"}});
    firm.set("LOKPRIST", true, {.module = "SK"});
    firm.set("LOKPRIST", false, {.module = "SK", .unit = "01", .location = "04"});
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "ZMENLOKACI" : "without ZMENLOKACI");
        firm.set("ZMENLOKACI", right, {.module = "FP"});
        user.start([] { openNewDocument("FP", "01"); }).page("Ostatní");
        EXPECT_EQ(user.isVisible("zlokace"), right);
        if (right) {
            QStringList offered;
            for (const QStringList& row : user.rows("zlokace"))
                offered << row.value(0);
            EXPECT_THAT(offered, testing::ElementsAre("01", "02"));
        }
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

} // namespace
} // namespace tavelorn
