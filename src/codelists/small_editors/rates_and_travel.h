#pragma once

namespace tavelorn {

class Registry;

/// The editors of exchange rates, of the accounting groups of travel compensations and of means of transport.
void registerRatesAndTravel(Registry& names);

} // namespace tavelorn
