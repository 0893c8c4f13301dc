// The component code of a set definition at the keys: a known code fills the row, a beginning is offered the
// codes that begin with it and the chosen one is taken at once, and nothing chosen keeps the focus.

#include "core/messages.h"
#include "handles/skcisl.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

struct SetComponentCode : EditorsTest {
    SetComponentCode() : EditorsTest(registerStockCodeLists) {
        items.insert(
            {{skcisl::kod, "SADA"}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}, {skcisl::rozklad, true}});
        for (const auto& [code, name] :
             {std::pair{"B1", "Barva bílá"}, {"B2", "Barva modrá"}, {"C1", "Cihla plná"}})
            items.insert(
                {{skcisl::kod, code}, {skcisl::popis, name}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}});
    }
    User& newComponent() {
        user.choose("Číselníky", "Skladové", "Číselník zboží").pick("polozky", "SADA").click("Opravit");
        return user.page("Rozklad").click("Nová pol.");
    }

    Cursor items = openTable(skcisl::table, "kod");
};

TEST_F(SetComponentCode, AKnownCodeFillsTheRow) {
    newComponent();
    user.type("kompkod", "C1").press("TAB");
    EXPECT_EQ(user.text("popis"), "Cihla plná");
    EXPECT_EQ(user.text("mnoz"), "1,000");
}

// Worked by hand: "B" is no code; the list offers B1 and B2, which begin with it, and not C1; B2 chosen there
// is taken at once and fills the row.
TEST_F(SetComponentCode, ABeginningOffersItsCodesAndTheChoiceIsTakenAtOnce) {
    newComponent();
    user.type("kompkod", "b").press("TAB");
    EXPECT_THAT(user.column("detaily", "Kód"), ElementsAre("B1", "B2"));
    user.pick("detaily", "B2").click("Vyber");
    EXPECT_EQ(user.text("kompkod"), "B2");
    EXPECT_EQ(user.text("popis"), "Barva modrá");
    EXPECT_EQ(user.text("mnoz"), "1,000");
}

// A code that nothing begins with, and the list left without a choice: POLOZKY 23, the focus stays.
TEST_F(SetComponentCode, NothingChosenKeepsTheFocus) {
    newComponent();
    user.type("kompkod", "X").press("TAB");
    if (user.title().startsWith("Číselník"))
        user.click("Skonči");
    EXPECT_THAT(user.notices(), Contains(messageText("POLOZKY", 23)));
    EXPECT_EQ(user.focus(), "kompkod");
}

// The list offered for goods is captioned as the goods' code list.
TEST_F(SetComponentCode, TheListOfGoodsIsCaptionedSo) {
    newComponent();
    user.type("kompkod", "b").press("TAB");
    EXPECT_EQ(user.title(), "Číselník zboží");
    user.click("Skonči");
}

} // namespace
} // namespace tavelorn
