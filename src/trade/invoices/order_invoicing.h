#pragma once

#include "platform/values/value.h"

namespace tavelorn {

/// `VYBERFAKOBJ`: the user of an open invoice (`inobj`, its window or its public name) ticks documents of a
/// series (`injedn`: module and unit, such as "OP01") that belong to the invoice's partner, and the invoice
/// takes what is still to be invoiced of all of them.
void VYBERFAKOBJ(const Value& inobj, const QString& injedn);

} // namespace tavelorn
