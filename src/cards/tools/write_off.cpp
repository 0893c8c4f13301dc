/*
 * Picks the day a write-off is booked on and splits a total over weights to three decimals.
 * sharesOf() corrects the result of roundedShares() so that the last positive weight takes the
 * difference, while sharesOfWhatIsLeft() works from a shrinking rest. The results keep the order
 * and number of the weights, and a weight of 0 or less gets 0.
 */
#include "cards/tools/write_off.h"

#include <algorithm>

namespace tavelorn {

Date writeOffDate(Date from, Date to) {
    if (from.month() == to.month())
        return to.lastOfMonth();
    // From 3 May, a period to 20 June is booked on 20 June, one to 10 June on 31 May.
    return to.day() > 15 ? to : to.firstOfMonth() - 1;
}

namespace {

Decimal sumOf(const std::vector<Decimal>& weights) {
    Decimal sum;
    for (const Decimal& weight : weights)
        sum += weight > 0 ? weight : Decimal();
    return sum;
}

/// The index of the last positive weight; the size when there is none.
std::size_t lastWeighted(const std::vector<Decimal>& weights) {
    for (std::size_t i = weights.size(); i > 0; --i) {
        if (weights[i - 1] > 0)
            return i - 1;
    }
    return weights.size();
}

} // namespace

std::vector<Decimal> roundedShares(const Decimal& total, const std::vector<Decimal>& weights) {
    std::vector<Decimal> shares(weights.size());
    const Decimal whole = sumOf(weights);
    if (whole <= 0)
        return shares;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > 0)
            shares[i] = (total * weights[i] / whole).rounded(3);
    }
    return shares;
}

std::vector<Decimal> sharesOf(const Decimal& total, const std::vector<Decimal>& weights) {
    std::vector<Decimal> shares = roundedShares(total, weights);
    const std::size_t last = lastWeighted(weights);
    if (last == weights.size())
        return shares;
    Decimal left = total;
    for (std::size_t i = 0; i < last; ++i) {
        // Shares rounded up may come to more than the total before its end: then the rest is all there is.
        shares[i] = std::clamp(shares[i], Decimal(), std::max(left, Decimal()));
        left -= shares[i];
    }
    // 10 over the weights 1, 1, 1 gives 3.333, 3.333 and 3.334.
    shares[last] = std::max(left, Decimal());
    return shares;
}

std::vector<Decimal> sharesOfWhatIsLeft(const Decimal& total, const std::vector<Decimal>& weights) {
    std::vector<Decimal> shares(weights.size());
    Decimal weightLeft = sumOf(weights);
    Decimal left = total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weightLeft <= 0)
            break;
        if (weights[i] <= 0)
            continue;
        // At the last positive weight both sides are equal, so it takes the rest without rounding.
        // 10 over 1, 2, 3 gives 1.667, then 8.333 * 2 / 5 = 3.333, then 5.
        shares[i] = weights[i] == weightLeft ? left : (left * weights[i] / weightLeft).rounded(3);
        left -= shares[i];
        weightLeft -= weights[i];
    }
    return shares;
}

} // namespace tavelorn
