#pragma once

#include <QString>

// Parcels that a document makes when its transport type sends goods by a carrier (EXPED). The unit's
// setting POULOZENI names them to run after a save, which lends `doklad`, the number of the document saved;
// formulas may call them with arguments too. They work in the session's current unit.

namespace tavelorn {

/// ZABALPOL: a parcel, with one parcel item, for every whole package of an item counted in a package unit
/// (SKKUSY.BALIK) that is not packed yet. `kind` is "ZB" (delivery rows), "PZ" or "UC"; both empty take
/// `doklad` as delivery rows.
void ZABALPOL(const QString& kind, const QString& doklad);

/// BALPPLPOL: the parcels of an invoice by its carrier work item, whose quantity is their count: the goods'
/// weight spread over them and the invoice's amount on the first. Saved again with fewer, the parcels over
/// the count are released; with more, the missing ones are added. `prefix` begins the carrier item's code,
/// "PPL " when empty.
void BALPPLPOL(const QString& kind, const QString& doklad, const QString& prefix);

/// VRATPOCBAL: how many parcels were made from the document.
int VRATPOCBAL(const QString& doklad);

} // namespace tavelorn
