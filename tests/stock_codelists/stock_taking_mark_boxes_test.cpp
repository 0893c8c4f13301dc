// The annual stock-taking mark of a location: its captions, the boxes that are only shown, and the width of
// the responsible person.

#include "handles/skjelo.h"
#include "stock_codelists/module.h"
#include "support/box_widths.h"
#include "support/driver/widget_search.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

struct StockTakingMark : EditorsTest {
    StockTakingMark() : EditorsTest(registerStockCodeLists) {}
    Cursor locations = openTable(skjelo::table, "lokace");
};

// The code, name and the location's own responsible person are shown only; ticked, the mark's user and
// working day stay fixed and its responsible person takes 15 characters: "Novotná-Dvořák" and two more
// letters is cut to "Novotná-Dvořákov".
TEST_F(StockTakingMark, ShowsItsCaptionsAndLetsOnlyTheDateAndTheResponsiblePersonBeTyped) {
    ASSERT_TRUE(locations.seek("01"));
    locations.update({{skjelo::zodpoved, "Novák"}});
    user.choose("Číselníky", "Skladové", "Skladové lokace").click("Roční inventura");
    EXPECT_THAT(allTexts(reachableWindows().first()),
                IsSupersetOf({"Skladová lokace", "Název", "Zodpovídá", "Provedení roční inventury", "Ze dne",
                              "Zadal", "Dne"}));
    for (const char* shown : {"lokace", "loknazev", "zodpoved"})
        EXPECT_TRUE(user.isReadOnly(shown) || !user.isEnabled(shown)) << shown;
    EXPECT_FALSE(user.isEnabled("rizodpoved"));
    user.check("inventura");
    for (const char* fixed : {"rizadaval", "ridatzada"})
        EXPECT_TRUE(user.isReadOnly(fixed) || !user.isEnabled(fixed)) << fixed;
    expectBoxesTakeTheirWidths(user, {{"rizodpoved", 15, "Novotná-Dvořáko"}});
    user.click("Uložit");
    ASSERT_TRUE(locations.seek("01"));
    EXPECT_EQ(locations[skjelo::rizodpoved].trimmed(), "Novotná-Dvořáko");
    EXPECT_EQ(locations[skjelo::uzzamek], "I");
}

// The responsible person changed by another login after the list was shown is the one the mark takes.
TEST_F(StockTakingMark, ALocationChangedMeanwhileIsMarkedAsItIsNow) {
    ASSERT_TRUE(locations.seek("01"));
    locations.update({{skjelo::zodpoved, "Novák"}});
    user.choose("Číselníky", "Skladové", "Skladové lokace").pick("polozky", "01");
    locations.update({{skjelo::zodpoved, "Dvořák"}});
    user.click("Roční inventura");
    EXPECT_EQ(user.text("zodpoved"), "Dvořák");
    user.check("inventura");
    EXPECT_EQ(user.text("rizodpoved"), "Dvořák");
}

} // namespace
} // namespace tavelorn
