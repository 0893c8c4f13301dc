#pragma once

namespace tavelorn {

class Registry;

/// The cash-flow forecast of a financial analysis: GENUCFANL (also as GENUCFANLOLD), which leaves the days
/// of the period in DocUcFAnl and their movements in DocDetUcFAnl, and DELUCFANL, which closes both.
void registerCashFlow(Registry& names);

} // namespace tavelorn
