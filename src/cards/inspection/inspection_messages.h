#pragma once

namespace tavelorn::inspectionMessages {

// The inspection's and the sorting's messages of the card plant's group.
constexpr int noGoodCards = 402;
constexpr int noSortedCards = 405;
constexpr int gradeOneCancelTooLarge = 406;
constexpr int wasteCancelTooLarge = 407;
constexpr int moreThanTheWaste = 408;

} // namespace tavelorn::inspectionMessages
