#pragma once

#include <QString>

namespace tavelorn {

class Registry;

/// The routine of the yearly settlement of the deduction coefficient for a December return of the year:
/// ROCNIKOEF2004 before 2009, ROCNIKOEF2009 for 2009 and 2010, ROCNIKOEF2011 from 2011 on.
QString settlementRoutineFor(int year);

/// ROCNIKOEF2004, ROCNIKOEF2009 and ROCNIKOEF2011, which change the figures of the December return that is
/// being printed (`_dphpole`, dated `_datum`, with its statement's definition selected) by the year's
/// returns.
void registerCoefficientSettlement(Registry& names);

} // namespace tavelorn
