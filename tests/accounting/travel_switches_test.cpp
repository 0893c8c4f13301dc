#include "accounting/module.h"
#include "codelists/module.h"
#include "documents/module.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/tridy.h"
#include "handles/uccpri.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/offered_rights.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// The rights that decide a travel order's account and rate, each granted as the administrator grants it and
/// worked through the order window as its user works it. The traveller BETA belongs to the group of account
/// 379 and keeps his documents in euro; the unit keeps no currency of its own.
struct TravelSwitches : testing::Test {
    TravelSwitches() {
        books.on(Date(2026, 3, 2));
        books.addPartner("BETA", {{obprtn::kodskup, "379"}, {obprtn::mena, "EUR"}});
        books.addRate("EUR", Date(2026, 3, 1), 25);
        books.addRate("EUR", Date(2026, 3, 5), 26);
        books.changeUnit("CP", {{syjedn::mena, QString()}});
    }

    /// A new order of BETA settled on 6 March, as far as the traveller is confirmed.
    void chooseTraveller() {
        user.start([] { GENMODUL("CP"); }).click("Nový doklad");
        user.type("popis", "Montáž u zákazníka").type("phdat", "06.03.2026").press("TAB");
        user.page("Cestující").type("prkod", "BETA").press("TAB");
    }

    Record savedOrder() {
        user.click("Uložit").sees("uložen").click("OK");
        Cursor orders = books.unit("CP").open(uccpri::table, "doklad");
        orders.bottom();
        return orders.record();
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(TravelSwitches, TheTravellersGroupAccountHoldsOnlyWhereTheUserMayKeepAnother) {
    struct Case {
        bool prkoducet, jinyucet;
        QString shown, saved;
    };
    const Case cases[] = {
        {false, false, "333", "333"}, // the unit's account throughout
        {true, false, "379", "333"},  // the group's account, which the save puts right
        {true, true, "379", "379"},
    };
    for (const Case& row : cases) {
        grantOffered(firm, "PRKODUCET", row.prkoducet, {"CP"});
        grantOffered(firm, "JINYUCET", row.jinyucet, {"CP"});
        chooseTraveller();
        user.page("Ostatní");
        EXPECT_EQ(user.text("ucetno"), row.shown) << row.prkoducet << row.jinyucet;
        EXPECT_EQ(savedOrder()[uccpri::ucetno], row.saved) << row.prkoducet << row.jinyucet;
        user.closeWindow();
    }
}

TEST_F(TravelSwitches, TheTravellersCurrencyIsRatedAtTheIssueDateUnderKurzvdat) {
    for (const bool issueDate : {false, true}) {
        firm.set("KURZVDAT", issueDate, {"CP"});
        chooseTraveller();
        user.page("Vyúčtování");
        EXPECT_EQ(user.text("mena"), "EUR");
        EXPECT_EQ(user.text("kurzmn"), issueDate ? "25,000" : "26,000") << issueDate;
        user.closeWindow().sees("").click("OK").closeWindow();
    }
}

// The item window is the variant that POLWDNO names, where the class list knows one.
TEST_F(TravelSwitches, TheItemWindowIsTheVariantThatPolwdnoNames) {
    int opened = 0;
    registry().objectClass("cppolzk", [&opened](std::span<Value> arguments) {
        ++opened;
        return registry().create("cppol01", {arguments.begin(), arguments.end()});
    });
    openTable(tridy::table).insert({{tridy::trida, "cppolzk"}});
    grantOffered(firm, "POLWDNO", QString("ZK"), {"CP"});
    chooseTraveller();
    user.click("Vlož");
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace tavelorn
