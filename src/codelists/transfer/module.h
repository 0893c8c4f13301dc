#pragma once

namespace tavelorn {

class Registry;

/// A part of registerCodeLists().
void registerCodeListTransfer(Registry& names);

} // namespace tavelorn
