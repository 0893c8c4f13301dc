#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"

#include <vector>

namespace tavelorn {

class Value;

/// The piece-rate wage of a save, for a plant whose TYPREZ is set: the quantity times the price that the
/// plant's function `urci_qvt_cenu` gives for the arguments, rounded to whole units. The user confirms it
/// before anything is written; a price that cannot be had is told and ends the save too. True to go on.
bool confirmsPieceRate(const std::vector<Value>& arguments, Decimal quantity);

} // namespace tavelorn
