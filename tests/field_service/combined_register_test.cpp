// The combined register of the service firm: a page for each of four modules, each listing its module's
// current unit under the filter that the unit's settings start, the service page also "Neukončené".

#include "core/context/session.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/syukol.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"
#include "workflow/tasks/editor/task_rows.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

WriteContext asStored() {
    WriteContext stored;
    stored.servisni_stav = stored.replica = true;
    return stored;
}

class CombinedRegister : public testing::Test {
protected:
    CombinedRegister() {
        shell.logIn();
        for (const char* module : {"SZ", "SP", "ID", "DL"}) {
            shell.set("DLEDATA", false, {.module = module, .unit = "01"});
            shell.set("DLEDOKLADU", true, {.module = module, .unit = "01"});
        }
        shell.set("POSUNDOKL", 2, {.module = "SZ", .unit = "01"});
        add("SZ", 101, false);
        add("SZ", 102, true);
        add("SZ", 103, false);
        add("SP", 201, true);
    }

    void add(const char* module, int number, bool finished) {
        openHeaders(Unit(session().firm(), module, "01"))
            .insert({{sypohb::doklad, DocumentNumber(module, "01", number)},
                     {sypohb::cislodokl, number},
                     {sypohb::prno, "01"},
                     {sypohb::prkod, "ALFA"},
                     {sypohb::vystdat, Date(2026, 3, 1)},
                     {sypohb::ukonceno, finished}},
                    asStored());
    }

    QStringList numbers() {
        QStringList listed;
        for (const QString& document : user.column("doklady", "Číslo"))
            listed << document.right(3);
        return listed;
    }

    TestShell shell;
    User& user = shell.user;
};

TEST_F(CombinedRegister, EachPageListsItsModulesUnitUnderItsOwnFilter) {
    user.choose("Servis", "Souhrnný registr");
    EXPECT_TRUE(user.title().startsWith("SZ - ")) << user.title().toStdString();
    EXPECT_EQ(user.text("odcisla"), "102") << "the second newest number";
    EXPECT_THAT(numbers(), ElementsAre("102", "103"));
    user.picture(inRunFolder("fs/kelmservis.png"));
    user.retype("docisla", "102").press("TAB");
    EXPECT_THAT(numbers(), ElementsAre("102")) << "the bounds are inclusive";
    user.check("ikonec").retype("docisla", "0").press("TAB");
    EXPECT_THAT(numbers(), ElementsAre("103")) << "only what is not finished";

    user.page("Skladové přesuny");
    EXPECT_TRUE(user.title().startsWith("SP - ")) << user.title().toStdString();
    EXPECT_FALSE(user.isVisible("ikonec"));
    EXPECT_THAT(numbers(), ElementsAre("201"));
    EXPECT_EQ(session().gmodul, "SP");
    EXPECT_TRUE(user.isVisible("novy"));
    EXPECT_FALSE(user.isVisible("Stavy"));

    user.page("Interní doklady");
    EXPECT_TRUE(user.title().startsWith("ID - ")) << user.title().toStdString();
    EXPECT_TRUE(user.isVisible("prijem") && user.isVisible("vydej") && !user.isVisible("novy"));
    EXPECT_TRUE(numbers().isEmpty());
    user.picture(inRunFolder("fs/kelmservis_id.png"));

    user.page("Servisní zásahy");
    EXPECT_TRUE(user.isChecked("ikonec")) << "Neukončené stays as the user left it";
    EXPECT_EQ(user.text("odcisla"), "102") << "the number filter starts again";
    EXPECT_THAT(numbers(), ElementsAre("103"));
}

// The internal page makes a receipt of its unit; the delivery page first asks for the source document, and
// opens nothing when the user leaves without one.
// Each page's tasks button lists the tasks of its own module's unit.
TEST_F(CombinedRegister, EachPageListsTheTasksOfItsModulesUnit) {
    const Unit documents = Unit(session().firm(), "SZ", "01");
    for (const auto& [module, number] : {std::pair{"SZ", 101}, {"SZ", 103}, {"SP", 201}}) {
        TaskSave task{.task = documents.open(syukol::table).newRecord(), .text = "Úkol", .isNew = true};
        task.task.set({{syukol::doklad, DocumentNumber(module, "01", number)}, {syukol::prno, "01"}});
        task.responsible.push_back({.zodpoved = "_SPRAVCE", .termin = DateTime(Date(2026, 3, 20))});
        saveTask(documents, task);
    }
    shell.set("DOKLLOOK", true, {.module = "SY", .list = "UKOL"});
    user.choose("Servis", "Souhrnný registr").click("Dokukoly1");
    EXPECT_EQ(user.title(), "Úkoly");
    EXPECT_EQ(user.rows("polozky").size(), 2u) << "the service interventions' tasks";
    user.closeWindow().page("Skladové přesuny").click("Dokukoly1");
    EXPECT_EQ(user.rows("polozky").size(), 1u) << "the stock transfer's task";
}

TEST_F(CombinedRegister, NewDocumentsAreMadeInThePagesUnit) {
    user.choose("Servis", "Souhrnný registr").page("Interní doklady").click("Příjem");
    EXPECT_EQ(user.title(), "Příjmový interní doklad : ID01");
    user.click("Skončit");
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
    user.page("Sklad a služby").click("Výdej");
    ASSERT_TRUE(user.title().startsWith("Výběr dokladu")) << user.title().toStdString();
    user.press("ESCAPE");
    EXPECT_TRUE(user.title().startsWith("DL - ")) << user.title().toStdString();
}

// The module row that names the register opens it on the service page; "Menu sestav" offers each page's
// reports, and "Stavy" the state change of the document chosen, one that has not passed all its states.
TEST_F(CombinedRegister, TheModuleOpensItWithTheReportsOfEachPage) {
    user.start([] { GENMODUL("KS"); });
    EXPECT_TRUE(user.title().startsWith("SZ - ")) << user.title().toStdString();
    for (const char* page : {"Skladové přesuny", "Interní doklady", "Sklad a služby", "Servisní zásahy"}) {
        user.page(page);
        EXPECT_TRUE(user.isVisible("menu")) << page;
    }
    user.pickRow("doklady", 1).click("Stavy").choose("Změna stavu");
    EXPECT_TRUE(user.title().startsWith("Změna stavu")) << user.title().toStdString();
    user.closeWindow();
    user.switchTo("SZ - ").click("Menu sestav").choose("Přehled pohybů zásob");
    EXPECT_EQ(user.title(), "Přehled pohybů zásob");
}

} // namespace
} // namespace tavelorn
