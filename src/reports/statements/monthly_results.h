#pragma once

namespace tavelorn {

class Registry;

/// The journal's amounts per account by month, all under DocUcObr with the remover RMUCOBR: GENUCMEOBR for a
/// month report (before the period, its earlier months, its last month), GENUCROOBR for the working year's
/// monthly turnovers and GENUCROSTAV for its cumulative monthly balances.
void registerMonthlyResults(Registry& names);

} // namespace tavelorn
