#pragma once

namespace tavelorn {

class Registry;

/// A part of registerCodeLists().
void registerUnits(Registry& names);

} // namespace tavelorn
