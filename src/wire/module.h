#pragma once

namespace tavelorn {

class Registry;

/// The wire works: the shift statements of its plants.
void registerWire(Registry& names);

} // namespace tavelorn
