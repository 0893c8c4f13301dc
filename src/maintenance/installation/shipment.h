#pragma once

#include "maintenance/installation/shipped_rows.h"
#include "platform/tables/definitions.h"

namespace tavelorn {

/// A table as this version ships it.
struct ShippedTable {
    TableHome home;
    /// Under the name that it is installed with: "SKCISL01", "SYMODS00", "TRIDY".
    TableDefinition definition;
    ShippedRows rows;
};

/// Reads every table that is installed, with its rows. SYSPRS and TRIDY get theirs from what the program
/// knows.
std::vector<ShippedTable> readShipment(const QString& dataFolder, const QStringList& classNames);

/// Differs whenever anything that is shipped does.
QString fingerprintOf(const QString& dataFolder, const QStringList& classNames);

} // namespace tavelorn
