/*
 * Splits values over weights and matches lists of portions, with no state kept between calls.
 */
#include "rules/fifo/portions.h"

#include <QHash>

#include <numeric>

namespace tavelorn {

Decimal share(Decimal value, Decimal part, Decimal whole) {
    return whole.isZero() ? Decimal() : (value * part / whole).rounded(2);
}

std::vector<Decimal> shares(Decimal value, const std::vector<Decimal>& weights) {
    const Decimal whole = std::accumulate(weights.begin(), weights.end(), Decimal());
    std::vector<Decimal> parts;
    Decimal rest = value;
    for (const Decimal& weight : weights) {
        // Many shares rounded up could use up more than there is.
        const Decimal plain = share(value, weight, whole);
        // The last weight is known by its address, so the loop must go by reference. A value of
        // 0.03 over five equal weights gives 0.01 three times, then 0 twice, as the fourth finds
        // nothing left.
        parts.push_back(&weight == &weights.back() || plain.abs() > rest.abs() ? rest : plain);
        rest -= parts.back();
    }
    return parts;
}

Decimal quantityOf(const Portions& portions) {
    Decimal total;
    for (const Portion& portion : portions)
        total += portion.quantity;
    return total;
}

Portions covering(const Portions& portions, Decimal quantity) {
    Portions cover;
    for (const Portion& portion : portions) {
        // Portions without a number are passed over and end up in the last entry: 5 out of A 2,
        // unnumbered 3 and B 1 gives A 2, B 1 and unnumbered 2.
        const Decimal part = std::min(portion.quantity, quantity);
        if (part > 0 && !portion.serialNumber.isEmpty()) {
            cover.push_back({portion.serialNumber, part});
            quantity -= part;
        }
    }
    if (quantity > 0)
        cover.push_back({{}, quantity});
    return cover;
}

Portions beyond(const Portions& portions, const Portions& other) {
    QHash<QString, Decimal> unmatched;
    for (const Portion& portion : other)
        unmatched[portion.serialNumber] += portion.quantity;

    Portions surplus;
    for (const Portion& portion : portions) {
        // The reference uses the match up, so a number that comes twice is not set off twice: A 2
        // and A 2 against A 3 leave A 1.
        Decimal& match = unmatched[portion.serialNumber];
        const Decimal common = std::min(match, portion.quantity);
        match -= common;
        if (portion.quantity > common)
            surplus.push_back({portion.serialNumber, portion.quantity - common});
    }
    return surplus;
}

} // namespace tavelorn
