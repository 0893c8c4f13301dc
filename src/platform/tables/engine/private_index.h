#pragma once

#include "platform/tables/engine/row_formula.h"
#include "platform/tables/table.h"

#include <chrono>
#include <set>
#include <unordered_map>

namespace tavelorn {

/// An order that is no tag of the table: the keys of the rows that meet a condition, held in memory. It takes
/// in this process's writes one by one, and is built anew when anything else has changed the table.
///
/// `reader` is the cursor that asks; see RowFormula.
class PrivateIndex {
public:
    PrivateIndex(CursorState& owner, const Formula& key, const Formula& condition);
    PrivateIndex(const PrivateIndex&) = delete;
    PrivateIndex& operator=(const PrivateIndex&) = delete;
    ~PrivateIndex();

    const KeyFormula& key(CursorState& reader);
    Key keyOf(const StoredRow& row, CursorState& reader);
    /// As Table::read() does for a tag.
    std::vector<StoredRow> read(const RowRequest& request, CursorState& reader);

    /// Tells every index of a table that one row was just written, when the table had `versionBefore`.
    static void noteWrite(Database& database, const QString& table, RecordNumber number,
                          std::uint64_t versionBefore);

private:
    using Entry = std::pair<Key, RecordNumber>;
    using Entries = std::set<Entry>;
    using Moment = std::chrono::steady_clock::time_point;

    void bringUpToDate(bool stepping, CursorState& reader);
    void build(CursorState& reader);
    std::optional<std::vector<NameId>> neededFields(CursorState& reader) const;
    std::pair<Entries::iterator, Entries::iterator> stretch(const RowRequest& request) const;

    std::shared_ptr<Table> table_;
    QString tableName_;
    RowFormula formula_;
    RowFormula condition_;
    SharedStructure keyedStructure_;
    std::optional<KeyFormula> key_;

    Entries entries_;
    std::unordered_map<RecordNumber, Entries::iterator> byNumber_;
    SharedStructure builtStructure_;
    /// The version of the table that the entries stand for, once the rows in `written_` are taken in.
    std::uint64_t version_ = 0;
    std::set<RecordNumber> written_;
    Moment restsUntil_;
};

} // namespace tavelorn
