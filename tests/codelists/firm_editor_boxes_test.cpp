// The firm's detail as its administrator fills it in: the pages and captions, what each box takes, the
// folders, the switches of the system page, and a firm that another login deleted while the list showed it.

#include "code_lists_test.h"
#include "core/context/shared_tables.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/symain.h"
#include "maintenance/module.h"
#include "platform/formula/registry.h"
#include "support/box_widths.h"

namespace tavelorn {
namespace {

struct FirmEditorBoxes : CodeListsTest {
    FirmEditorBoxes() { registerMaintenance(registry()); }
    User& openFirm() { return user.choose("Správa", "Údaje firmy…"); }
};

TEST_F(FirmEditorBoxes, ShowsItsPagesAndTheCaptionsOfTheirTables) {
    openFirm();
    EXPECT_EQ(user.title(), "Definice firmy");
    const std::pair<const char*, QStringList> pages[] = {
        {"Obchodní informace",
         {"Obchodní název firmy", "Obchodní adresa firmy", "Telefon", "Fax", "IČO", "DIČ",
          "Registrace firmy (popis)", "Zástupce", "Funkce", "Obchodní činnost 1", "Obchodní činnost 2",
          "Kraj", "Místo FÚ", "Plátce DPH", "Typ firmy"}},
        {"Externí sklad",
         {"Název pro příjem", "Adresa pro příjem", "Telefon", "Bankovní spojení", "Kraj", "EAN kód"}},
        {"Systémové informace",
         {"Kód firmy", "Hlavička firmy", "Cesta k datovým souborům", "Cesta k souborům oken",
          "Cesta k dočasným souborům", "Minimální datum v aplikaci", "Maximální datum v aplikaci",
          "Min. povolené účetní datum", "Minimální délka hesla", "Lokalizace", "Tisknout hlavičku dokladu",
          "Automatické účtování dokladů", "Ptát se na archivaci dat", "Barva pozadí"}},
    };
    for (const auto& [page, captions] : pages) {
        user.page(page);
        for (const QString& caption : captions)
            user.sees(caption);
    }
}

// Each box holds as many characters as its field; one more is refused as every box refuses it. The folders
// and the localisation are kept in upper case.
TEST_F(FirmEditorBoxes, EachBoxHoldsItsWidthAndItsCase) {
    openFirm();
    expectBoxesTakeTheirWidths(
        user, {
                  {"nazev", 70, QString(66, u'N') + " a.s", {}, "Obchodní informace"},
                  {"dic", 14, "CZ123456789012", {}, "Obchodní informace"},
                  {"psc", 10, "602 00 BRN", {}, "Obchodní informace"},
                  {"prtel", 20, "+420 777 123 456 789", {}, "Externí sklad"},
                  {"eankod", 20, "85912345678901234567", {}, "Externí sklad"},
                  {"ackod", 6, "Alfa01", {}, "Systémové informace"},
                  {"hlavfi", 35, "Zkušební firma, pobočka Brno-Sever.", {}, "Systémové informace"},
                  {"jazyk", 3, "cze", "CZE", "Systémové informace"},
              });
    user.click("Uložit");
    const Record stored = firmRow();
    EXPECT_EQ(stored[symain::nazev], QString(66, u'N') + " a.s");
    EXPECT_EQ(stored[symain::dic], "CZ123456789012");
    EXPECT_EQ(stored[symain::ackod], "Alfa01");
    EXPECT_EQ(stored[symain::hlavfi], "Zkušební firma, pobočka Brno-Sever.");
    EXPECT_EQ(stored[symain::jazyk], "CZE");
}

// A folder typed in lower case is kept in upper case with one backslash at its end, never a second; the
// folder chooser cancelled leaves the folder as it was.
TEST_F(FirmEditorBoxes, FoldersEndInOneBackslashAndACancelledChooserChangesNothing) {
    openFirm().page("Systémové informace").type("pathw", " formy ").press("TAB");
    EXPECT_EQ(user.text("pathw"), "FORMY\\");
    user.type("patht", "docasne\\").press("TAB");
    EXPECT_EQ(user.text("patht"), "DOCASNE\\");
    user.click("vyberpatht").cancelsFile();
    EXPECT_EQ(user.text("patht"), "DOCASNE\\");
    user.click("Uložit");
    EXPECT_EQ(firmRow()[symain::pathw], "FORMY\\");
    EXPECT_EQ(firmRow()[symain::patht], "DOCASNE\\");
}

// A stored firm shows its own posting switch; clearing the archive switch stores an empty text; the shortest
// password takes 0 to 99.
TEST_F(FirmEditorBoxes, TheSystemSwitchesShowAndStoreTheirValues) {
    openTable(symain::table)
        .update({{symain::uconline, false}, {symain::archivuj, "A"}, {symain::tiskhlav, true}});
    openFirm().page("Systémové informace");
    EXPECT_FALSE(user.isChecked("uconline"));
    EXPECT_TRUE(user.isChecked("tiskhlav"));
    EXPECT_TRUE(user.isChecked("archivovat"));
    user.check("archivovat", false).check("tiskhlav", false).type("minpasw", "99").click("Uložit");
    const Record stored = firmRow();
    EXPECT_EQ(stored[symain::archivuj], "");
    EXPECT_FALSE(stored[symain::tiskhlav]);
    EXPECT_FALSE(stored[symain::uconline]);
    EXPECT_EQ(int(stored[symain::minpasw]), 99);
}

// The shortest password is at most 99 characters: 100 is not stored.
TEST_F(FirmEditorBoxes, TheShortestPasswordEndsAt99) {
    openFirm().page("Systémové informace").type("minpasw", "100").press("TAB");
    if (user.focus() == "minpasw")
        user.type("minpasw", "99").press("TAB");
    user.click("Uložit");
    EXPECT_LE(int(firmRow()[symain::minpasw]), 99);
}

// A firm that another login deleted while the list showed it is not opened, and the
// firm that the list moves on to stays as it was.
TEST_F(FirmEditorBoxes, AFirmDeletedMeanwhileIsNotActedOn) {
    const Record own = firmRow();
    for (const char* action : {"Opravit"}) {
        SCOPED_TRACE(action);
        Cursor firms = openTable(symain::table, "fino");
        firms.insert({{symain::fino, 7}, {symain::hlavfi, "Zrušená firma"}, {symain::pathf, "ZRUSENA\\"}});
        user.choose("Správa", "Firmy").pick("polozky", "Zrušená firma");
        const QString title = user.title();
        {
            Cursor doomed = openTable(symain::table, "fino");
            ASSERT_TRUE(doomed.seek(7));
            GuardedTransaction transaction(doomed.database());
            MainDele(doomed);
            transaction.commit();
        }
        user.click(action).sees("Není vybrán žádný záznam, nebo jej mezitím někdo odstranil.").click("OK");
        EXPECT_EQ(user.title(), title);
        EXPECT_FALSE(openTable(symain::table, "fino").seek(7));
        EXPECT_EQ(firmRow(), own);
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
