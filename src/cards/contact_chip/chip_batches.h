#pragma once

#include "core/context/unit.h"

#include <vector>

namespace tavelorn {

/// A stock batch of a contact chip, by its serial number, the ATR that the cards are coded for.
struct ChipBatch {
    QString serial;
    Decimal remaining; ///< over the locations that chips are taken from
};

/// The batches of the chip that have something left at "01", "02" and "CI", one for each serial number with
/// its total, in serial-number order.
std::vector<ChipBatch> chipBatches(const Unit& unit, const QString& code);

/// Each character as two upper-case hexadecimal digits of its code in code page 1250 and "-": "abc" gives
/// "61-62-63-".
QString aschex(const QString& text);

/// The entry of a batch in the ATR list: "250 ks / 123456 / 41-42-", the remaining pieces, the first six
/// characters of the serial number and the rest of it in hexadecimal.
QString atrText(const QString& serial, const Decimal& remaining);

} // namespace tavelorn
