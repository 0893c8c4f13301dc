/*
 * Prices a save through a registered function and asks the user to confirm the wage.
 */
#include "wire/statements/piece_rate.h"

#include "core/messages.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/values/czech.h"

namespace tavelorn {

bool confirmsPieceRate(const std::vector<Value>& arguments, Decimal quantity) {
    Decimal price;
    try {
        price = registry().call("urci_qvt_cenu", arguments).as<Decimal>();
    } catch (const Error& failure) {
        const Scope lent{{"duvod", failure.message()}};
        return Chyba("QVT", 16), false;
    }
    // Rounded before it is formatted: 100 at 1.234 is 123.4 and is shown as 123.
    const Scope lent{{"castka", czech::plainNumber((quantity * price).rounded(0), 2)}};
    return Chyba("QVT", 17);
}

} // namespace tavelorn
