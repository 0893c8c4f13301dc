// An order shown while another user changes it: taking it into editing reads it again, so that the user
// edits and saves what is stored now, not what was shown.

#include "order_firm_fixture.h"

namespace tavelorn {
namespace {

struct OrderChangedMeanwhile : OrderFirmFixture {};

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
