// The additional properties of goods, on the page of the stock item editor: which definitions an item's
// product kind reads, their order by the right to see codes, and the value stored for the item.

#include "handles/skcisl.h"
#include "handles/sypres.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct ItemPropertiesPage : EditorsTest {
    ItemPropertiesPage() : EditorsTest(registerStockCodeLists) {
        for (const auto& [code, kind] : {std::pair{"BEZDRUHU", 0}, {"DRUH1", 1}, {"DRUH2", 2}})
            items.insert(
                {{skcisl::kod, code}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}, {skcisl::vyno, kind}});
        define("SKCISL", "BARVA", "Barva");
        define("SKCISL", "ZARUKA", "A-záruka");
        define("SKCISL01", "VELIKOST", "Velikost");
        for (const auto& [code, text] : {std::pair{"M", "modrá"}, {"Z", "zelená"}})
            openTable(sypval::table)
                .insert({{sypval::cisel, "SKCISL"},
                         {sypval::vlastn, "BARVA"},
                         {sypval::vkod, code},
                         {sypval::popis, text}});
    }
    static void define(const QString& list, const QString& code, const QString& text) {
        openTable(syprop::table)
            .insert({{syprop::cisel, list}, {syprop::vlastn, code}, {syprop::popis, text}});
    }
    User& openProperties(const QString& item) {
        user.choose("Číselníky", "Skladové", "Číselník zboží").pick("polozky", item).click("Opravit");
        return user.page("Ostatní");
    }
    /// The stored values: "SKCISL  |BEZDRUHU|BARVA=Z".
    static QStringList stored() {
        QStringList rows;
        for (const Record& row : openTable(sypres::table).all())
            rows << row.padded(sypres::cisel) + "|" + row[sypres::klic] + "|" + row[sypres::vlastn] + "=" +
                        row[sypres::vkod];
        return rows;
    }

    Cursor items = openTable(skcisl::table, "kod");
};

// An item without a product kind reads the definitions of the plain goods list only, not those of a kind;
// with the right to see codes they come in the order of their codes with the code shown, without it in the
// order of their descriptions with the code hidden.
TEST_F(ItemPropertiesPage, AnItemWithoutAKindReadsThePlainListInTheOrderThatTheRightGives) {
    firm.set("KODY", true, {"SK", "CISL"});
    openProperties("BEZDRUHU");
    EXPECT_THAT(user.column("vlastn", "Vlastnost"), ElementsAre("Barva", "A-záruka"));
    EXPECT_TRUE(user.headersInView("vlastn").contains("Kód"))
        << user.headersInView("vlastn").join(", ").toStdString();
    user.click("Skončit");

    firm.set("KODY", false, {"SK", "CISL"});
    openProperties("BEZDRUHU");
    EXPECT_THAT(user.column("vlastn", "Vlastnost"), ElementsAre("A-záruka", "Barva"));
    EXPECT_FALSE(user.headersInView("vlastn").contains("Kód"));
    user.click("Skončit");
}

// An item of a kind reads the definitions of that kind alone; one of a kind without definitions shows none
// and stores nothing.
TEST_F(ItemPropertiesPage, AnItemOfAKindReadsOnlyThatKindsDefinitions) {
    openProperties("DRUH1");
    EXPECT_THAT(user.column("vlastn", "Vlastnost"), ElementsAre("Velikost"));
    user.click("Skončit");
    openProperties("DRUH2");
    EXPECT_TRUE(user.column("vlastn", "Vlastnost").join("").trimmed().isEmpty());
    user.click("Uložit");
    EXPECT_THAT(stored(), testing::IsEmpty());
}

// A stored value is shown and described; another value chosen replaces it in the same row when the item is
// saved.
TEST_F(ItemPropertiesPage, AStoredValueIsShownAndReplacedInItsRow) {
    openTable(sypres::table)
        .insert({{sypres::cisel, "SKCISL"},
                 {sypres::klic, "BEZDRUHU"},
                 {sypres::vlastn, "BARVA"},
                 {sypres::vkod, "M"}});
    openProperties("BEZDRUHU").pick("vlastn", "Barva");
    EXPECT_EQ(user.text("vlkod"), "M");
    EXPECT_EQ(user.text("dtext"), "modrá");
    EXPECT_TRUE(user.isReadOnly("dtext") || !user.isEnabled("dtext")) << "the description is only shown";
    user.pick("vlastn", "A-záruka");
    EXPECT_EQ(user.text("vlkod"), "") << "a property without a value clears the value";
    EXPECT_EQ(user.text("dtext"), "");
    user.pick("vlastn", "Barva").pick("vlkod", "Z");
    EXPECT_EQ(user.text("dtext"), "zelená");
    user.click("Uložit");
    EXPECT_THAT(stored(), ElementsAre("SKCISL  |BEZDRUHU|BARVA=Z"));
}

// The work-item editor's six-character code list takes the properties of its qualified codes too; a value
// chosen for a new work item is stored under the code it is saved with.
TEST_F(ItemPropertiesPage, ANewWorkItemStoresItsValueUnderItsCode) {
    define("VKCISL", "NARADI", "Nářadí");
    define("VKCISL01", "OBSLUHA", "Obsluha");
    openTable(sypval::table)
        .insert({{sypval::cisel, "VKCISL"},
                 {sypval::vlastn, "NARADI"},
                 {sypval::vkod, "VRTACKA"},
                 {sypval::popis, "Vrtačka"}});
    user.choose("Číselníky", "Skladové", "Výkony")
        .click("Nový")
        .type("kod", "montaz")
        .type("popis", "Montáž");
    user.pick("kodz", "SLUZBY").page("Ostatní");
    EXPECT_THAT(user.column("vlastn", "Vlastnost"), testing::UnorderedElementsAre("Nářadí", "Obsluha"));
    user.pick("vlastn", "Nářadí").pick("vlkod", "VRTACKA");
    EXPECT_EQ(user.text("dtext"), "Vrtačka");
    user.click("Přidej");
    EXPECT_THAT(stored(), ElementsAre("VKCISL  |MONTAZ|NARADI=VRTACKA"));
}

// A value that another user stored for the same item and property while this one chose another is found at
// the save and replaced: the item keeps one row of the property, with the value saved last.
TEST_F(ItemPropertiesPage, AValueStoredMeanwhileIsReplacedNotDoubled) {
    openProperties("BEZDRUHU").pick("vlastn", "Barva").pick("vlkod", "Z");
    openTable(sypres::table)
        .insert({{sypres::cisel, "SKCISL"},
                 {sypres::klic, "BEZDRUHU"},
                 {sypres::vlastn, "BARVA"},
                 {sypres::vkod, "M"}});
    user.click("Uložit");
    EXPECT_THAT(stored(), ElementsAre("SKCISL  |BEZDRUHU|BARVA=Z"));
}

// An item that another user deleted while its properties were chosen leaves no value behind it: either the
// save is told and writes nothing, or the item is stored again with its value.
TEST_F(ItemPropertiesPage, AnItemDeletedMeanwhileLeavesNoValueBehind) {
    openProperties("BEZDRUHU").pick("vlastn", "Barva").pick("vlkod", "Z");
    ASSERT_TRUE(items.seek("BEZDRUHU"));
    items.remove();
    user.click("Uložit");
    const bool told = user.isAsked("odstranil");
    if (told)
        user.click("OK");
    const bool itemKept = items.seek("BEZDRUHU");
    EXPECT_EQ(stored(), itemKept ? QStringList{"SKCISL  |BEZDRUHU|BARVA=Z"} : QStringList{});
    EXPECT_TRUE(told || itemKept);
}

} // namespace
} // namespace tavelorn
