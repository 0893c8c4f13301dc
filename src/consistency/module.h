/*
 * Declares the call that enters the consistency tests in a Registry.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerConsistency(Registry& names);

} // namespace tavelorn
