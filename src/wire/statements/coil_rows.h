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

} // namespace coilrows
} // namespace tavelorn
