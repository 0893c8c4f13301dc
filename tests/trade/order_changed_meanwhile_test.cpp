// An order shown while another user changes it: taking it into editing reads it again, so that the user
// edits and saves what is stored now, not what was shown.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

struct OrderChangedMeanwhile : testing::Test {
    OrderChangedMeanwhile() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.write("FP", {{"A1", 10, 50}});
        session().gsklokace = "01";
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(OrderChangedMeanwhile, TakingItIntoEditingReadsWhatAnotherUserStored) {
    for (const char* module : {"OP", "OV"}) {
        SCOPED_TRACE(module);
        const DocumentNumber order = books.write(module, {{"A1", 4, 100}});
        user.start([order] { openDocument(order); });
        ASSERT_NE(user.text("popis"), "Dodat až v dubnu");

        Cursor headers = openHeaders(books.unit(module));
        ASSERT_TRUE(headers.seek(order));
        headers.update({Change::named("POPIS", "Dodat až v dubnu")});
        Cursor items = books.unit(module).open(skpzhb::table, "cislopz");
        ASSERT_TRUE(items.seek(Prefix{order.padded()}));
        items.update({Change::named("MNOZ", 7), Change::named("MNOBJE", 7)});

        user.click("uloz");
        EXPECT_EQ(user.text("popis"), "Dodat až v dubnu") << "the header as stored now";
        user.click("Edituj").page("Cena");
        EXPECT_EQ(user.text("neuctmn"), "7,000") << "the item as stored now";
        user.click("Skončit").click("Uložit");
        EXPECT_EQ(books.request(order)[skpzhb::mnoz], 7_d) << "not put back to the four that were shown";
        EXPECT_EQ(books.header(order)[sypohb::popis], "Dodat až v dubnu");
    }
}

} // namespace
} // namespace tavelorn
