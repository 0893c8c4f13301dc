#pragma once

#include "support/figures.h"

#include <functional>

namespace tavelorn::bench {

/// Seconds that one run of a work takes over tables of a small and of a large size.
struct TwoSizes {
    double small = 0;
    double large = 0;
};

/// Times `work` once `fill(0, small)` has filled the tables and again once `fill(small, large)` has grown
/// them: the median of 9 runs over the small, of `largeRounds` over the large.
TwoSizes atTwoSizes(const std::function<void(int first, int last)>& fill, int small, int large, const Work& work,
                    int largeRounds = 9);

} // namespace tavelorn::bench
