#pragma once

#include "core/context/unit.h"
#include "platform/tables/held_reads.h"

namespace tavelorn {

/// Reads ahead, together, what the entry of a stock line reads of its item as it is priced and checked:
/// the open FIFO layer at its location (URCISKLC), the location's stock state (URCISTAV), the line's stored
/// request, and the layers that its request or invoice has moved. `held` then answers them for the line's
/// later steps. Nothing for a line of any other type.
void readLineAhead(HeldReads& held, const Unit& unit, const Record& line);

} // namespace tavelorn
