/*
 * Declares the single call that makes the accounting classes available by name.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerAccounting(Registry& names);

} // namespace tavelorn
