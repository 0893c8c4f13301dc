/*
 * Gives formulas their functions and commands for work areas. registerTables() enters them in the
 * registry; a function gets its area as a value and turns it into a cursor or an area when called,
 * so it sees whatever is open there at that moment. Simple questions go through ofArea(), which
 * answers with a blank when there is no cursor, while those about tags, fields and searches take
 * theirs from getCursor(). SEEK, INDEXSEEK and LOOKUP share seekBy() for searching by a tag.
 */
#include "platform/tables/module.h"

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/engine/area_argument.h"
#include "platform/tables/engine/cursor_state.h"
#include "platform/tables/engine/row_commands.h"

namespace tavelorn {
namespace {

using Area = AreaList::Area;

/// A function of one work area, which gives a blank while no table is selected.
template <class Result>
std::function<Result(const Value&)> ofArea(Result (*answer)(const Cursor&)) {
    // The blank is Result(): false, 0 or an empty text. EOF() with no table selected is therefore
    // false, so a loop that waits for it must not count on it there.
    return [answer](const Value& area) {
        const std::optional<Cursor> cursor = findCursor(area);
        return cursor ? answer(*cursor) : Result();
    };
}

// Past the last row the answer is one more than the row count: 13 for a table of 12 rows.
int RECNO(const Cursor& cursor) {
    return cursor.atEnd() ? cursor.rowCount() + 1 : cursor.recordNumber();
}

// Folder and name are joined with nothing between them, and only a name without a dot gets the
// ending. A table with no database gives its name without a folder.
QString DBF(const Cursor& cursor) {
    const Database* database = cursor.table()->database();
    const QString name = cursor.tableName();
    return (database ? database->folder() : QString()) + name + (name.contains(u'.') ? "" : ".DBF");
}

QString ALIAS(const Value& area) {
    const Area* found = findArea(area);
    return found ? found->alias : QString();
}

// Gives the area's number, or 0 when no area is found.
int SELECT(const Value& area) {
    const Area* found = findArea(area);
    return found ? found->number : 0;
}

/// Tags are counted from 1 in the order of the catalogue. Null when there is no such tag.
const TagDefinition* tagAt(const TableShape& shape, int number) {
    const std::vector<TagDefinition>& tags = shape.definition().tags;
    // The pointer leads into the shape's definition, so it is good only as long as that lives. Tag
    // 1 is element 0; 0, negative numbers and those past the end give null.
    return number >= 1 && number <= std::ssize(tags) ? &tags[number - 1] : nullptr;
}

// Without a number it names the tag that the cursor is ordered by now; with one, it looks in the
// catalogue whatever the order is.
QString TAG(std::optional<int> number, const Value& area) {
    const Cursor cursor = getCursor(area);
    if (!number)
        return cursor.order().tag;
    const TagDefinition* tag = tagAt(*cursor.shape(), *number);
    return tag ? tag->name : QString();
}

QString KEY(std::optional<int> number, const Value& area) {
    const Cursor cursor = getCursor(area);
    // A cursor without an order has no key, which gives an empty text.
    if (!number)
        return cursor.key() ? cursor.key()->formula().text() : QString();
    const TagDefinition* tag = tagAt(*cursor.shape(), *number);
    return tag ? tag->key : QString();
}

QString FIELD(int number, const Value& area) {
    const SharedStructure structure = getCursor(area).shape()->structure();
    // Fields are counted from 1, so the bounds are tested before 1 is taken off.
    return number >= 1 && number <= structure->size() ? (*structure)[number - 1].name : QString();
}

int FSIZE(const QString& field, const Value& area) {
    const SharedStructure structure = getCursor(area).shape()->structure();
    // Blanks around the name are dropped before the search, and an unknown field has width 0.
    const int index = structure->indexOf(field.trimmed());
    return index < 0 ? 0 : (*structure)[index].width;
}

bool tableOrFileExists(const QString& path) {
    // True for a file on disk as well as for a table; a blank path is turned away before either is
    // asked.
    return !isBlank(path) && (fileExists(path) || tableExists(path));
}

/// Seeks by another tag without changing the cursor's order, and moves it only when asked to.
bool seekBy(Cursor& cursor, const Value& key, const QString& tag, bool moves) {
    // With no other tag the cursor can seek by its own order, and sets its own position, so no
    // clone is needed.
    if (moves && tag.isEmpty())
        return cursor.seekValue(key);
    // The search runs on a clone, so ordering by `tag` and moving to the hit leave the caller's
    // cursor alone.
    Cursor seeker = cursor.clone();
    if (!tag.isEmpty())
        seeker.orderBy(tag);
    const bool found = seeker.seekValue(key);
    if (moves)
        cursor.state()->goTo(seeker.recordNumber(), CursorState::Found::Yes);
    return found;
}

bool SEEK(const Value& key, const Value& area, const QString& tag) {
    Cursor cursor = getCursor(area);
    return seekBy(cursor, key, tag, true);
}

bool INDEXSEEK(const Value& key, bool moves, const Value& area, const QString& tag) {
    Cursor cursor = getCursor(area);
    // Looks first without moving and searches again to move only after a hit, so a failed search
    // leaves the cursor where it was. SEEK() has no such first look.
    return seekBy(cursor, key, tag, false) && (!moves || seekBy(cursor, key, tag, true));
}

/// `searched` is "alias.field", or a field of the selected table.
Value LOOKUP(const QString& wanted, const Value& value, const QString& searched, const QString& tag) {
    // For "sklad.kod" the point is at 5, which gives area "sklad" and field "kod". Without a point
    // the position is -1, so mid(0) takes the whole text as the field.
    const qsizetype point = searched.indexOf(u'.');
    Cursor cursor = getCursor(point < 0 ? QString() : searched.left(point));
    const QString field = searched.mid(point + 1);
    // Without a tag the rows are compared one by one; with one, the tag's key is searched and the
    // field's name plays no part. Either way the area's cursor moves.
    if (tag.isEmpty())
        cursor.locate([&](const Record& row) { return row.value(field) == value; });
    else
        seekBy(cursor, value, tag, true);
    // `wanted` is a formula worked out on the row where the search ended, so it must come after
    // the search.
    return cursor.evaluate(passedFormula(wanted));
}

} // namespace

void registerTables(Registry& names) {
    setSharedRows(&areaList());

    // What reads a work area is of values; the area that it names is checked as it is reached. DBF and FILE
    // tell of folders and files rather than rows.
    names.valueRoutine("EOF", ofArea<bool>([](const Cursor& cursor) { return cursor.atEnd(); }));
    names.valueRoutine("BOF", ofArea<bool>([](const Cursor& cursor) { return cursor.atBeginning(); }));
    names.valueRoutine("FOUND", ofArea<bool>([](const Cursor& cursor) { return cursor.found(); }));
    names.valueRoutine("DELETED", ofArea<bool>([](const Cursor& cursor) { return cursor.isDeleted(); }));
    names.valueRoutine("RECNO", ofArea(&RECNO));
    names.valueRoutine("RECCOUNT", ofArea<int>([](const Cursor& cursor) { return cursor.rowCount(); }));
    names.valueRoutine("FCOUNT",
                       ofArea<int>([](const Cursor& cursor) { return cursor.shape()->structure()->size(); }));
    names.valueRoutine("FILTER",
                       ofArea<QString>([](const Cursor& cursor) { return cursor.filter().text(); }));
    names.valueRoutine("ORDER", ofArea<QString>([](const Cursor& cursor) { return cursor.order().tag; }));
    names.routine("DBF", ofArea(&DBF));
    names.valueRoutine("USED", [](const Value& area) { return area != Value("") && findArea(area); });
    names.valueRoutine("ALIAS", &ALIAS);
    names.valueRoutine("SELECT", &SELECT);
    names.valueRoutine("TAG", &TAG);
    names.valueRoutine("KEY", &KEY);
    names.valueRoutine("FIELD", &FIELD);
    names.valueRoutine("FSIZE", &FSIZE);
    names.routine("FILE", &tableOrFileExists);
    names.valueRoutine("SEEK", &SEEK);
    names.valueRoutine("INDEXSEEK", &INDEXSEEK);
    names.valueRoutine("LOOKUP", &LOOKUP);

    // Commands are entered apart from functions, so SELECT and SEEK exist as both. GO and GOTO
    // share one handler.
    names.command("SELECT", &rowCommands::select);
    names.command("GO", &rowCommands::go);
    names.command("GOTO", &rowCommands::go);
    names.command("SKIP", &rowCommands::skip);
    names.command("SEEK", &rowCommands::seek);
    names.command("LOCATE", &rowCommands::locate);
    names.command("REPLACE", &rowCommands::replace);
    names.command("SET ORDER TO", &rowCommands::setOrder);
}

} // namespace tavelorn
