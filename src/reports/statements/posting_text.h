#pragma once

namespace tavelorn {

class Registry;

/// What layouts call per printed document: GENKONTTXTBLOK, the document's posting as a block of text, and
/// SUMKOD, the quantity that its delivery items move for one location and item.
void registerPostingText(Registry& names);

} // namespace tavelorn
