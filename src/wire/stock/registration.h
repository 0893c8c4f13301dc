#pragma once

namespace tavelorn {

class Registry;

/// The wire stock card, the annealing charges and the plant's stock-taking.
void registerWireStock(Registry& names);

} // namespace tavelorn
