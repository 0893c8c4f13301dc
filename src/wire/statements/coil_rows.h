#pragma once

#include "platform/forms/forms.h"
#include "platform/tables/cursor.h"

#include <functional>

namespace tavelorn {

// The grid pages whose rows are coils, each drawn from a batch of the plant's location (annealing, outside
// blasting), keep in a row what the check of its weight reads: CDISP, what the listed batches of its code
// hold together; KDISP, what the chosen batch holds; REST, the rest of the code that the batch's layer
// carries; and the row's MNOZ and PROVEDENI.
namespace coilrows {

/// The batches of the row's code for its combo, noting in the row what they hold together. `offered` as for
/// `batchList`.
Items batches(Cursor& rows, const QString& location, const QString& code,
              const std::function<bool(const QString& batch)>& offered = {});
/// Notes the chosen batch's stock and rest in the row; says so when it holds nothing.
void takeBatch(Cursor& rows, ComboBox& combo);
/// Says, on leaving the weight, what the row leaves short: no batch chosen, more than the batch holds, or
/// more than all batches of the code hold. It only warns; the save refuses.
void checkWeight(const Record& row);

/// What a page's grid of coils lists and shows.
struct Lists {
    /// The location whose grades, windings and batches the lists offer.
    std::function<QString()> location;
    /// The batches of the current row's code, made by batches().
    std::function<Items()> batches;
    /// The grid has the columns of a coil's kind and winding, not only of rod.
    bool ofEveryKind = false;
};

/// The grid's columns, from the kind to what the chosen batch and all batches of the code hold; the weight is
/// checked on leaving it.
std::vector<GridColumn> columns(Cursor& rows, const Lists& lists);

} // namespace coilrows
} // namespace tavelorn
