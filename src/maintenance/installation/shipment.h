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
    /// The rows of this set alone, which a sample gives a unit beside the first; others go into every set of
    /// the table.
    bool ownSet = false;
};

/// Reads every table that is installed, with its rows. SYSPRS and TRIDY get theirs from what the program
/// knows.
std::vector<ShippedTable> readShipment(const QString& dataFolder, const QStringList& classNames);

/// The folders of data/samples, each the rows of a further template of a firm (MAIN\SYVZORY names them).
QStringList sampleFolders(const QString& dataFolder);

/// The tables of the shipment's template that a sample folder has rows for. Each has the template's rows and
/// the sample's: a sample row with the key of a template row gives that row the fields it names. A unit beside
/// the first gets rows of its own set from <stem><unit>.toml ("vystav05.toml"), on the template's rows too.
std::vector<ShippedTable> readSample(const QString& sampleFolder, const std::vector<ShippedTable>& shipment);

/// Differs whenever anything that is shipped does.
QString fingerprintOf(const QString& dataFolder, const QStringList& classNames);

} // namespace tavelorn
