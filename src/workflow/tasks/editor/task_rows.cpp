/*
 * Stores a task as one row per responsible user, with the text split between the row and a table
 * of continuation pieces, and reads both back. saveTask() makes all the writes inside one
 * transaction and leaves the pieces to writeTextPieces(); taskText() and groupOf() are the reading
 * side. The small conversions for the reminder lead and the group id serve the editor. Reading and
 * writing rest on the same piece width and on the pieces' order in their table.
 */
#include "workflow/tasks/editor/task_rows.h"

#include "core/context/unit.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/syukol.h"
#include "handles/syukpo.h"
#include "platform/values/clock.h"

#include <ranges>

namespace tavelorn {
namespace {

// Both the row's own part of the text and each piece are cut at this width. Rows already stored
// depend on it.
constexpr int pieceWidth = 200;

QString trailingBlanksDropped(QString text) {
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

/// The row as inserted for one responsible user: their deadline and group, and nothing of the first row's
/// done mark or lock.
Record rowFor(const Record& task, const Responsible& user, bool hasGroups) {
    // Only the user, the deadline and the group are replaced here; saveTask() itself clears the
    // done mark and the lock on the further rows.
    Record row = task;
    row.set(syukol::zodpoved, user.zodpoved).set(syukol::termin, user.termin);
    if (hasGroups)
        row.set(syukol::idskup, user.idskup);
    return row;
}

} // namespace

QString taskText(const Unit& unit, const Record& task) {
    // Each part is padded to its full width before joining, because a blank that falls at the end
    // of a part would otherwise be lost and two words would run together. Only the blanks at the
    // very end are dropped.
    QString text = task.padded(syukol::popis);
    for (const Record& piece : unit.open(syukpo::table, "nrrec").startingWith(task[syukol::nrrec]))
        text += piece.padded(syukpo::popis);
    return trailingBlanksDropped(text);
}

void writeTextPieces(const Unit& unit, int nrrec, const QString& text, const std::vector<int>& alsoFor) {
    Cursor pieces = unit.open(syukpo::table, "nrrec");
    pieces.seek(nrrec);
    // A text of 450 characters leaves 250 after the first 200, so it makes pieces of 200 and 50.
    // With 200 or fewer the loop does not run, and any old pieces are removed below.
    for (QString rest = text.mid(pieceWidth); !rest.isEmpty(); rest = rest.mid(pieceWidth)) {
        const QString piece = rest.left(pieceWidth);
        // Existing pieces are overwritten in place, which keeps their order; the row number is
        // checked because the next piece may belong to another task.
        if (!pieces.atEnd() && pieces[syukpo::nrrec] == nrrec) {
            pieces.update({{syukpo::popis, piece}});
            pieces.next();
            continue;
        }
        for (const int owner : alsoFor)
            unit.open(syukpo::table).insert({{syukpo::nrrec, owner}, {syukpo::popis, piece}});
        Cursor appended = unit.open(syukpo::table);
        appended.insert({{syukpo::nrrec, nrrec}, {syukpo::popis, piece}});
        // The next piece, if any, is appended after this one.
        pieces.goToEnd();
    }
    // After an append the cursor stands at the end, so this removes something only when the new
    // text needs fewer pieces than the old one.
    while (!pieces.atEnd() && pieces[syukpo::nrrec] == nrrec) {
        pieces.remove();
        pieces.next();
    }
}

int leadMinutes(const QString& hoursAndMinutes) {
    // Missing digits are filled with zeros on the right, so "12" becomes "1200" and gives 60 * 12
    // + 0 = 720 minutes.
    const QString digits = QString(hoursAndMinutes).remove(u':').leftJustified(4, u'0');
    return 60 * digits.left(2).toInt() + digits.mid(2, 2).toInt();
}

QString leadText(int minutes) {
    const auto two = [](int number) { return QString::number(number).rightJustified(2, u'0'); };
    // 90 minutes give 90 / 60 = 1 and 90 % 60 = 30, shown as "01:30".
    return two(minutes / 60) + ":" + two(minutes % 60);
}

QString newGroupId(const Unit& unit) {
    Cursor groups = unit.open(syukol::table, "idskup");
    const QString moment = JEDINE().left(8);
    for (int serial = 0;; ++serial) {
        // The serial is written in base 36 on two places: 0 gives "00", 35 gives "0Z" and 36 gives
        // "10". It moves on only while the id is already in use.
        const QString id = moment + QString::number(serial, 36).toUpper().rightJustified(2, u'0');
        if (!groups.seek(id))
            return id;
    }
}

std::vector<Responsible> groupOf(const Unit& unit, const Record& task) {
    const bool hasGroups = task.has(syukol::idskup);
    const auto of = [hasGroups](const Record& row) {
        return Responsible{row[syukol::zodpoved], row[syukol::termin],
                           hasGroups ? row[syukol::idskup] : QString(), row[syukol::nrrec]};
    };
    std::vector<Responsible> group{of(task)};
    if (hasGroups && !task[syukol::idskup].isEmpty()) {
        Cursor rows = unit.open(syukol::table);
        rows.setFilter(Formula("IDSKUP == skupina").with("skupina", task.padded(syukol::idskup)));
        for (const Record& row : rows.all()) {
            // The task is already at the front, so its own row is passed over here.
            if (row[syukol::nrrec] != task[syukol::nrrec])
                group.push_back(of(row));
        }
    }
    // The list holds at least the task itself, so there is always a lowest number to mark.
    std::ranges::min_element(group, {}, &Responsible::nrrec)->hlzodp = true;
    return group;
}

int saveTask(const Unit& unit, TaskSave& save) {
    Cursor tasks = unit.open(syukol::table, "nrrec");
    const bool hasGroups = tasks.has(syukol::idskup);
    // The list of responsible users must not be empty, as its first entry supplies this row's user
    // and deadline.
    Record task = rowFor(save.task, save.responsible.front(), hasGroups);
    const QString& text = save.text;
    task.set(syukol::popis, text.left(pieceWidth));
    const DateTime entered = task[syukol::zadano];
    const QString enteredBy = task[syukol::zadaval];

    GuardedTransaction transaction(unit.firm());
    std::vector<int> further;
    if (save.isNew) {
        // The first row is inserted already marked as being edited by this login; the editor
        // releases it on closing.
        task.set(syukol::ajmeno, session().gaktzamek);
        stampCreated(task);
        if (save.keepsEntered)
            task.set(syukol::zadaval, enteredBy);
        task.set(syukol::nrrec, MainIns(tasks, task)[syukol::nrrec]);
        save.responsible.front().nrrec = task[syukol::nrrec];
        for (Responsible& user : save.responsible | std::views::drop(1)) {
            if (user.zodpoved.isEmpty())
                continue;
            Record row = rowFor(task, user, hasGroups);
            // The further rows are copied from the first after its insert, so its done mark and
            // edit mark have to be cleared. A new task saved as done is therefore done only for
            // the first user.
            row.set(syukol::vyridil, QString())
                .set(syukol::vyrizeno, DateTime())
                .set(syukol::ajmeno, QString());
            stampCreated(row);
            if (save.keepsEntered)
                row.set(syukol::zadaval, enteredBy).set(syukol::zadano, entered);
            // The number is taken from the inserted row and collected, so that the text pieces can
            // be written for this row too.
            user.nrrec = MainIns(tasks, row)[syukol::nrrec];
            further.push_back(user.nrrec);
        }
    } else {
        // Asked under the write lock, so that no one can remove it between this and the write.
        if (!tasks.seek(task[syukol::nrrec]) || tasks.isDeleted())
            throw Refusal("XXCISL", 101);
        stampChanged(task);
        MainEdit(tasks, task);
    }
    // The pieces need the row numbers from the inserts and must be written before the commit, so
    // that rows and text are stored together.
    writeTextPieces(unit, task[syukol::nrrec], text, further);
    transaction.commit();
    return task[syukol::nrrec];
}

} // namespace tavelorn
