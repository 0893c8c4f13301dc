// A service intervention of a unit whose layout is 95, the events' window with an organiser beside the
// customer: its pages and the widths of its boxes.

#include "handles/syjedn.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class VariantNinetyFiveHeader : public testing::Test {
protected:
    VariantNinetyFiveHeader() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.changeUnit("SZ", {{syjedn::wdno, 95}});
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// Five pages in their order; the customer's and the organiser's codes take ten capitals, the place's device
// boxes their widths, and the case priority 0 to 9.
TEST_F(VariantNinetyFiveHeader, FivePagesAndTheirBoxes) {
    user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    EXPECT_EQ(user.pages(),
              (QStringList{"Popis případu", "Zákazník/Plátce", "Pořadatel", "Platba", "Místo pořádání"}));
    user.page("Zákazník/Plátce").retype("prkod", "ALFA").press("TAB");
    user.page("Pořadatel").retype("ucel", "ALFA").press("TAB");
    expectBoxesTakeTheirWidths(user, {
                                         {"popis", 200, QString(199, 'p') + "ř"},
                                         {"doklno", 20, QString(19, 'r') + "1", {}, "Zákazník/Plátce"},
                                         {"prnazev", 70, QString(69, 'n') + "á", {}, "Pořadatel"},
                                         {"vsymbol", 10, "1234567890", {}, "Platba"},
                                         {"popsest", 50, QString(49, 'p') + "č", {}, "Místo pořádání"},
                                         {"vcislo", 32, QString(31, 'S') + "1", {}, "Místo pořádání"},
                                         {"donazev", 35, QString(34, 'v') + "ý", {}, "Místo pořádání"},
                                     });
    user.page("Pořadatel").type("priorita", "10").press("TAB").sees("Zadejte číslo od 0 do 9.");
    EXPECT_EQ(user.focus(), "priorita");
}

} // namespace
} // namespace tavelorn
