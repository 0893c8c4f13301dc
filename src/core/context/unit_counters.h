#pragma once

#include <algorithm>

namespace tavelorn {

// A unit's counters IDENT, EVIDENT and DIDENT hold the last number that the unit gave. An inserted document
// is given the one after it, and a window that numbers by hand proposes the one after it too, so both ways
// give the same number. A new unit starts them just before the first number of its series.

/// The counters of a unit that starts the firm's year: its first document is the year's 0001.
constexpr int countersStartingYear(int year) {
    return year * 10000;
}

/// The counters of a unit whose series begins at `first`, the first number that it gives.
constexpr int countersStartingAt(int first) {
    return std::max(first - 1, 0);
}

} // namespace tavelorn
