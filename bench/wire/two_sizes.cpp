/*
 * Times one work twice over the same tables, which grow between the measurements, so the small
 * size comes first.
 */
#include "two_sizes.h"

namespace tavelorn::bench {

TwoSizes atTwoSizes(const std::function<void(int first, int last)>& fill, int small, int large, const Work& work,
                    int largeRounds) {
    TwoSizes times;
    fill(0, small);
    times.small = seconds(work);
    fill(small, large);
    times.large = seconds(work, largeRounds);
    return times;
}

} // namespace tavelorn::bench
