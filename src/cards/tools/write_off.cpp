#include "cards/tools/write_off.h"

namespace tavelorn {

Date writeOffDate(Date from, Date to) {
    if (from.month() == to.month())
        return to.lastOfMonth();
    return to.day() > 15 ? to : to.firstOfMonth() - 1;
}

std::vector<Decimal> sharesOf(const Decimal& total, const std::vector<Decimal>& weights) {
    std::vector<Decimal> shares(weights.size());
    Decimal weightLeft;
    for (const Decimal& weight : weights)
        weightLeft += weight;
    Decimal left = total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weightLeft <= 0)
            break;
        if (weights[i] <= 0)
            continue;
        shares[i] = weights[i] == weightLeft ? left : (left * weights[i] / weightLeft).rounded(3);
        left -= shares[i];
        weightLeft -= weights[i];
    }
    return shares;
}

} // namespace tavelorn
