/*
 * Lets formulas open, copy and close tables by alias, and makes up unused names for temporary
 * tables and files. Each opener leaves its cursor in the shared work areas, where later calls find
 * it by alias. OpenF and CloseF work as a pair through the caller's `savedOrder`: text means that
 * the alias was open before and gets that order back, false means that it is to be closed. RmDoc
 * closes an alias and also drops its table if that is a temporary or free one.
 */
#include "core/open_tables.h"

#include "core/context/session.h"
#include "core/writes/working_copy.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/tables/table.h"

namespace tavelorn {
namespace {

const QString descendingMark = " DESCENDING";

/// Without a tag there is no order to turn round: the rows stand as stored.
Order orderOf(const QString& tag, bool descending) {
    return {tag, descending && !tag.isEmpty() ? Direction::Descending : Direction::Ascending};
}

// A descending order on "cislouc" becomes "cislouc DESCENDING", which fromText() splits at the
// first blank. No tag gives empty text, which CloseF still tells apart from false.
QString asText(const Order& order) {
    const bool descending = !order.tag.isEmpty() && order.direction == Direction::Descending;
    return descending ? order.tag + descendingMark : order.tag;
}

Order fromText(const QString& text) {
    return orderOf(text.section(u' ', 0, 0), text.endsWith(descendingMark));
}

/// An alias that is open already is only re-ordered, and `savedOrder` is how CloseF puts that back. It is
/// false when the table was opened here.
Value openByAlias(const QString& name, Value& savedOrder, const QString& tag, bool descending,
                  const QString& givenAlias, bool hasOwnFolder, bool staysInPlace) {
    // Without a given alias the first six characters of the name serve, so "tiskuchb" opens as
    // "tiskuc".
    const QString alias = givenAlias.isEmpty() ? name.left(6) : givenAlias;
    const Order order = orderOf(tag, descending);

    Cursor* cursor = workAreas::find(alias);
    // Read before the cursor is re-ordered below, or the caller's own order would be lost.
    savedOrder = cursor ? Value(asText(cursor->order())) : Value(false);
    if (cursor) {
        cursor->orderBy(order);
        if (!staysInPlace)
            cursor->top();
    } else {
        Cursor opened = openTable(hasOwnFolder ? name : session().gpathf + name, order.tag, order.direction);
        opened.top(); // a missing table must not leave its alias behind
        workAreas::add(alias, std::move(opened));
    }
    workAreas::select(alias);
    return savedOrder;
}

void CloseF(const QString& alias, Value& savedOrder) {
    Cursor* cursor = workAreas::find(alias);
    if (!cursor)
        return;
    if (savedOrder.is(ValueType::Text))
        cursor->orderBy(fromText(savedOrder.text()));
    else
        workAreas::close(alias);
    savedOrder = false;
}

// Answers the alias, a made-up one if none was given, or empty text for an empty path, when
// nothing is opened.
QString OpenT(const QString& path, const QString& tag, bool descending, bool keepSelection,
              const QString& givenAlias) {
    if (path.isEmpty())
        return {};
    const QString alias = givenAlias.isEmpty() ? uniqueName() : givenAlias;
    Cursor opened = openTable(path, tag, orderOf(tag, descending).direction);
    opened.top();
    workAreas::add(alias, std::move(opened));
    if (!keepSelection)
        workAreas::select(alias);
    return alias;
}

/// Copies the run of rows that begins at `key` in `tag` and lasts while `keyFormula` begins with it.
void copyByAlias(const QString& sourceAlias, const QString& copyAlias, const QString& tag, const Value& key,
                 const QString& keyFormula, const QString& copyTag, bool descending, bool /*exclusive*/) {
    const Cursor& source = workAreas::get(sourceAlias);
    Cursor copy = MkDoc(source, orderOf(copyTag, descending));
    // With no tag given, no rows are copied.
    if (!tag.isEmpty()) {
        // A text key matches by its beginning, so "12" takes both "12" and "120"; a key of another
        // type must be equal.
        const auto matches = [&](const Value& own) {
            return key.is(ValueType::Text) ? own.text().startsWith(key.text()) : own == key;
        };
        const Formula ownKey = keyFormula;
        // A second cursor walks the rows, so the source keeps its position and order. It takes
        // over the source's alias meanwhile, so that a key formula naming that alias reads the
        // walked row.
        Cursor rows = source.openAgain(tag);
        const Alias walked{sourceAlias, rows};
        rows.seekKey({key.is(ValueType::Text) ? KeyPiece(Prefix{key.text()}) : KeyPiece(key)});
        for (; !rows.atEnd() && matches(rows.evaluate(ownKey)); rows.next())
            copy.insert(rows.record());
    }
    copy.top();
    workAreas::add(copyAlias, std::move(copy));
}

void RmDoc(const QString& alias) {
    const Cursor* cursor = workAreas::find(alias);
    if (!cursor)
        return;
    // A firm's own table is never somebody's temporary one.
    Database* home = cursor->table()->database();
    // Name, ownership and the table itself are taken before the alias is closed, because `cursor`
    // cannot be used after that.
    const QString name = cursor->tableName();
    const bool named = home && (home == &Database::temporary() || cursor->shape()->definition().free);
    const std::shared_ptr<Table> keepsHome = cursor->table();
    workAreas::close(alias);
    if (named && home->has(name))
        home->drop(name);
}

QString unusedName(const QString& folder, const QString& extension) {
    QString name;
    do
        name = folder + uniqueName(8);
    while (fileExists(name + extension) || tableExists(name + extension));
    return name;
}

} // namespace

// The temporary path is tested with ".DBF" but returned without it. A given extension is only
// tested too, and the result is then a bare name with no folder.
QString DocName(const QString& extension) {
    return extension.isEmpty() ? unusedName(asFolder(session().gpatht), ".DBF") : unusedName({}, extension);
}

QString DocName1(const QString& extension) {
    return unusedName(asFolder(session().gpatht), extension) + extension;
}

void registerTableOpeners(Registry& names) {
    names.routine("OpenF", &openByAlias);
    names.routine("CloseF", &CloseF);
    names.routine("OpenT", &OpenT);
    names.routine("MkDoc", &copyByAlias);
    names.routine("RmDoc", &RmDoc);
    names.routine("DocName", [](Value& name, const QString& extension) { return name = DocName(extension); });
    names.routine("DocName1",
                  [](std::optional<QString> extension) { return DocName1(extension.value_or(".DBF")); });
}

} // namespace tavelorn
