#pragma once

#include "platform/values/decimal.h"

#include <vector>

namespace tavelorn {

/// The part of `value` that falls on `part` of `whole`, to the heller; 0 when there is no whole.
Decimal share(Decimal value, Decimal part, Decimal whole);
/// A share for each weight. The last takes the rest, so they add up to `value`.
std::vector<Decimal> shares(Decimal value, const std::vector<Decimal>& weights);

/// A quantity under one serial number, or under none.
struct Portion {
    QString serialNumber;
    Decimal quantity;
};
using Portions = std::vector<Portion>;

Decimal quantityOf(const Portions& portions);
/// Exactly `quantity`: the leading portions, and what they do not cover without a number.
Portions covering(const Portions& portions, Decimal quantity);
/// What `portions` has of each number beyond `other`.
Portions beyond(const Portions& portions, const Portions& other);

/// What a row gives up and what it takes on.
struct PortionChange {
    Portions less;
    Portions more;

    bool isEmpty() const { return less.empty() && more.empty(); }
};

} // namespace tavelorn
