#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

/// A SELECT statement (docs/formulas.md). Its columns and conditions are formulas, and its sources are
/// aliases of work areas, paths of tables, or cursors lent by from(). It ignores their filters and never
/// moves them, and it never sees deleted rows.
///
///     Cursor sums = Query("SELECT kod, SUM(mnoz) AS mnoz FROM items WHERE cislouc = doklad GROUP BY kod")
///                       .from("items", items)
///                       .with("doklad", doklad)
///                       .run();
class Query {
public:
    /// Throws FormulaError.
    explicit Query(const QString& statement);

    /// Binds a value to a name, which then hides a field of that name unless the field has its alias.
    Query& with(const QString& name, Value value);
    /// Adds a condition. The values bound in it hide no field from the rest of the statement.
    Query& where(const Formula& condition);
    /// Lets the statement read a cursor's table under `alias`.
    Query& from(const QString& alias, const Cursor& source);

    /// The result, which ends with its last cursor. It is complete, and can be written to and given indexes.
    Cursor run() const;
    /// The result for a grid. When the rows come in the stored order of the first source or in that of one of
    /// its tags, they are worked out only as they are read; otherwise this is run(). Such a result
    /// - can only be read, and shows later writes to its sources. A row that has left it counts as deleted;
    /// - keeps the values that variables and other work areas had when it was made;
    /// - calls the routines in its columns as rows are read, and once on a blank row to learn their type;
    /// - has rows that tie in the order of the tag;
    /// - has record numbers that stay with their rows and suit goTo(), but are not 1, 2, 3;
    /// - answers rowCount() with the exact number of its rows, for which it must go through them all.
    Cursor view() const;

private:
    struct Parts;

    /// Copies of a query share their parts until one of them is changed.
    Parts& ownParts();

    std::shared_ptr<Parts> parts_;
};

} // namespace tavelorn
