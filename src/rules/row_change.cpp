/*
 * Presents a write as a change between live rows. A cancelled row counts as absent, so to sides,
 * growth and alters cancelling looks like a removal and reviving like a new row.
 */
#include "rules/row_change.h"

#include "rules/cancelling.h"

namespace tavelorn {
namespace {

const Record* ifLive(const Record* row) {
    return row && !isCancelled(*row) ? row : nullptr;
}

} // namespace

RowChange::RowChange(const RowWrite& write) : old(ifLive(write.old)), row(ifLive(write.row)) {}

std::vector<RowChange::Side> RowChange::sides() const {
    std::vector<Side> sides;
    if (old)
        sides.push_back({*old, -1});
    if (row)
        sides.push_back({*row, 1});
    return sides;
}

// From 5 to 8 the growth is 3, a new row of 8 gives 8, and a cancelled row of 5 gives -5.
Decimal RowChange::growth(Field<Decimal> field) const {
    return (row ? (*row)[field] : Decimal()) - (old ? (*old)[field] : Decimal());
}

bool RowChange::alters(std::initializer_list<FieldHandle> fields) const {
    return old && row && std::ranges::any_of(fields, [this](FieldHandle field) {
               // A field that the row's structure lacks has a negative index and counts as
               // unaltered.
               const int index = row->structure().indexOf(field.id());
               return index >= 0 && old->at(index) != row->at(index);
           });
}

} // namespace tavelorn
