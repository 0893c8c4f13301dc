#pragma once

#include "core/context/unit_tables.h"
#include "platform/tables/database.h"

namespace tavelorn {

/// The accounting period of a firm.
struct FirmPeriod {
    Date first;
    Date last;

    /// Of a row of SYMAIN.
    static FirmPeriod of(const Record& firmRow);
};

/// Gives every module its unit 01, with the period and its counters at their start, and every unit its
/// tables. The counters of a unit 01 that exists start again too.
void aktjedn(Database& firm, const FirmPeriod& period);

/// The period and counters that a unit starts with.
Changes startOfUnit(const FirmPeriod& period);

} // namespace tavelorn
