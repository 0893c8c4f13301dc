// The item window variant T1 of an issued invoice: the price levels offered for the goods by the user's
// rights and the price list, a level chosen, and the range of the item's edit counter.

#include "core/context/session.h"
#include "handles/price_list_fields.h"
#include "handles/skcsci.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// A1 is priced 500 at level 1, 450 at level 2 and nothing at level 3.
class PriceTypeWindow : public testing::Test {
protected:
    PriceTypeWindow() {
        shell.logIn();
        shell.set("POLWDNO", QString("T1"), {.module = "FV", .unit = "01"});
        books.emplace(session().firm());
        books->addItem("A1");
        books->write("FP", {{"A1", 10, 100}});
        books->unit("FV")
            .open(skcsci::table)
            .insert({{price_list_fields::kod, "A1"},
                     {price_list_fields::platiod, Date(2026, 1, 1)},
                     {price_list_fields::cena1, 500},
                     {price_list_fields::cena2, 450}});
        session().gsklokace = "01";
    }

    User& newItem() {
        user.choose("Prodej", "Faktury vydané").click("Nový doklad");
        user.page("Plátce").type("prkod", "ALFA").press("TAB");
        return user.click("Vlož").type("kod", "A1").press("TAB");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Worked by hand: with the rights to all three levels, level 3 has no price and is not offered; the item's
// 500 stands at level 1; level 2 gives 450 and takes the discount typed before away.
TEST_F(PriceTypeWindow, TheLevelsWithAPriceAreOfferedAndOneChosenClearsTheDiscount) {
    for (const char* right : {"PRODCENA1", "PRODCENA2", "PRODCENA3"})
        shell.set(right, true, {.module = "SK"});
    newItem().page("Ostatní").type("sleva", "5").press("TAB");
    user.page("Cena").click("poltypceny1");
    EXPECT_THAT(user.rows("poltypceny1"),
                ElementsAre(QStringList({"1", "500.000"}), QStringList({"2", "450.000"})));
    user.press("ESCAPE");
    EXPECT_EQ(user.text("poltypceny1"), "1") << "the level of the item's price";
    user.pick("poltypceny1", "2").press("TAB");
    EXPECT_EQ(user.text("djcena"), "450,00");
    EXPECT_EQ(user.page("Ostatní").text("sleva"), "0,00");
}

// Without the right to level 2 it is not offered.
TEST_F(PriceTypeWindow, ALevelOutsideTheUsersRightsIsNotOffered) {
    shell.set("PRODCENA1", true, {.module = "SK"});
    shell.set("PRODCENA2", false, {.module = "SK"});
    newItem().page("Cena").click("poltypceny1");
    EXPECT_THAT(user.rows("poltypceny1"), ElementsAre(QStringList({"1", "500.000"})));
}

// The edit counter takes -9 to 99.
TEST_F(PriceTypeWindow, TheEditCounterTakesMinusNineToNinetyNine) {
    newItem().page("Ostatní");
    for (const char* fits : {"-9", "99"}) {
        user.type("pocopra", fits).press("TAB");
        EXPECT_EQ(user.text("pocopra"), fits);
    }
    for (const char* over : {"-10", "100"})
        user.type("pocopra", over).press("TAB").sees("Zadejte číslo od -9 do 99");
}

} // namespace
} // namespace tavelorn
