#pragma once

#include "handles/ucmevi.h"
#include "platform/values/record.h"

namespace tavelorn {

/// The card's acquisition value less its disposals.
inline Decimal netAcquisition(const Record& card) {
    return card[ucmevi::ucporpoc] + card[ucmevi::ucporobr] - card[ucmevi::ucporvyr];
}

/// The card's accumulated accounting depreciation less its disposals; zero or negative.
inline Decimal netAccumulated(const Record& card) {
    return card[ucmevi::ucoprpoc] + card[ucmevi::ucoprobr] - card[ucmevi::ucoprvyr];
}

/// "Úč.zůst.cena": what the books still hold of the asset.
inline Decimal accountingResidual(const Record& card) {
    return netAcquisition(card) + netAccumulated(card);
}

} // namespace tavelorn
