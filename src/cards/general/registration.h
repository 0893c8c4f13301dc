#pragma once

namespace tavelorn {

class Registry;

/// The window of an operation that has no window of its own, and those of the steps that record only their
/// time, with the state actions that open them (STKORVAQAL, STKORVASKLAD).
void registerGeneralOperation(Registry& names);

} // namespace tavelorn
