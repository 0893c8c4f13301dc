/*
 * Declares the one call that registers the code lists' names.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerCodeLists(Registry& names);

} // namespace tavelorn
