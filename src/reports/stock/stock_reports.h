#pragma once

namespace tavelorn {

class Registry;

/// The stock to a day STAV_KE_DNI, its own remover.
void registerStockToDay(Registry& names);
/// The orders by the state of their items: GENOBJDOD, GENOBJSPL, GENOBJFAK and their removers.
void registerOrderLists(Registry& names);
/// The turnover time GENSKOBRAT and the time in stock GENDOBUOBR, with their removers.
void registerTurnover(Registry& names);
/// The stock across the locations GENLOKSTAV and the movement overview GENZBPREHL, with their removers.
void registerLocations(Registry& names);
/// The replenishment figures GENMRPSKL and their remover.
void registerReplenishment(Registry& names);
/// The Intrastat lines GENINTRAST and their remover.
void registerIntrastat(Registry& names);

inline void registerStockReports(Registry& names) {
    registerStockToDay(names);
    registerOrderLists(names);
    registerTurnover(names);
    registerLocations(names);
    registerReplenishment(names);
    registerIntrastat(names);
}

} // namespace tavelorn
