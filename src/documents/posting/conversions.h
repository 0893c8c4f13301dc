#pragma once

#include "core/context/unit.h"

namespace tavelorn {

// Amounts of ledger lines in another currency, rounded to hundredths. A rate is as a header has it: for the
// currency's JEDNOTKA, and inverted under the setting REVERZKURZ. A rate of 0 counts as 1, and a currency
// that the list lacks is not converted.

/// The home amount of a document amount.
Decimal PlnCastky(const Unit& unit, Decimal amount, const QString& currency, Decimal rate);
/// The document amount of a home amount.
Decimal VratDCastku(const Unit& unit, Decimal homeAmount, const QString& currency, Decimal rate);

/// An amount in the home currency and in that of its document or line.
struct TwoAmounts {
    Decimal home;
    Decimal foreign;
};

/// The home amount of a line of a document that must balance. The line that closes the document's unbalanced
/// `rest` (NEVYROV and DEVNEVYROV) in its currency closes it at home too, whatever the rate.
Decimal PlnUcCastky(const Unit& unit, Decimal amount, const QString& currency, Decimal rate, bool debit,
                    const TwoAmounts& rest);

/// The amount of a line in the currency of its open item. `rate` is for one unit of that currency; when it is
/// needed and 0, it becomes the middle rate of the date.
Decimal PlnSaldoC(const Unit& unit, const QString& openItemCurrency, const TwoAmounts& line,
                  const QString& lineCurrency, Date date, Decimal& rate);

/// What the documents of a unit kept in another currency (a till or an account) hold, received less paid,
/// at home and in their own currency.
struct UnitBalance {
    TwoAmounts amounts;
    /// Whether the unit has any document at all, whatever its date.
    bool any = false;
};

/// The balance of the unit's documents up to and on `taxPoint`, without `leftOut` when it is given.
UnitBalance unitBalanceUpTo(const Unit& unit, Date taxPoint, const DocumentNumber& leftOut = {});

} // namespace tavelorn
