// What the rights of the document's unit change in the reservation window: the credit check of a permit and
// the strictness of the serial-number check of its save.

#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

/// ALFA owes 100 on an invoice that fell due yesterday; A1 is in stock, SN is kept by serial number.
struct ReservationRights : testing::Test {
    // The order of the steps matters: the purchase of 10 puts A1 in stock before 1 is sold, which
    // leaves 9 for the orders of the tests. The invoice falls due on 2 March, and moving the day
    // to 3 March afterwards makes it overdue.
    ReservationRights() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("SN", {{skcisl::serno, true}});
        books.write("FP", {{"A1", 10, 100}});
        books.write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::spldat, Date(2026, 3, 2)}}});
        books.on(Date(2026, 3, 3));
    }

    // The module is taken from the first two characters of the number, while the unit is fixed, so
    // this serves documents of unit 01 only.
    User& open(const DocumentNumber& document) {
        return user.start([document] {
            showNamedWindow("reze" + document.text(), "skreze",
                            {document.text().left(2), "01", 0, document, ""});
        });
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(ReservationRights, KreditinfoChecksTheCustomersCreditBeforeAnIssueIsPermitted) {
    const DocumentNumber order = books.write("OP", {{"A1", 4, 200}});
    open(order).click("Povolit").click("Uložit");
    EXPECT_EQ(books.request(order, 0)[skpzhb::mnpovo], 4_d) << "without the right nobody asks";

    // The right is set only after the first order was permitted, so one customer with one debt
    // shows both outcomes.
    firm.set("KREDITINFO", true, {"OP"});
    const DocumentNumber second = books.write("OP", {{"A1", 3, 200}});
    open(second).click("Povolit").sees("Odběratel překročil nastavený kredit").click("Zrušit");
    EXPECT_EQ(user.text("povol"), "Povolit") << "a refusal changes nothing";
    user.click("Povolit").sees("Odběratel překročil nastavený kredit").click("OK");
    EXPECT_EQ(user.text("povol"), "Odpovolit");
    user.click("Uložit");
    EXPECT_EQ(books.request(second, 0)[skpzhb::mnpovo], 3_d);
}

TEST_F(ReservationRights, KreditinfoLeavesAReceiptUnchecked) {
    firm.set("KREDITINFO", true, {"OV"});
    const DocumentNumber order = books.write("OV", {{"A1", 4, 90}});
    open(order).click("Povolit").click("Uložit");
    EXPECT_EQ(books.request(order, 0)[skpzhb::mnpovo], 4_d);
}

TEST_F(ReservationRights, RezescAsksForTheSerialNumbersOfEveryItemKeptByThem) {
    const DocumentNumber order = books.write("OP", {{"SN", 2, 500}});
    firm.set("REZESC", true, {"OP"});
    // Lowers the ordered quantity from 2 to 1. The first Uložit closes the item's window, the
    // second saves the whole reservation, and that is where the serial numbers may be asked for.
    const auto orderOne = [this] {
        user.click("Opravit").type("mnobje", "1").press("ENTER").click("Uložit");
        user.click("Uložit");
    };
    open(order);
    orderOne();
    EXPECT_EQ(user.title(), "Sériová čísla") << "strictly, two pieces want their two numbers";
    user.closeWindow();
    // Nothing was saved under the strict right, so the second round starts from the same order of
    // 2 pieces.
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    firm.set("REZESC", false, {"OP"});
    // Read after the abandoned attempt, so that the difference of one belongs to the second save
    // alone.
    const int edits = books.header(order)[sypohb::pocopra];
    open(order);
    orderOne();
    EXPECT_TRUE(user.windows().isEmpty()) << "an unpermitted item needs no numbers yet";
    EXPECT_EQ(books.request(order, 0)[skpzhb::mnobje], 1_d);
    EXPECT_EQ(books.header(order)[sypohb::pocopra], edits + 1);
}

} // namespace
} // namespace tavelorn
