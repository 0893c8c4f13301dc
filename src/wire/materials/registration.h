#pragma once

namespace tavelorn {

class Registry;

/// The forms that add a material to a list of counted materials.
void registerWireMaterials(Registry& names);

} // namespace tavelorn
