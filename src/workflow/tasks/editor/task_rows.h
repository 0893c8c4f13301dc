#pragma once

#include "platform/tables/cursor.h"
#include "platform/values/date.h"

#include <vector>

namespace tavelorn {

class Unit;

// The rows of a task: one in SYUKOL per responsible user, and its text beyond the first 200 characters in
// pieces of 200 in SYUKPO, in the order they were written.

/// A row of the editor's list of responsible users.
struct Responsible {
    QString zodpoved;
    DateTime termin;
    QString idskup;
    int nrrec = 0;
    bool hlzodp = false; ///< the group's main row, that of its lowest NRREC
};

/// The whole text of a task row: its POPIS and its pieces, each at its full width, without trailing blanks.
QString taskText(const Unit& unit, const Record& task);
/// Writes the text after its first 200 characters over the row's pieces, appends what is missing (for a new
/// task also to each of `alsoFor`, rows that get the same text) and deletes those left over.
void writeTextPieces(const Unit& unit, int nrrec, const QString& text, const std::vector<int>& alsoFor = {});

/// "01:30" as minutes, each pair taken as typed, so "00:90" is 90.
int leadMinutes(const QString& hoursAndMinutes);
/// Minutes as "hh:mm"; "00:00" for none.
QString leadText(int minutes);

/// A ten-character id that no task group of the table has yet.
QString newGroupId(const Unit& unit);

/// The rows of the task's group, the task itself first, then the others in table order; the lowest NRREC is
/// the main row. A task without a group, or in a table without IDSKUP, is alone.
std::vector<Responsible> groupOf(const Unit& unit, const Record& task);

/// What one save of the editor writes.
struct TaskSave {
    Record task;  ///< all the fields of SYUKOL
    QString text; ///< the whole text, of which POPIS holds the beginning
    bool isNew = false;
    /// The first is the task's own row, whose user and deadline it takes; of the others only those that name
    /// a user count.
    std::vector<Responsible> responsible;
    bool keepsEntered = false; ///< ZADAVAL and ZADANO as typed, under EDITZADA
};

/// Writes the task in one guarded transaction: a new one as a row for each named user, all with the same
/// text, the first carrying this login's edit mark; an existing one only as its own row. Gives the NRREC of
/// the task's row, and fills those of the new further rows into `save.responsible`. An existing task that
/// another user has removed meanwhile is refused with XXCISL 101, and nothing is written.
int saveTask(const Unit& unit, TaskSave& save);

} // namespace tavelorn
