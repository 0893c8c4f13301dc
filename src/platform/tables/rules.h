#pragma once

#include "platform/storage/rows.h"

#include <functional>

namespace tavelorn {

class Database;

/// What a writer tells the rules. The platform only carries it; the business derives its WriteContext.
struct WriteFlags {
    virtual ~WriteFlags() = default;
};

/// One write of one row, as its rules see it.
struct RowWrite {
    /// The store being written; the table's siblings are reached through it.
    Database& database;
    /// "SKPZHB01"
    const QString table;
    /// The row as it was stored. Null for an insert and for the recall of a deleted row.
    const Record* const old;
    /// The row as it will be stored, which a `before` rule may change. Null for a delete.
    Record* const row;
    /// For an insert, the number that the row gets.
    const RecordNumber number;
    const WriteFlags& flags;

    /// "01"
    QString set() const { return table.mid(6); }

    /// The writer's flags, or default ones when it gave none.
    template <class Context>
    const Context& context() const {
        static const Context none;
        const auto* given = dynamic_cast<const Context*>(&flags);
        return given ? *given : none;
    }
};

/// One write of many rows of one table, each changed where it is stored: none is inserted, deleted or
/// recalled. Its rows share the writer's flags.
struct SetWrite {
    Database& database;
    const QString table;
    /// Each row's write, as it would be made alone.
    const std::vector<RowWrite>& rows;
};

/// Code that runs inside every write to a table, in the same transaction. It refuses by throwing, which
/// undoes the write with everything that rules wrote for it.
///
/// A write of a set of rows runs the set forms once for the whole set, before and after all its rows are
/// stored. A rule that has `before` or `after` without its set form has the set written row by row, so no
/// rule is ever passed by.
struct Rule {
    std::function<void(const RowWrite&)> before;
    std::function<void(const RowWrite&)> after;
    std::function<void(const SetWrite&)> beforeSet;
    std::function<void(const SetWrite&)> afterSet;

    bool takesSets() const { return (!before || beforeSet) && (!after || afterSet); }
};

/// The set form of a rule that only looks at its own row, and may change it: it runs for each row in turn.
std::function<void(const SetWrite&)> rowByRow(std::function<void(const RowWrite&)> rule);

/// The rules of this process. Free and temporary tables have none, and no hook either. A change to a row that
/// is and stays deleted reaches only the hook.
namespace rules {

/// For every set of a stem. Rules run in the order in which they were bound.
void bind(TableStem stem, Rule rule);
void bindToEveryTable(Rule rule);
/// The one hook that runs after a write and all its rules, for the change journal. It gets the row as
/// the rules left it.
void setAfterWrite(std::function<void(const RowWrite&)> hook);
void clear();

} // namespace rules
} // namespace tavelorn
