// Shipping packages as their user meets them: the register from the delivery notes, a new package filled
// with what a partner's notes hold, saved as a series numbered by the carrier, and a stored one changed.

#include "codelists/module.h"
#include "documents/module.h"
#include "handles/skbali.h"
#include "handles/skbpol.h"
#include "handles/skcisl.h"
#include "handles/skdopr.h"
#include "handles/skpzhb.h"
#include "handles/skzbhb.h"
#include "handles/sypohb.h"
#include "output/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// ALFA has had 6 of A1 (2.5 kg each) and 4 of A2 (0.4 kg each) delivered by the carrier PPL, whose parcels
/// are numbered on from DR4711.
struct PackageWindow : testing::Test {
    PackageWindow() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1", {{skcisl::hmotnost, 2.5_d}});
        books.addItem("A2", {{skcisl::hmotnost, 0.4_d}});
        books.write("FP", {{"A1", 100, 100}, {"A2", 100, 100}});
        order = books.write("OP", {{"A1", 10, 150}, {"A2", 4, 50}});
        books.permit(order);
        note = books.deliver(order, {{0, 6}, {1, 4}});
        Cursor headers = books.unit("DL").open(sypohb::table, "doklad");
        headers.seek(note);
        headers.update({{sypohb::doprava, "PPL"}});
        books.unit("SK")
            .open(skdopr::table)
            .insert({{skdopr::doprava, "PPL"},
                     {skdopr::popis, "Přepravní služba"},
                     {skdopr::exped, true},
                     {skdopr::lzasil, 4711_d},
                     {skdopr::predpona, "DR"}});
    }

    std::vector<Record> packages() {
        return books.unit("SK").open(skbali::table, "idbaliku").all().records();
    }
    std::vector<Record> itemsOf(const QString& idbaliku) {
        return books.unit("SK").open(skbpol::table, "idbaliku").startingWith(idbaliku).records();
    }
    Decimal packed(int line) {
        Cursor rows = books.unit("DL").open(skzbhb::table, "cislozb");
        rows.seek(note);
        rows.skip(line);
        return rows[skzbhb::mnbal];
    }
    Decimal orderValue(int line) { return books.request(order, line)[skpzhb::dcena]; }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade,
                   registerOutput, registerWorkflow}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    DocumentNumber note;
    User user;
};

TEST_F(PackageWindow, TheDeliveredGoodsArePackedIntoTwoParcelsNumberedByTheCarrier) {
    // The order's lines are 10 × 150 and 4 × 50 with 21 % VAT: 1 815 and 242, of which the note delivers
    // 6/10 and 4/4.
    ASSERT_EQ(orderValue(0), 1815_d);
    ASSERT_EQ(orderValue(1), 242_d);

    user.start([] { GENMODUL("DL"); });
    EXPECT_FALSE(user.isEnabled("Balíky")) << "a firm that sends no parcels does not see them";
    user.click("Zavřít");
    firm.set("BALIKY", true, {.module = "DL"});
    user.start([] { GENMODUL("DL"); });
    user.click("Balíky");
    EXPECT_EQ(user.title(), "Balíky - SK01 Sklad a služby");
    EXPECT_EQ(user.text("lnadpis"), "Položky balíku");
    user.click("Balík").sees("Není vybrán žádný doklad").click("OK");

    user.click("Nový balík");
    EXPECT_EQ(user.title(), "Sklad a služby : Nový balík");
    user.click("Vložit").sees("Nejdříve vyplňte partnera").click("OK");
    user.type("prkod", "ALFA").press("TAB");
    EXPECT_FALSE(user.text("prnazev").isEmpty()) << "the addressee comes from the card";
    user.pick("doprava", "PPL");
    user.click("Vložit");
    EXPECT_THAT(user.column("polozky", "Kód"), testing::ElementsAre("A1", "A2"));
    user.click("Pokračovat");
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("6,000", "4,000"));
    // 6 × 2.5 + 4 × 0.4 kg; 1 815 × 6/10 + 242
    EXPECT_EQ(user.text("hmotnost"), "16,600");
    EXPECT_EQ(user.text("devcastka"), "1331,00");
    user.click("Vložit");
    EXPECT_THAT(user.column("polozky", "Kód"), testing::ElementsAre("A1", "A2"))
        << "nothing is offered twice";

    user.type("pockop", "2").click("Uložit");
    user.sees("Doklad byl uložen pod číslem").click("OK").sees("Doklad byl uložen pod číslem").click("OK");

    const std::vector<Record> made = packages();
    ASSERT_EQ(made.size(), 2u);
    for (int i : {0, 1}) {
        EXPECT_EQ(made[i][skbali::cbaliku], i == 0 ? "DR4712" : "DR4713");
        EXPECT_EQ(made[i][skbali::hmotnost], 8.3_d);
        EXPECT_EQ(made[i][skbali::devcastka], 665.5_d);
        EXPECT_EQ(made[i][skbali::poradi], i + 1);
        EXPECT_EQ(made[i][skbali::prkod], "ALFA");
        EXPECT_EQ(made[i][skbali::ajmeno], "") << "no package stays locked";
    }
    const std::vector<Record> items = itemsOf(made[0][skbali::idbaliku]);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0][skbpol::dcena], 1089_d);
    EXPECT_EQ(items[1][skbpol::hmotnost], 1.6_d);
    EXPECT_TRUE(itemsOf(made[1][skbali::idbaliku]).empty()) << "the items go with the first of the series";
    EXPECT_EQ(packed(0), 6_d);
    EXPECT_EQ(packed(1), 4_d);

    EXPECT_THAT(user.column("doklady", "Číslo balíku"), testing::ElementsAre("DR4712", "DR4713"));
    user.pickRow("doklady", 0);
    EXPECT_EQ(user.text("lnadpis"), "Položky balíku " + made[0][skbali::idbaliku]);
    EXPECT_THAT(user.column("polozky", "Kód"), testing::ElementsAre("A1", "A2"));
}

} // namespace
} // namespace tavelorn
