// The selective export's settings: what the editor's boxes take, and a setting that another login deleted
// while the list showed it, which is neither exported nor opened.

#include "codelists/module.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "exchange/module.h"
#include "handles/syuexp.h"
#include "platform/files/files.h"
#include "rules/module.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <QDir>
#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// A firm with one selective export setting, FAKTURY, stored before the menu opens. Its counter
// stands at 6 and its prefix is FA, so a file FA0007.EXP would betray an export that should have
// been refused.
struct ExportSettingRows : testing::Test {
    ExportSettingRows() {
        settings().insert({{syuexp::expkod, "FAKTURY"},
                           {syuexp::exppodm, "LEFT(DOKLAD, 2) == 'FV'"},
                           {syuexp::expadr, "EXPORTY\\"},
                           {syuexp::expident, 6_d},
                           {syuexp::exppred, "FA"},
                           {syuexp::expprip, "EXP"}});
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    // Opens a new cursor at each call, so moving one leaves the others where they stand. The order
    // "expkod" is what lets seek() take a setting's code.
    Cursor settings() const {
        return Unit(firm.database(), Sets{.documents = "01"}).open(syuexp::table, "expkod");
    }
    User& openSettings() { return user.choose("Systém", "Přenosy dat", "Nastavení výběrového exportu"); }

    // Must stay ahead of user: members are built in this order and destroyed in reverse, so the
    // firm outlives the user who works in it.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerExchange}};
    User user;
};

TEST_F(ExportSettingRows, TheEditorsBoxesTakeTheirWidthsAndCase) {
    openSettings().click("Nový");
    EXPECT_EQ(user.title(), "Nastavení výběrového exportu");
    for (const char* caption :
         {"Kód exportu", "Popis", "Výběr dokladů", "Exporty ukládat do", "Pořadí exportu", "Předpona souboru",
          "Přípona souboru", "Odeslat na e-mail", "Přílohy při odeslání zkomprimovat"})
        user.sees(caption);
    EXPECT_TRUE(user.isReadOnly("expadr"));
    // Each typed text is exactly as long as its box, for example 50 characters for popis and 3 for
    // expprip, and the codes and file name parts are typed small to show that they come back in
    // capitals.
    expectBoxesTakeTheirWidths(user,
                               {
                                   {"expkod", 10, "pobocka_01", "POBOCKA_01"},
                                   {"popis", 50, "Doklady pobočce v Brně, vydané i přijaté, bez DPH.", ""},
                                   {"exppred", 10, "pob_brno_a", "POB_BRNO_A"},
                                   {"expprip", 3, "xml", "XML"},
                               });
}

// The exchange setting of a code list: the names and the key formula and fields in capitals, the condition
// as typed.
TEST_F(ExportSettingRows, ACodeListSettingsBoxesTakeTheirWidthsAndCase) {
    user.choose("Systém", "Přenosy dat", "Nastavení exportu číselníků").click("Nový");
    EXPECT_EQ(user.title(), "Nastavení exportu číselníku");
    for (const char* caption : {"Jméno souboru", "Typ exportu", "Importovaný soubor", "Třídění importu",
                                "Exportovaná pole", "Podmínka pro export"})
        user.sees(caption);
    // The fixed part has 18 characters, and 232 more fill the box's 250. The small letters in Kod
    // and the k's must survive, unlike those of the key formula and the field list.
    const QString condition = "!EMPTY(Kod) .AND. " + QString(232, u'k');
    expectBoxesTakeTheirWidths(
        user, {
                  {"soubor", 10, "skjelo01ab", "SKJELO01AB"},
                  {"import", 10, "skjelo02ab", "SKJELO02AB"},
                  {"impexpr", 100, "lokace+" + QString(93, u'x'), "LOKACE+" + QString(93, u'X')},
                  {"exppole", 250, "except " + QString(243, u'p'), "EXCEPT " + QString(243, u'P')},
                  {"exppodm", 250, condition, condition},
              });
}

// FAKTURY is chosen in the list when another login deletes it: "Exportovat" and "Opravit" are refused with
// the message that the row is gone, no file is written, and MAINEXPORT, to which the list may have moved,
// keeps its counter.
TEST_F(ExportSettingRows, ASettingDeletedMeanwhileIsNeitherExportedNorOpened) {
    // The folder is there, so a file missing at the end cannot be put down to a failed write.
    QDir().mkpath(firm.path() + "/EXPORTY");
    Cursor main = settings();
    ASSERT_TRUE(main.seek("MAINEXPORT"));
    // The whole row is kept for comparison, so a change to any of its fields shows, not only one
    // to the counter.
    const Record mainBefore = main.record();
    for (const char* action : {"Exportovat", "Opravit"}) {
        SCOPED_TRACE(action);
        Cursor table = settings();
        // The first action finds the row that the constructor stored; its deletion below means
        // that the second action needs the row put back before the list opens.
        if (!table.seek("FAKTURY"))
            table.insert({{syuexp::expkod, "FAKTURY"},
                          {syuexp::exppodm, "LEFT(DOKLAD, 2) == 'FV'"},
                          {syuexp::expadr, "EXPORTY\\"},
                          {syuexp::expident, 6_d},
                          {syuexp::exppred, "FA"},
                          {syuexp::expprip, "EXP"}});
        openSettings().pick("polozky", "FAKTURY");
        const QString title = user.title();
        {
            // The other login's deletion runs through a cursor of its own and is committed before
            // the click, while the list still has FAKTURY chosen.
            Cursor doomed = settings();
            ASSERT_TRUE(doomed.seek("FAKTURY"));
            GuardedTransaction transaction(doomed.database());
            MainDele(doomed);
            transaction.commit();
        }
        user.click(action).sees("Není vybrán žádný záznam, nebo jej mezitím někdo odstranil.").click("OK");
        // The same title as before the click shows that "Opravit" opened no editor and that the
        // list stayed open after the message.
        EXPECT_EQ(user.title(), title);
        EXPECT_FALSE(settings().seek("FAKTURY")) << "not written back";
        EXPECT_FALSE(fileExists("EXPORTY\\FA0007.EXP"));
        Cursor after = settings();
        ASSERT_TRUE(after.seek("MAINEXPORT"));
        EXPECT_EQ(after.record(), mainBefore);
        // The list is closed because the next round starts again from the menu.
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
