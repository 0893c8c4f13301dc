// The due date that a partner's period gives, on each road by which a document's header works it out again.

#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavelorn {

namespace {

/// On 2 March 2026, partners whose period is the whole working year (999) or 30 days, on both sides.
struct DueDates : testing::Test {
    DueDates() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 100}});
        books.addPartner("ROK", {{obprtn::ospllen, 999}, {obprtn::dspllen, 999}});
        books.addPartner("MESIC", {{obprtn::ospllen, 30}, {obprtn::dspllen, 30}});
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
};

/// The roads, each ending in the header of the document whose due date it worked out.
struct Road {
    const char* name;
    std::function<void(User&, const QString& partner)> take;
    QString thirtyDays; ///< the due date 30 days after the date that the road starts from
};

TEST_F(DueDates, AYearLongPeriodEndsTheWorkingYearOnEveryRoad) {
    const Road roads[] = {
        {"the partner typed into an issued invoice",
         [](User& user, const QString& partner) {
             user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", partner).press("TAB");
         },
         "01.04.2026"},
        {"the issue date moved",
         [](User& user, const QString& partner) {
             user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", partner);
             user.type("vystdat", "25.02.2026").press("TAB");
         },
         "27.03.2026"},
        {"the supplier's date typed into a received invoice",
         [](User& user, const QString& partner) {
             user.start([] { openNewDocument("FP", "01"); }).page("Dodavatel").type("prkod", partner);
             user.type("doklno", "B-1").type("dokldat", "20.02.2026").press("TAB");
         },
         "22.03.2026"},
        {"an invoice made from an order",
         [this](User& user, const QString& partner) {
             books.permit(books.write("OP", {{"A1", 4, 200}}, {.partner = partner}));
             user.start([] { GENMODUL("OP"); }).click("Fakturace");
         },
         "01.04.2026"},
    };
    for (const Road& road : roads) {
        for (const auto& [partner, due] : {std::pair{"ROK", QString("30.12.2026")}, {"MESIC", road.thirtyDays}}) {
            User user;
            road.take(user, partner);
            user.page("Platba");
            EXPECT_EQ(user.text("spldat"), due) << road.name << ", " << partner;
            user.closeWindow().sees("Změny nejsou uloženy").click("OK");
        }
    }
}

} // namespace
} // namespace tavelorn
