// The detail of a decomposition's component, opened from the decomposition page of the stock item editor.

#include "handles/skcisl.h"
#include "handles/skvkus.h"
#include "stock_codelists/module.h"
#include "support/box_widths.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct ComponentDetailBoxes : EditorsTest {
    ComponentDetailBoxes() : EditorsTest(registerStockCodeLists) {
        items.insert(
            {{skcisl::kod, "SADA"}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}, {skcisl::rozklad, true}});
        items.insert(
            {{skcisl::kod, "ABCDEFGHIJKLMNO"}, {skcisl::popis, "Dlouhý kód"}, {skcisl::mjedn, "ks"}});
    }
    User& openNewComponent() {
        user.choose("Číselníky", "Skladové", "Číselník zboží").pick("polozky", "SADA").click("Opravit");
        return user.page("Rozklad").click("Nová pol.");
    }
    static QString digits(QString text) { return text.remove(' ').remove(QChar(0x00a0)); }

    Cursor items = openTable(skcisl::table, "kod");
};

// A new component starts as a stock item with nothing filled and quantity 0, under the dialog's caption; the
// captions carry an access key; the proportional price shows only for another type than SK.
TEST_F(ComponentDetailBoxes, ANewComponentStartsAsAStockItemWithNothingFilled) {
    openNewComponent();
    EXPECT_TRUE(user.title().contains("Detail komponenty rozkladu")) << user.title();
    EXPECT_EQ(user.text("typ"), "Zboží");
    EXPECT_EQ(user.text("kompkod"), "");
    EXPECT_EQ(user.text("popis"), "");
    EXPECT_EQ(digits(user.text("mnoz")), "0,000");
    EXPECT_FALSE(user.isChecked("slevtyp"));
    EXPECT_EQ(user.text("ckat"), "");
    EXPECT_EQ(user.text("koment"), "");
    for (const char* box : {"cenatyp", "cenaproc"})
        EXPECT_FALSE(user.isVisible(box)) << box;
    QStringList keyed;
    for (const auto& [letter, caption] : user.accessKeys())
        keyed << caption;
    for (const char* caption :
         {"Typ", "Kód", "Použít slevu", "Množství", "Použít množstevní cenu", "Komentář", "Ulož", "Skonči"})
        EXPECT_TRUE(keyed.contains(caption)) << caption;
    user.pick("typ", "Výkon");
    EXPECT_TRUE(user.isVisible("cenatyp"));
    EXPECT_TRUE(user.isEnabled("cenatyp")) << "always enterable";
    user.press("ESC");
}

// The code takes fifteen characters in upper case and names its item.
TEST_F(ComponentDetailBoxes, TheCodeTakesFifteenCharactersInUpperCase) {
    openNewComponent();
    expectBoxesTakeTheirWidths(user, {{"kompkod", 15, "abcdefghijklmno", "ABCDEFGHIJKLMNO"}});
    EXPECT_EQ(user.text("popis"), "Dlouhý kód");
    user.press("ESC");
}

// The quantity is typed up to 99999 with three decimals, within its range up to 100000: the largest that it
// takes, 99999,999, is accepted and the focus goes on.
TEST_F(ComponentDetailBoxes, TheQuantityTakesFiveDigitsAndThreeDecimals) {
    openNewComponent().type("mnoz", "99999,999").press("TAB");
    EXPECT_EQ(digits(user.text("mnoz")), "99999,999");
    EXPECT_NE(user.focus(), "mnoz");
    user.press("ESC");
}

// The share of a proportional price takes two digits and two decimals.
TEST_F(ComponentDetailBoxes, TheShareTakesTwoDigitsAndTwoDecimals) {
    openNewComponent().pick("typ", "Výkon").check("cenatyp").type("cenaproc", "99,99").press("TAB");
    EXPECT_EQ(user.text("cenaproc"), "99,99");
    EXPECT_NE(user.focus(), "cenaproc");
    user.press("ESC");
}

// Escape leaves the detail without adding the component; Save adds it to the item's components.
TEST_F(ComponentDetailBoxes, EscapeAddsNothingAndSaveAddsTheComponent) {
    openNewComponent().type("kompkod", "abcdefghijklmno").press("ENTER").type("mnoz", "2").press("TAB");
    user.press("ESC");
    user.click("Nová pol.").type("kompkod", "abcdefghijklmno").press("ENTER").type("mnoz", "3").press("TAB");
    user.click("Ulož").click("Uložit");
    QStringList stored;
    for (const Record& row : openTable(skvkus::table, "kod").startingWith("SADA"))
        stored << row[skvkus::typ] + " " + row[skvkus::kompkod] + " " + row[skvkus::mnoz].toString();
    EXPECT_THAT(stored, ElementsAre("SK ABCDEFGHIJKLMNO 3"));
}

// A stored component opened for editing shows its item's description; what the detail saves stays in the
// editor's copy until the item is saved, so leaving the item without saving stores nothing.
TEST_F(ComponentDetailBoxes, TheDetailWritesIntoTheEditorsCopyOnly) {
    openTable(skvkus::table)
        .insert({{skvkus::kod, "SADA"},
                 {skvkus::typ, "SK"},
                 {skvkus::kompkod, "ABCDEFGHIJKLMNO"},
                 {skvkus::mnoz, Decimal(2)}});
    user.choose("Číselníky", "Skladové", "Číselník zboží").pick("polozky", "SADA").click("Opravit");
    user.page("Rozklad").click("Upravit pol.");
    EXPECT_EQ(user.text("popis"), "Dlouhý kód");
    EXPECT_EQ(user.text("kompkod"), "ABCDEFGHIJKLMNO");
    user.type("mnoz", "7").press("TAB").click("Ulož");
    user.click("Skončit");
    if (user.isAsked("bez uložení"))
        user.click("OK");
    Cursor components = openTable(skvkus::table, "kod");
    ASSERT_TRUE(components.seek("SADA", "SK", "ABCDEFGHIJKLMNO"));
    EXPECT_EQ(components[skvkus::mnoz], 2);
}

} // namespace
} // namespace tavelorn
