// The small code lists whose editors check their key: customs classes, operation types and quantity-price
// types, as the user enters a row of each from the code-list menus.

#include "core/context/session.h"
#include "handles/skckat.h"
#include "handles/vyprty.h"
#include "support/box_widths.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class KeyedCodeLists : public testing::Test {
protected:
    KeyedCodeLists() { shell.logIn(); }

    TestShell shell;
    User& user = shell.user;
};

// Each editor bears its caption, refuses a row without its key and takes its boxes' widths in their case.
TEST_F(KeyedCodeLists, EachEditorRefusesAnEmptyKeyAndTakesItsWidths) {
    struct Case {
        QStringList menu;
        const char* title;
        std::vector<BoxWidth> boxes;
    };
    for (const Case& c : std::initializer_list<Case>{
             {{"Číselníky", "Skladové", "Celní zařazení"},
              "Celní zařazení",
              {{"celklas", 10, "8471abcdef", "8471ABCDEF"},
               {"popis", 50, QString(42, 'p') + "počítače", QString(42, 'P') + "POČÍTAČE"},
               {"cmj", 3, "ks1", "KS1"}}},
             {{"Číselníky", "Ostatní", "Typy operací"},
              "Typy operací",
              {{"korvaoptyp", 10, "lisovanix1", "LISOVANIX1"}, {"popis", 50, QString(42, 'l') + "lisování"}}},
             {{"Číselníky", "Obchodní", "Typy množstevních cen"},
              "Definice typu množstevních cen",
              {{"ckat", 10, "VELKOOBCH1"}, {"popis", 50, QString(42, 'v') + "velkoobc"}}},
         }) {
        SCOPED_TRACE(c.title);
        user.choosePath(c.menu).click("Nový");
        EXPECT_EQ(user.title(), c.title);
        user.click("Uložit").sees("Není vyplněn kód nebo jiný povinný údaj záznamu.").click("OK");
        EXPECT_EQ(user.title(), c.title);
        expectBoxesTakeTheirWidths(user, c.boxes);
        user.click("Uložit");
        user.closeWindow();
    }
}

// The circle of a quantity-price type takes -999999 to 999999 and is shown with three decimals.
TEST_F(KeyedCodeLists, TheCircleOfAQuantityPriceTypeTakesSixDigitsEitherWay) {
    user.choose("Číselníky", "Obchodní", "Typy množstevních cen").click("Nový").type("ckat", "VELKO");
    for (const char* over : {"1000000", "-1000000"}) {
        user.type("refc", over).press("TAB").sees("Zadejte číslo od -999999 do 999999.");
        EXPECT_EQ(user.focus(), "refc");
    }
    user.type("refc", "-999999").press("TAB");
    EXPECT_EQ(user.text("refc"), "-999999,000");
    user.click("Uložit");
    Cursor types = session().firm().open(skckat::table.inSet(session().gskakt), "ckat");
    ASSERT_TRUE(types.seek(QString("VELKO")));
    EXPECT_EQ(types[skckat::refc], -999999_d);
}

// An operation type is offered in the selections only when its box says so.
TEST_F(KeyedCodeLists, AnOperationTypeKeepsWhetherItIsOfferedInSelections) {
    for (const auto& [code, offered] : {std::pair{"LIS", true}, {"VRT", false}}) {
        user.choose("Číselníky", "Ostatní", "Typy operací").click("Nový").type("korvaoptyp", code);
        user.check("jevyber", offered).click("Uložit");
        user.closeWindow();
    }
    Cursor types = session().firm().open(vyprty::table.inSet("01"), "korvaoptyp");
    ASSERT_TRUE(types.seek(QString("LIS")));
    EXPECT_TRUE(types[vyprty::jevyber]);
    ASSERT_TRUE(types.seek(QString("VRT")));
    EXPECT_FALSE(types[vyprty::jevyber]);
}

} // namespace
} // namespace tavelorn
