#pragma once

namespace tavelorn {

class Registry;

/// A part of registerCodeLists().
void registerSmallEditors(Registry& names);

} // namespace tavelorn
