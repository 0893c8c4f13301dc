#pragma once

namespace tavelorn {

class Registry;

/// The windows of the finishing of print products: sewing, folding, gluing and completion, and cutting.
void registerPolygraphy(Registry& names);

} // namespace tavelorn
