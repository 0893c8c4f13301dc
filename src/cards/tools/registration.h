#pragma once

namespace tavelorn {

class Registry;

/// The plant's stock tools: the dilution of inks, the issue from overproduction, and the stock-takings
/// that write the shortage off onto the production orders.
void registerStockTools(Registry& names);

} // namespace tavelorn
