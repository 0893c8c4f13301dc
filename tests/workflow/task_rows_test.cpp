// How a task's rows and text are stored, through the save that the task editor uses.

#include "handles/syukol.h"
#include "handles/syukpo.h"
#include "platform/values/clock.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "workflow/tasks/editor/task_rows.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

// Fixture of a bare firm and one unit, with no shell or user interface. The helpers build a save
// and read the result back from the tables, so each test compares what saveTask wrote, not what it
// was given.
class TaskRows : public Test {
protected:
    // Only builds the save; nothing is stored until a test passes it to saveTask, which also
    // writes each new row's number back into save.responsible.
    TaskSave newTask(const QString& text, const QStringList& users = {"_SPRAVCE"}) const {
        TaskSave save{.task = unit.open(syukol::table).newRecord(), .text = text, .isNew = true};
        // All users of one task share one group number. In a table without the field the group
        // stays empty, so the same helper serves the older firm below.
        const QString group = unit.open(syukol::table).has(syukol::idskup) ? newGroupId(unit) : QString();
        for (const QString& user : users)
            save.responsible.push_back(
                {.zodpoved = user, .termin = DateTime(Date(2026, 3, 20)), .idskup = group});
        return save;
    }

    /// The lengths of the row's pieces, in the order they are read.
    std::vector<int> pieces(int nrrec) const {
        std::vector<int> lengths;
        for (const Record& piece : unit.open(syukpo::table, "nrrec").startingWith(nrrec))
            lengths.push_back(int(piece[syukpo::popis].size()));
        return lengths;
    }

    Record row(int nrrec) const {
        Cursor rows = unit.open(syukol::table, "nrrec");
        rows.seek(nrrec);
        return rows.record();
    }

    // The unit is built from the firm's database, so firm has to be declared first.
    TestFirm firm{{registerRules}};
    Unit unit{firm.database(), Sets{.documents = "01", .stock = "01", .items = "01", .accounting = "01"}};
};

TEST_F(TaskRows, TheTextBeyondTwoHundredCharactersIsKeptInPieces) {
    // The row itself holds the first 200 characters and each piece up to 200 more: 450 is 200 in
    // the row, then pieces of 200 and 50, while 201 leaves a piece of 1.
    struct Case {
        int length;
        std::vector<int> pieces;
    };
    for (const Case& c : {Case{200, {}}, Case{201, {1}}, Case{450, {200, 50}}}) {
        SCOPED_TRACE(c.length);
        // The closing z differs from the rest, so a lost or misplaced tail shows in the
        // comparison.
        TaskSave save = newTask(QString(c.length - 1, u'a') + u'z');
        const int task = saveTask(unit, save);
        EXPECT_THAT(pieces(task), ElementsAreArray(c.pieces));
        EXPECT_EQ(taskText(unit, row(task)), QString(c.length - 1, u'a') + u'z');
    }
}

TEST_F(TaskRows, ShorteningTheTextDeletesItsPiecesAndLengtheningAppendsNewOnes) {
    TaskSave save = newTask(QString(450, u'a'));
    const int task = saveTask(unit, save);
    TaskSave another = newTask(QString(300, u'o'));
    const int other = saveTask(unit, another);

    // 150 characters fit in the row, so both pieces of the 450 go. The other task's 300 characters
    // keep their one piece of 100.
    TaskSave edit{.task = row(task), .text = QString(150, u'b'), .responsible = {{.zodpoved = "_SPRAVCE"}}};
    saveTask(unit, edit);
    EXPECT_THAT(pieces(task), IsEmpty());
    EXPECT_THAT(pieces(other), ElementsAre(100)) << "another task's pieces stay";

    // The change from c to d falls 50 characters into the first piece, so the text reads right
    // only if the pieces are joined in order.
    edit.text = QString(250, u'c') + QString(200, u'd');
    saveTask(unit, edit);
    EXPECT_THAT(pieces(task), ElementsAre(200, 50));
    EXPECT_EQ(taskText(unit, row(task)), QString(250, u'c') + QString(200, u'd'));
}

TEST_F(TaskRows, ANewTaskForSeveralUsersIsARowForEachWithItsOwnText) {
    // The empty name at index 1 is skipped on saving but keeps its place in the list, so NOVAK and
    // DVORAK are at 2 and 3. Each row gets its own piece of 10 from the 210 characters.
    TaskSave save = newTask(QString(210, u'x'), {"_SPRAVCE", "", "NOVAK", "DVORAK"});
    save.task.set(syukol::vyridil, "_SPRAVCE").set(syukol::vyrizeno, Clock::now());
    const int first = saveTask(unit, save);

    EXPECT_EQ(unit.open(syukol::table).all().count(), 3) << "the row that names nobody makes none";
    const Record main = row(first);
    EXPECT_EQ(main[syukol::ajmeno], session().gaktzamek) << "the first row comes with the editor's mark";
    EXPECT_FALSE(main[syukol::vyrizeno].isEmpty());
    for (const int further : {save.responsible[2].nrrec, save.responsible[3].nrrec}) {
        const Record copy = row(further);
        EXPECT_EQ(copy[syukol::idskup], main[syukol::idskup]);
        EXPECT_TRUE(copy[syukol::vyrizeno].isEmpty() && copy[syukol::vyridil].isEmpty());
        EXPECT_TRUE(copy[syukol::ajmeno].isEmpty());
        EXPECT_THAT(pieces(further), ElementsAre(10));
    }

    // The group is read from DVORAK's row, the last one saved, so the opened row leads although
    // its number is the highest, and the main row follows it.
    const std::vector<Responsible> group = groupOf(unit, row(save.responsible[3].nrrec));
    ASSERT_THAT(group, SizeIs(3));
    EXPECT_EQ(group.front().zodpoved, "DVORAK") << "the task opened comes first";
    EXPECT_TRUE(group[1].hlzodp) << "the lowest number is the main row";
}

/// An older firm's task table has no groups: a task for several users is then rows that nothing links.
TEST_F(TaskRows, WithoutGroupsInTheTableEachUsersRowIsATaskOfItsOwn) {
    // The definition is copied before the table is dropped, then created again under the same name
    // without the field and its tag. This has to come before newTask, which looks at the table for
    // the field.
    TableDefinition older = unit.open(syukol::table).shape()->definition();
    std::erase_if(older.fields, [](const FieldDefinition& field) { return field.name == u"IDSKUP"; });
    std::erase_if(older.tags, [](const TagDefinition& tag) { return tag.name == u"IDSKUP"; });
    firm.database().drop(older.name);
    firm.database().create(older);

    TaskSave save = newTask("Inventura", {"_SPRAVCE", "NOVAK", "DVORAK"});
    const int first = saveTask(unit, save);
    EXPECT_EQ(unit.open(syukol::table).all().count(), 3);
    EXPECT_THAT(groupOf(unit, row(first)), SizeIs(1));
    EXPECT_EQ(taskText(unit, row(save.responsible[2].nrrec)), "Inventura");
}

TEST_F(TaskRows, TheReminderLeadIsTypedAsHoursAndMinutes) {
    // The value is hours times 60 plus minutes, with no limit on the minutes: 99:99 is 5940 + 99 =
    // 6039. Going back to text normalises it, so 00:90 returns as 01:30.
    EXPECT_EQ(leadMinutes("00:90"), 90) << "minutes above 59 are taken as typed";
    EXPECT_EQ(leadText(90), "01:30");
    EXPECT_EQ(leadMinutes("99:99"), 6039);
    EXPECT_EQ(leadText(0), "00:00");
}

} // namespace
} // namespace tavelorn
