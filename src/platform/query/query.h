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
    /// Lets the statement read a cursor's table under `alias`.
    Query& from(const QString& alias, const Cursor& source);

    /// The result, which ends with its last cursor. It is complete, and can be written to and given indexes.
    Cursor run() const;
    /// The result for a grid. When the rows come in the order of a tag of the first source, they are worked
    /// out only as they are read, and the result can only be read; otherwise this is run().
    Cursor view() const;

private:
    struct Parts;
    std::shared_ptr<Parts> parts_;
};

} // namespace tavelorn
