#pragma once

namespace tavelorn {

class Registry;

/// The stock windows: reservations of a document, the stock look-up and card, the module windows without a
/// register, and the generic document window.
void registerStockWindows(Registry& names);

} // namespace tavelorn
