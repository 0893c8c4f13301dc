// The reservation window of a saved order: what it shows read-only, and a permission that counts the stock
// as it stands when the user clicks, with what other users have issued since the window opened.

#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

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

} // namespace
} // namespace tavelorn
