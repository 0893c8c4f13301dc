#pragma once

namespace tavelorn {

class Registry;

/// A part of registerCodeLists().
void registerCodeListLaunchers(Registry& names);

} // namespace tavelorn
