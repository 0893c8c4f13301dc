// The filter panel of the task list as the user reads and types into it: its captions, the document and
// partner boxes that write in capitals, and the document filter.

#include "core/context/session.h"
#include "handles/syukol.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "workflow/tasks/editor/task_rows.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class TaskListFilters : public testing::Test {
protected:
    TaskListFilters() {
        shell.logIn();
        Bookkeeper(session().firm()).addPartner("BETA");
    }
    /// An open task of _SPRAVCE for ALFA due on the day, tied to the document.
    static void addTask(const QString& document, int day) {
        const Unit unit(session().firm(),
                        Sets{.documents = "01", .stock = "01", .items = "01", .accounting = "01"});
        Record task = unit.open(syukol::table).newRecord();
        task.set(syukol::prno, "01").set(syukol::prkod, "ALFA");
        TaskSave save{.task = task, .text = "Úkol " + document, .isNew = true};
        save.responsible.push_back(
            {.zodpoved = "_SPRAVCE", .termin = DateTime(Date(2026, 3, day)), .idskup = newGroupId(unit)});
        Cursor rows = unit.open(syukol::table, "nrrec");
        rows.seek(saveTask(unit, save));
        rows.update({{syukol::ajmeno, QString()}, {syukol::doklad, DocumentNumber(document)}});
    }
    QStringList days() {
        QStringList shown;
        for (const QString& cell : user.column("polozky", "Termín"))
            shown << cell.left(5);
        return shown;
    }

    TestShell shell;
    User& user = shell.user;
};

// The captions of the panel and the search button's letter. (The boxes' letters d, t and n are those of the
// main menu's Data, Účetnictví and Nákup, so the boxes answer to others.)
TEST_F(TaskListFilters, ShowsItsCaptions) {
    user.choose("Systém", "Úkoly");
    for (const char* caption :
         {"Zobrazit dle:", "Zodpovídá", "Termín od", "do", "Nevyřízené", "Partnera", "ID dokladu"})
        user.sees(caption);
    std::map<QString, QChar> letters;
    for (const auto& [letter, caption] : user.accessKeysInView())
        letters[caption] = letter.toLower();
    EXPECT_EQ(letters["Vyhledat"], u'y');
}

// The tasks of FV0100000012 (due 17.03) and FV0100000120 (18.03) begin with "fv0100000" typed in small
// letters; FV0200000001's (19.03) does not. The box is shut, and adds nothing, while its tick is off.
TEST_F(TaskListFilters, TheDocumentBoxWritesInCapitalsAndTakesTheDocumentsThatBeginWithIt) {
    addTask("FV0100000012", 17);
    addTask("FV0100000120", 18);
    addTask("FV0200000001", 19);
    user.choose("Systém", "Úkoly").check("ivyr", false);
    EXPECT_EQ(days(), QStringList({"19.03", "18.03", "17.03"}));
    EXPECT_FALSE(user.isEnabled("dokl"));
    user.check("idokl").type("dokl", "fv0100000").press("ENTER");
    EXPECT_EQ(user.text("dokl"), "FV0100000");
    EXPECT_EQ(days(), QStringList({"18.03", "17.03"}));
    user.check("idokl", false);
    EXPECT_FALSE(user.isEnabled("dokl"));
    EXPECT_EQ(days().size(), 3);
    user.check("iprkod").type("prkod", "alf").press("ENTER");
    EXPECT_EQ(user.text("prkod"), "ALF");
    EXPECT_EQ(days().size(), 3);
}

} // namespace
} // namespace tavelorn
