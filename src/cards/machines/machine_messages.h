#pragma once

namespace tavelorn::machineMessages {

// The machines' messages of the card plant's group.
constexpr int noPunchedCards = 20;
constexpr int noKind = 400;
constexpr int noFrozenSheets = 403;
constexpr int noGoodCards = 404;

} // namespace tavelorn::machineMessages
