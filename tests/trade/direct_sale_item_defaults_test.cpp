// What a new line of a direct sale starts with, by the side of the document and the buyer's rights, and
// what the cashier may change in it.

#include "handles/skjelo.h"
#include "handles/syjedn.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Goods A1 at 100 Kč without VAT in stock at 01, a second location 02, at a counter of the reference layout.
class DirectSaleItemDefaults : public testing::Test {
protected:
    DirectSaleItemDefaults() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->addSalePrice("A1", 100_d);
        books->addLocation("02", {{skjelo::loknazev, "Prodejna"}});
        books->write("FP", {{"A1", 10, 60}, {"A1", 5, 60, "02"}});
        books->addPartner("ZAKAZNIK");
        books->changeUnit("PP", {{syjedn::wdno, 2}, {syjedn::prkod, "ZAKAZNIK"}});
        shell.set("RYCHLYKOD", false, {"PP"});
        session().gsklokace = "01";
        user.choose("Prodej", "Přímý prodej");
    }
    bool editable(const QString& control) {
        return user.isVisible(control) && user.isEnabled(control) && !user.isReadOnly(control);
    }
    void leave() { user.click("Skončit").click("Skončit").sees("Změny nejsou uloženy").click("OK"); }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// A purchase ("Vrácení") with NAKUPPOL and no SKNAKTYP takes SKTYP; goods then start at DEFLOKACE and may
// be moved.
TEST_F(DirectSaleItemDefaults, APurchaseUnderNakuppolFallsBackOnTheSaleTypeAndTheDefaultLocation) {
    shell.set("NAKUPPOL", true, {"PP"});
    shell.set("SKNAKTYP", QString(), {"PP"});
    shell.set("SKTYP", "SK", {"PP"});
    shell.set("DEFLOKACE", "02", {"PP"});
    user.click("Vrácení").click("Vlož");
    EXPECT_EQ(user.text("typ"), "Zásoba");
    EXPECT_EQ(user.text("lokace"), "02");
    EXPECT_TRUE(editable("typ"));
    EXPECT_TRUE(editable("lokace"));
    user.page("Cena");
    EXPECT_TRUE(editable("dcenabez")) << "a purchase is typed from its totals";
    EXPECT_TRUE(editable("dcenadph"));
    leave();
}

TEST_F(DirectSaleItemDefaults, ASaleStartsAtTheCurrentLocationAndKeepsItsTotalsComputed) {
    shell.set("SKTYP", "SK", {"PP"});
    shell.set("DEFLOKACE", QString(), {"PP"});
    shell.set("UPRAVADCEN", false, {"PP"});
    shell.set("UPRAVADPH", false, {"PP"});
    user.click("Prodej").click("Vlož");
    EXPECT_EQ(user.text("lokace"), "01") << "the current stock location";
    user.type("kod", "A1").page("Cena").type("mnoz", "1").press("TAB");
    EXPECT_FALSE(editable("dcenabez"));
    EXPECT_FALSE(editable("dcenadph"));
    leave();
}

TEST_F(DirectSaleItemDefaults, TheNextNewLineKeepsTheTypeAndLocationOfTheLineBefore) {
    shell.set("SKTYP", "SK", {"PP"});
    user.click("Prodej").click("Vlož");
    user.pick("lokace", "02").type("kod", "A1").page("Cena").type("mnoz", "1").press("TAB");
    user.click("Ulož");
    EXPECT_EQ(user.title(), "Detail položky přímého prodeje") << "continuous entry";
    EXPECT_EQ(user.text("typ"), "Zásoba");
    EXPECT_EQ(user.text("lokace"), "02");
    leave();
}

TEST_F(DirectSaleItemDefaults, AFreeLineChosenByHandTakesAUnitWithoutTheRight) {
    shell.set("SKTYP", "SK", {"PP"});
    shell.set("EDITMJEDN", false, {"PP"});
    user.click("Prodej").click("Vlož").page("Cena");
    EXPECT_FALSE(editable("mjedn")) << "goods keep their card's unit";
    user.pick("typ", "Volná položka").page("Cena");
    EXPECT_TRUE(editable("mjedn"));
    EXPECT_FALSE(user.isVisible("cisel")) << "a free line has no card to pick";
    leave();
}

} // namespace
} // namespace tavelorn
