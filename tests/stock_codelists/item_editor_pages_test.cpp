// The stock item editor's pages as the user meets them: their captions and buttons, the rights that hide the
// buttons of the discount lists, the incidental costs that enable one box at a time, the code box's width,
// and the item and work item lists acting on a row that another login deleted or changed meanwhile.

#include "accounting/module.h"
#include "codelists/module.h"
#include "core/context/session.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/vkcisl.h"
#include "rules/module.h"
#include "stock_codelists/module.h"
#include "support/box_widths.h"
#include "support/driver/widget_search.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

const QString goneRow = "Není vybrán žádný záznam, nebo jej mezitím někdo odstranil.";

struct ItemEditorPages : testing::Test {
    ItemEditorPages() {
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    User& openItems() { return user.choose("Číselníky", "Skladové", "Číselník zboží"); }
    User& openWorkItems() { return user.choose("Číselníky", "Skladové", "Výkony"); }
    void addItem(const QString& code, const QString& name = {}) {
        items.insert(
            {{skcisl::kod, code}, {skcisl::popis, name}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}});
    }
    /// Every text of the front window, the captions of its pages behind the shown one included.
    QStringList texts() { return allTexts(reachableWindows().first()); }
    /// As another login deletes it from its own list.
    static void deleteElsewhere(const Cursor& row) {
        Cursor doomed = row.clone();
        GuardedTransaction transaction(doomed.database());
        MainDele(doomed);
        transaction.commit();
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerAccounting, registerStockCodeLists}};
    Cursor items = openTable(skcisl::table, "kod");
    User user;
};

TEST_F(ItemEditorPages, ShowsTheCaptionsOfItsPagesAndTheButtonsOfTheirLists) {
    addItem("A");
    openItems().click("Opravit");
    EXPECT_TRUE(user.title().contains("Definice položky číselníku zásob")) << user.title();
    for (const char* page : {"Základní informace", "Ceny", "Slevy", "Nákup", "S/N", "Rozklad", "Ostatní"})
        EXPECT_NO_THROW(user.page(page)) << page;

    user.page("Základní informace");
    // The warranty's caption stands in two parts, its unit behind the spinner.
    EXPECT_THAT(texts(), IsSupersetOf({"Záruční doba", "( v měsících )"}));
    EXPECT_THAT(texts(), IsSupersetOf({"Kód položky", "Popis", "Účetní skupina", "Kódy DPH", "nákupní",
                                       "prodejní", "Kód komodity", "Měrná jednotka",
                                       "Zákaz exportu/importu položky", "Aktuální položka číselníku",
                                       "Identifikační čárový kód", "Hmotnost", "Komisní zásoba", "Objem"}));

    user.page("Ceny");
    EXPECT_THAT(
        texts(),
        IsSupersetOf({"Nákupní cena", "Přehled prodejních cen (PC)", "Doporučený rozptyl NC ( v % )",
                      "Prodejní cena brána včetně DPH", "Přehled zákaznických cen (ZC)",
                      "Pořizovací cena bez doprovodných nákladů", "Doprovodné náklady na pořízení v %",
                      "Absolutní doprovodné náklady na pořízení"}));
    for (const char* button : {"Nová PC", "Upravit PC", "Zrušit PC", "Nová ZC", "Upravit ZC", "Zrušit ZC"})
        EXPECT_TRUE(user.isVisible(button)) << button;

    user.page("Slevy");
    EXPECT_THAT(texts(), IsSupersetOf({"Přehled prodejních slev (PS)", "Neslevňovat v rámci dokl. slevy",
                                       "Používat množstevní cenu", "Přehled zákaznických slev (ZS)"}));
    for (const char* button : {"Nová PS", "Upravit PS", "Zrušit PS", "Nová ZS", "Upravit ZS", "Zrušit ZS"})
        EXPECT_TRUE(user.isVisible(button)) << button;
}

// The work item editor builds its discount page as the goods editor does, with all three buttons of each
// list.
TEST_F(ItemEditorPages, TheWorkItemsDiscountPageHasEachButtonOfBothLists) {
    Cursor(openTable(vkcisl::table, "kod")).insert({{vkcisl::kod, "MONTAZ"}, {vkcisl::kodz, "SLUZBY"}});
    openWorkItems().click("Opravit");
    EXPECT_TRUE(user.title().contains("Definice položky číselníku výkonů")) << user.title();
    user.page("Slevy");
    for (const char* button : {"Nová PS", "Upravit PS", "Zrušit PS", "Nová ZS", "Upravit ZS", "Zrušit ZS"})
        EXPECT_TRUE(user.isVisible(button)) << button;
}

// BLEDSLEV takes away editing and cancelling of both discount lists, never adding, and leaves the prices
// alone.
TEST_F(ItemEditorPages, WithoutTheRightToChangeDiscountsTheyCanOnlyBeAdded) {
    addItem("A");
    firm.set("BLEDSLEV", true, {"SK", "CISL"});
    openItems().click("Opravit").page("Slevy");
    for (const char* button : {"Nová PS", "Nová ZS"})
        EXPECT_TRUE(user.isVisible(button)) << button;
    for (const char* button : {"Upravit PS", "Zrušit PS", "Upravit ZS", "Zrušit ZS"})
        EXPECT_FALSE(user.isVisible(button)) << button;
    user.page("Ceny");
    for (const char* button : {"Upravit PC", "Zrušit PC", "Upravit ZC", "Zrušit ZC"})
        EXPECT_TRUE(user.isVisible(button)) << button;
}

// Option 2 enables the percentage alone, option 3 the amount alone, option 1 neither; what was typed into the
// box that goes dark stays and is saved: DN 3, DNPROC 5, DNCENA 120.
TEST_F(ItemEditorPages, IncidentalCostsEnableOneBoxAndKeepTheOthersValue) {
    addItem("A");
    openItems().click("Opravit").page("Ceny");
    user.click("Doprovodné náklady na pořízení v %");
    EXPECT_TRUE(user.isEnabled("dnproc"));
    EXPECT_FALSE(user.isEnabled("dncena"));
    user.type("dnproc", "5");
    user.click("Absolutní doprovodné náklady na pořízení");
    EXPECT_FALSE(user.isEnabled("dnproc"));
    EXPECT_TRUE(user.isEnabled("dncena"));
    user.type("dncena", "120");
    user.click("Pořizovací cena bez doprovodných nákladů");
    EXPECT_FALSE(user.isEnabled("dnproc"));
    EXPECT_FALSE(user.isEnabled("dncena"));
    user.click("Absolutní doprovodné náklady na pořízení").click("Uložit");
    ASSERT_TRUE(items.seek("A"));
    EXPECT_EQ(items[skcisl::dn], 3);
    EXPECT_EQ(items[skcisl::dnproc], 5_d);
    EXPECT_EQ(items[skcisl::dncena], 120_d);
}

// A new code takes 15 characters, or the field's width where that is larger, in capitals; one more is refused
// as too long.
TEST_F(ItemEditorPages, TheCodeTakesItsWidthInCapitals) {
    const TableDefinition definition = items.database().definition(items.tableName());
    int width = 15;
    for (const FieldDefinition& field : definition.fields)
        if (field.name == "KOD")
            width = std::max(width, field.width);
    const QString typed = QString("abcdefghijklmnopqrstuvwxyzabcdefghij").left(width);
    openItems().click("Nový");
    expectBoxesTakeTheirWidths(user, {{"kod", width, typed, typed.toUpper()}});
}

// In a new item the code of an existing one is refused and the box keeps the focus, so it is not entered
// anew: the code it was entered with is still the empty one, and changed to a free code the item takes none
// of A's rows (those come only with a paste).
TEST_F(ItemEditorPages, ANewItemTypedOverAnExistingCodeTakesNothingOfIt) {
    addItem("A");
    Cursor prices = openTable(skcsci::table, "kod");
    prices.insert({{skcsci::kod, "A"}, {skcsci::platiod, session().gdatum}, {skcsci::cena1, 80}});
    openItems().click("Nový").type("kod", "a").press("TAB").sees("již existuje").click("OK");
    user.retype("kod", "b").press("TAB").pick("kodz", "ZBOZI").pick("mjedn", "ks");
    user.page("Ceny");
    EXPECT_TRUE(user.rows("ceny.radky").empty());
    user.click("Uložit");
    QStringList stored;
    for (const Record& row : openTable(skcsci::table, "kod").all())
        stored << row[skcsci::kod].trimmed() + " " + row[skcsci::cena1].toString();
    EXPECT_THAT(stored, ElementsAre("A 80"));
    EXPECT_TRUE(items.seek("B"));
}

// The recommended spread goes up to 100 % and the name takes the width of its field, one more refused.
TEST_F(ItemEditorPages, TheSpreadAndTheNameTakeTheirLargest) {
    addItem("A");
    int width = 0;
    for (const FieldDefinition& field : items.database().definition(items.tableName()).fields)
        if (field.name == "POPIS")
            width = field.width;
    ASSERT_GT(width, 0);
    const QString name = QString("Ž").repeated(width);
    openItems().click("Opravit");
    expectBoxesTakeTheirWidths(user, {{"popis", width, name}});
    user.page("Ceny").retype("ncrozpt", "100").press("TAB").click("Uložit");
    ASSERT_TRUE(items.seek("A"));
    EXPECT_EQ(items[skcisl::popis], name);
    EXPECT_EQ(items[skcisl::upopis], name.toUpper());
    EXPECT_EQ(items[skcisl::ncrozpt], 100_d);
}

// The warranty spinner goes up to 100 months.
TEST_F(ItemEditorPages, TheWarrantyTakesAHundredMonths) {
    openItems().click("Nový").type("kod", "sroub").type("zardoba", "100");
    user.pick("kodz", "ZBOZI").pick("mjedn", "ks").click("Uložit");
    ASSERT_TRUE(items.seek("SROUB"));
    EXPECT_EQ(items[skcisl::zardoba], 100);
}

// A stored price cancelled leaves the list at once and is stored cancelled; a new one added and cancelled
// before the save is never written.
TEST_F(ItemEditorPages, ACancelledPriceLeavesTheListAndANewOneCancelledIsNotWritten) {
    addItem("A");
    Cursor prices = openTable(skcsci::table, "kod");
    prices.insert({{skcsci::kod, "A"}, {skcsci::platiod, session().gdatum}, {skcsci::cena1, 80}});
    openItems().click("Opravit").page("Ceny").click("Zrušit PC");
    EXPECT_TRUE(user.rows("ceny.radky").empty());
    user.click("Nová PC").type("cena1", "90").click("Ulož");
    EXPECT_EQ(user.rows("ceny.radky").size(), 1u);
    user.click("Zrušit PC");
    EXPECT_TRUE(user.rows("ceny.radky").empty());
    user.click("Uložit");
    std::vector<std::pair<Decimal, bool>> stored;
    for (const Record& row : openTable(skcsci::table, "kod").startingWith("A"))
        stored.emplace_back(row[skcsci::cena1], row[skcsci::zruseno]);
    EXPECT_THAT(stored, ElementsAre(std::pair{Decimal(80), true}));
}

// The list still shows the item that another login deleted; editing, deleting or overviewing it is refused
// with the message that the row is gone, nothing opens, and the item that follows stays as it was.
TEST_F(ItemEditorPages, AnItemDeletedMeanwhileIsNotActedOn) {
    for (const char* action : {"Opravit", "Smazat", "Přehled"}) {
        SCOPED_TRACE(action);
        addItem("A", "Áčko");
        addItem("B", "Béčko");
        openItems().pick("polozky", "A");
        const QString title = user.title();
        ASSERT_TRUE(items.seek("A"));
        deleteElsewhere(items);
        user.click(action).sees(goneRow).click("OK");
        EXPECT_EQ(user.title(), title);
        ASSERT_TRUE(items.seek("B"));
        EXPECT_EQ(items[skcisl::popis], "Béčko");
        EXPECT_FALSE(items.seek("A"));
        user.closeWindow();
        items.seek("B");
        deleteElsewhere(items);
    }
}

TEST_F(ItemEditorPages, AWorkItemDeletedMeanwhileIsNotActedOn) {
    Cursor work = openTable(vkcisl::table, "kod");
    for (const char* action : {"Opravit", "Smazat"}) {
        SCOPED_TRACE(action);
        work.insert({{vkcisl::kod, "MONTAZ"}, {vkcisl::kodz, "SLUZBY"}});
        work.insert({{vkcisl::kod, "OPRAVA"}, {vkcisl::kodz, "SLUZBY"}, {vkcisl::popis, "Oprava"}});
        openWorkItems().pick("polozky", "MONTAZ");
        const QString title = user.title();
        ASSERT_TRUE(work.seek("MONTAZ"));
        deleteElsewhere(work);
        user.click(action).sees(goneRow).click("OK");
        EXPECT_EQ(user.title(), title);
        ASSERT_TRUE(work.seek("OPRAVA"));
        EXPECT_EQ(work[vkcisl::popis], "Oprava");
        user.closeWindow();
        deleteElsewhere(work);
    }
}

// Declined, the delete leaves the item; confirmed, it removes it and the list stands on the item that
// followed.
TEST_F(ItemEditorPages, ADeletedItemLeavesTheListOnTheOneThatFollowed) {
    for (const char* code : {"A", "B", "C"})
        addItem(code);
    openItems().pick("polozky", "B").click("Smazat").sees("Opravdu").click("Zrušit");
    EXPECT_TRUE(items.seek("B"));
    user.click("Smazat").sees("Opravdu").click("OK");
    EXPECT_FALSE(items.seek("B"));
    const std::vector<QStringList> rows = user.rows("polozky");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value(0), "A");
    EXPECT_EQ(rows[1].value(0), "C");
    EXPECT_EQ(user.currentRow("polozky"), 1);
}

// An item renamed by another login after the list was shown opens with the new name, and the save keeps it.
TEST_F(ItemEditorPages, AnItemChangedMeanwhileOpensAsItIsNow) {
    addItem("A", "Staré");
    openItems().pick("polozky", "A");
    ASSERT_TRUE(items.seek("A"));
    items.update({{skcisl::popis, "Nové"}});
    user.click("Opravit");
    EXPECT_EQ(user.text("popis"), "Nové");
    user.type("hmotnost", "2").click("Uložit");
    ASSERT_TRUE(items.seek("A"));
    EXPECT_EQ(items[skcisl::popis], "Nové");
}

} // namespace
} // namespace tavelorn
