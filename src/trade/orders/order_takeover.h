#pragma once

#include "platform/values/document_number.h"

namespace tavelorn {

/// `PREBEROBJEDNAVKU`: the user picks a unit, of the source's module or those that `filter` (a formula over
/// the rows of SYJEDN) admits, and gets a new document there filled from the source order, without its state
/// and link. The source stays locked for the user until that window closes, saved or not.
void PREBEROBJEDNAVKU(const QString& source, const QString& filter);

} // namespace tavelorn
