#pragma once

#include "rules/books.h"
#include "rules/row_change.h"

#include <span>

namespace tavelorn {

/// The steps of a write to one table, in their order. Which of them run depends on who writes:
///
///                       number  check  sum  post  details  follow
///     ordinary write      x       x     x    x       x       x
///     service mode        x             x            x
///     another rule        x             x    x
///     stock re-posting    x             x    x
///     replica
struct TableRules {
    using Before = void (*)(Books&, const RowWrite&);
    using After = void (*)(Books&, const RowChange&);
    using AfterSet = void (*)(Books&, std::span<const RowChange>);

    Before number = nullptr; ///< gives a new row its key
    Before check = nullptr;  ///< refuses the row, or guards fields that the writer may not set
    After sum = nullptr;     ///< moves the sums that other rows keep of it
    /// Moves them for all the rows of a set write at once, exactly as `sum` for each row would.
    AfterSet sumSet = nullptr;
    After post = nullptr;    ///< moves its ledger lines
    After details = nullptr; ///< stores its serial numbers and components
    After follow = nullptr;  ///< writes the rows that follow from it
};

void bindRules(TableStem table, const TableRules& steps);

} // namespace tavelorn
