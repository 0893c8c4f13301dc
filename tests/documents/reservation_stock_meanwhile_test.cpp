// The reservation window of a saved order: what it shows read-only, and a permission that counts the stock
// as it stands when the user clicks, with what other users have issued since the window opened.

#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct ReservationStockMeanwhile : testing::Test {
    ReservationStockMeanwhile() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 100}});
        order = books.write("OP", {{"A1", 4, 200}});
    }

    User& open() {
        return user.start([this] {
            showNamedWindow("reze" + order.text(), "skreze", {"OP", "01", 0, order, ""});
        });
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

TEST_F(ReservationStockMeanwhile, ThePartnerAndTheDateAreShownButNotEdited) {
    open();
    for (const QString field : {"nazev", "ulice", "mesto", "vystdat"})
        EXPECT_TRUE(user.isReadOnly(field)) << field.toStdString();
    for (const QString button : {"Opravit", "Povolit", "Zvýšit vše", "Snížit vše", "Uložit"})
        EXPECT_TRUE(user.isEnabled(button)) << button.toStdString();
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// Worked by hand: 10 of A1 in stock when the window opens. Another user then permits and delivers 8 of A1 on
// his own order: stock 2, nothing of it permitted or blocked any more, so 2 are available. Permitting the
// order's 4 now gives 2 permitted and the other 2 stay where they were; the stock state then shows 2
// permitted for issue.
TEST_F(ReservationStockMeanwhile, APermissionCountsWhatOthersIssuedSinceTheWindowOpened) {
    open();
    const DocumentNumber other = books.write("OP", {{"A1", 8, 200}});
    ASSERT_TRUE(books.permit(other));
    ASSERT_FALSE(books.deliver(other).isEmpty());
    ASSERT_EQ(books.stock("A1"), 2_d);

    user.pickRow("polozky", 0).click("Povolit");
    EXPECT_EQ(user.text("povol"), "Odpovolit");
    user.click("Uložit");
    EXPECT_EQ(books.request(order)[skpzhb::mnpovo], 2_d);
    EXPECT_EQ(books.state("A1")[skstlo::povvyd], 2_d);
}

// Worked by hand: ALFA owes 121 on an invoice due on 2 March and has no credit; on 3 March that debt is
// overdue, so permitting an issue of his order under KREDITINFO asks first. Declined, the item stays
// unpermitted and the button still offers "Povolit"; accepted, the 4 of A1 are permitted (9 in stock after
// the invoice).
TEST_F(ReservationStockMeanwhile, UnderKreditinfoAPartnerOverHisCreditIsAskedAboutBeforeAPermission) {
    books.write("FV", {{"A1", 1, 100}}, {.fields = {{sypohb::spldat, Date(2026, 3, 2)}}});
    books.on(Date(2026, 3, 3));
    firm.set("KREDITINFO", true, {.module = "OP"});
    open().pickRow("polozky", 0).click("Povolit");
    user.sees("Odběratel překročil nastavený kredit").press("ESC");
    EXPECT_EQ(user.text("povol"), "Povolit");
    user.click("Povolit").sees("Odběratel překročil nastavený kredit").click("OK");
    EXPECT_EQ(user.text("povol"), "Odpovolit");
    user.click("Uložit");
    EXPECT_EQ(books.request(order)[skpzhb::mnpovo], 4_d);
}

// Goods S take a serial number a piece; two are in stock and two ordered, no numbers given yet. Permitted
// and saved: under REZESC the numbers must match what is still to deliver (2 against none), so the save stops
// in the serial numbers' window and nothing is written; without it only a production number would ask for
// them, and the permission is saved.
TEST_F(ReservationStockMeanwhile, UnderRezescThePermissionOfGoodsWithoutTheirNumbersIsNotSaved) {
    books.addItem("S", {{skcisl::serno, true}});
    books.write("FP", {{.kod = "S", .mnoz = 2, .price = 50, .serialNumbers = {"S1", "S2"}}});
    for (const bool strict : {true, false}) {
        SCOPED_TRACE(strict ? "REZESC" : "without REZESC");
        firm.set("REZESC", strict, {.module = "OP"});
        const DocumentNumber serials = books.write("OP", {{"S", 2, 100}});
        user.start([serials] {
            showNamedWindow("reze" + serials.text(), "skreze", {"OP", "01", 0, serials, ""});
        });
        const QString reservation = user.title();
        user.pickRow("polozky", 0).click("Povolit").click("Uložit");
        if (strict) {
            EXPECT_NE(user.title(), reservation) << "the serial numbers' window is in front";
            EXPECT_THAT(user.windows(), testing::Contains(reservation)) << "the reservation stays open";
            EXPECT_EQ(books.request(serials)[skpzhb::mnpovo], 0_d) << "nothing written";
            while (!user.windows().isEmpty() && user.windows().contains(reservation)) {
                user.closeWindow();
                while (user.isAsked("Změny nejsou uloženy") || user.isAsked("Opravdu"))
                    user.click("OK");
            }
        } else {
            EXPECT_THAT(user.windows(), testing::Not(testing::Contains(reservation))) << "saved and closed";
            EXPECT_EQ(books.request(serials)[skpzhb::mnpovo], 2_d);
        }
    }
}

} // namespace
} // namespace tavelorn
