#pragma once

#include "platform/values/decimal.h"

#include <QString>

#include <optional>

namespace tavelorn {

class EditedDocument;

// A transport type names the function that numbers its parcels (CZFCE) and the one that prices its charge
// line (DOPRFCE); these are the ones the installation offers.

/// ZVYS_LZASIL: the next parcel number of the transport type: its counter raised by one between the prefix
/// and the suffix. With an alias it takes the current row of that open transport table, else it finds
/// `doprava` in the current stock set's. Empty when there is no such row. Warns when fewer than 50 numbers
/// are left, and gives the number all the same.
QString ZVYS_LZASIL(const QString& doprava, const std::optional<QString>& alias);

/// PROFI_BALIK: the same, as nine digits with a check digit and without the warning.
QString PROFI_BALIK(const QString& doprava, const std::optional<QString>& alias);

/// POSTKONTROL: the check digit of a parcel counter, weighted 1, 8, 6, 4, 2, 3, 5, 9, 7 modulo 11.
int POSTKONTROL(qint64 number);

/// PROFI_CENA: the charge for the parcels of the deliveries that a new invoice takes over and that are not
/// invoiced yet, by each parcel's weight; 0 when the partner is far 0 km or the document is saved already.
Decimal PROFI_CENA(EditedDocument& doc);

/// What one parcel of that weight costs.
Decimal parcelPrice(const Decimal& weight);

} // namespace tavelorn
