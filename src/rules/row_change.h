#pragma once

#include "platform/tables/rules.h"

namespace tavelorn {

/// A write as the books see it: a cancelled or deleted row counts as no row. So an insert has no `old`, and
/// a cancel has no `row`.
class RowChange {
public:
    explicit RowChange(const RowWrite& write);
    RowChange(const Record* old, const Record* row) : old(old), row(row) {}

    const Record* const old;
    const Record* const row;

    /// A row and the sign with which it moves a sum.
    struct Side {
        const Record& row;
        int sign;
    };
    /// The old row, to be taken away, and then the new one, to be added.
    std::vector<Side> sides() const;

    /// The new row, or the old one when there is no new one.
    const Record& latest() const { return row ? *row : *old; }
    /// By how much a field grows; a missing row has 0.
    Decimal growth(Field<Decimal> field) const;

    /// Whether the row was there, still is, and differs in any of these fields that it has.
    bool alters(std::initializer_list<FieldHandle> fields) const;
};

} // namespace tavelorn
