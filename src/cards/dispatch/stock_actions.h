#pragma once

namespace tavelorn {

/// The state actions that release a production order's material and open its stock documents, and the one
/// that hands the finished run over to the received order it was made for.
void registerStockActions();

} // namespace tavelorn
