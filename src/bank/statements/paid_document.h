#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// The document that a bank line pays: the one that it names (`ODOKLAD`), as a typed line does, else the
/// open item of its payment line `Z`, which the pairing of an imported line writes. Empty for a line that
/// pays no document, such as one posted to an account only. It is read from the ledger each time, so that a
/// pairing made or cancelled later shows at once.
DocumentNumber paidByLine(Database& firm, const DocumentNumber& line, const DocumentNumber& named = {});

} // namespace tavelorn
