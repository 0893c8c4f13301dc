#pragma once

namespace tavelorn::bench {

/// A group of figures of the ledger runs, in a file of its own:
///     const bool registered = addRun("vat_settlement", &settleVat);
bool addRun(const char* name, void (*run)());

} // namespace tavelorn::bench
