/*
 * Declares the call that enters the ledger's names into a Registry.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerLedger(Registry& names);

} // namespace tavelorn
