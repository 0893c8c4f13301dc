// The optional pages of the stock item editor as their settings add them: their captions and the captions of
// their details; and the save of an item that another login deleted while it stood open.

#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/vkcisl.h"
#include "handles/vkcsci.h"
#include "stock_codelists/module.h"
#include "support/driver/widget_search.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

struct ItemEditorOptionalPages : EditorsTest {
    ItemEditorOptionalPages() : EditorsTest(registerStockCodeLists) {
        items.insert(
            {{skcisl::kod, "A"}, {skcisl::popis, "Áčko"}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}});
    }
    User& openItem() { return user.choose("Číselníky", "Skladové", "Číselník zboží").click("Opravit"); }
    QStringList texts() { return allTexts(reachableWindows().first()); }

    Cursor items = openTable(skcisl::table, "kod");
};

TEST_F(ItemEditorOptionalPages, TheInformationDescriptionsAndDocumentsShowTheirCaptions) {
    for (const char* setting : {"BRUNA", "CISLPOPIS", "CISLDOCS"})
        firm.set(setting, true, {"SK", "CISL"});
    openItem().page("Informace"); // the page of the three information texts, whose caption is the program's
    EXPECT_THAT(texts(), IsSupersetOf({"Odb.informace", "Dod.informace", "Int.informace"}));

    user.page("Popisy");
    for (const char* button : {"Přidat", "Upravit", "Zrušit"})
        EXPECT_TRUE(user.isVisible(button)) << button;
    user.click("Přidat");
    EXPECT_TRUE(user.title().contains("Doplňkový popis")) << user.title();
    EXPECT_THAT(texts(), IsSupersetOf({"Kód", "Typ", "Popis"}));
    EXPECT_EQ(user.text("kod"), "A");
    EXPECT_TRUE(user.isReadOnly("kod") || !user.isEnabled("kod"));
    user.press("ESC");

    user.page("Dokumenty");
    for (const char* button : {"Přidat", "Upravit", "Zrušit", "Ukázat"})
        EXPECT_TRUE(user.isVisible(button)) << button;
    user.click("Přidat");
    EXPECT_TRUE(user.title().contains("Dokument")) << user.title();
    EXPECT_THAT(texts(), IsSupersetOf({"Kód", "Typ dokumentu", "Název dokumentu", "Dokument"}));
    // The document's type takes ten characters: one more is cut off or refused as too long.
    user.type("typ", "12345678901").press("TAB");
    if (user.text("typ") != "1234567890") {
        EXPECT_TRUE(user.notices().join("\n").contains("Nejvyšší počet znaků je 10"))
            << user.text("typ").toStdString();
        user.retype("typ", "1234567890").press("TAB");
    }
    EXPECT_EQ(user.text("typ"), "1234567890");
}

// Another login deletes the item while its editor stands open with a new price: the save brings neither the
// item nor its price back; the editor tells that the item is gone.
TEST_F(ItemEditorOptionalPages, AnItemDeletedWhileOpenIsNotWrittenBack) {
    openItem().type("popis", "Nové áčko").page("Ceny").click("Nová PC").type("cena1", "450").click("Ulož");
    ASSERT_TRUE(items.seek("A"));
    {
        Cursor doomed = items.clone();
        GuardedTransaction transaction(doomed.database());
        MainDele(doomed);
        transaction.commit();
    }
    user.click("Uložit");
    const bool told = user.isAsked("odstranil") || user.isAsked("neexistuje") || user.isAsked("smazal");
    EXPECT_TRUE(told) << "the save says nothing of the deleted item; windows: "
                      << user.windows().join(", ").toStdString();
    if (told)
        user.click("OK");
    EXPECT_FALSE(items.seek("A"));
    EXPECT_EQ(openTable(skcsci::table).all().count(), 0);
}

// The same for a work item: neither it nor its new price comes back.
TEST_F(ItemEditorOptionalPages, AWorkItemDeletedWhileOpenIsNotWrittenBack) {
    Cursor work = openTable(vkcisl::table, "kod");
    work.insert({{vkcisl::kod, "MONTAZ"}, {vkcisl::kodz, "SLUZBY"}, {vkcisl::popis, "Montáž"}});
    user.choose("Číselníky", "Skladové", "Výkony").click("Opravit").type("popis", "Nová montáž");
    user.page("Ceny").click("Nová PC").type("cena1", "450").click("Ulož");
    ASSERT_TRUE(work.seek("MONTAZ"));
    {
        Cursor doomed = work.clone();
        GuardedTransaction transaction(doomed.database());
        MainDele(doomed);
        transaction.commit();
    }
    user.click("Přidej");
    const bool told = user.isAsked("odstranil") || user.isAsked("neexistuje") || user.isAsked("smazal");
    EXPECT_TRUE(told) << "the save says nothing of the deleted work item; windows: "
                      << user.windows().join(", ").toStdString();
    if (told)
        user.click("OK");
    EXPECT_FALSE(work.seek("MONTAZ"));
    EXPECT_EQ(openTable(vkcsci::table).all().count(), 0);
}

} // namespace
} // namespace tavelorn
