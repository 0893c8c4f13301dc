#pragma once

namespace tavelorn {

class Registry;

/// The issue of an order's plastics, paper and contactless chips.
void registerPlastics(Registry& names);

} // namespace tavelorn
