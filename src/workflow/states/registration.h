#pragma once

namespace tavelorn {

class Registry;

/// The routines and windows of document states.
void registerStates(Registry& names);

} // namespace tavelorn
