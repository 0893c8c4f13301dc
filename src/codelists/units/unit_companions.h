#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

class Database;

// What a unit set up by the wizard needs beside its own row before its first document. Each step writes in a
// transaction of its own, after the unit's row has been saved.

/// The module whose unit of the same number goes with a unit of this module: a document set for an accounting
/// unit, and for a stock unit the first module whose items are deliveries (DL when none is); empty for any
/// other.
QString companionModule(Database& firm, const QString& module);
/// Adds that companion, with its tables, unless it exists. True when it was added.
bool addCompanionUnit(Database& firm, const Record& unit);
/// A bank unit passes its bank, account, currency and IBAN to the first unit that names it as its related
/// unit, which is the payment-order unit that draws on it.
void passBankDetails(Database& firm, const Record& bankUnit);
/// The currency table of a new accounting set starts with the currency of its unit.
void addFirstCurrency(Database& firm, const QString& set, const QString& currency);
/// The locations of a new stock set start with those of the template, so that it takes goods at once:
/// without a location every item of a document is refused.
void addFirstLocations(Database& firm, const QString& set);

} // namespace tavelorn
