/*
 * Declares the single call that registers the stock code lists by name.
 */
#pragma once

namespace tavelorn {

class Registry;

void registerStockCodeLists(Registry& names);

} // namespace tavelorn
