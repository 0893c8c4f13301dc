#pragma once

namespace tavelorn {

class Registry;

/// The checks that a document passes before it is saved, for formulas and hooks.
void registerChecks(Registry& names);

} // namespace tavelorn
