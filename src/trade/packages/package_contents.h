#pragma once

#include "core/context/unit.h"
#include "core/writes/write_back.h"

// A shipping package holds delivery rows of one partner, or parts of them; what is packed of a delivery row
// is summed into its MNBAL by the rules. These work without a window, on the stock unit of the packages.

namespace tavelorn {

/// What the package window adds of a partner's deliveries: one row a FIFO layer of each delivery row that is
/// not packed in full, in the shape of a package item (SKBPOL) with its weight and value, marked chosen
/// (ZMENA). `header` is the package's row, whose transport and payment type, when set, the delivery notes
/// must have; `packed` the package's own items, whose delivery rows are not offered again.
Cursor packageCandidates(const Unit& stock, const Record& header, const Cursor& packed);

/// The value of `quantity` of a delivery row that drew the layer `cislouc`: its share of the invoice item
/// that the layer was invoiced by, else of the order item that the delivery row delivers; 0 without either
/// and for a source without a quantity.
Decimal deliveredValue(const Unit& stock, const QString& cislouc, const QString& cislopz, Decimal quantity);

/// The weight of `quantity` of an item by its card; 0 for an item not on the stock item list.
Decimal itemWeight(const Unit& stock, const QString& kod, Decimal quantity);

/// What may still go into packages of the delivery row: its quantity, less what the stored packages hold of
/// it, with what the stored item `nrrec` holds given back; 0 for a row that is not there.
Decimal leftToPack(const Unit& stock, const QString& cislozb, int nrrec);

/// The identity of another package of the unit that has the number `cbaliku`; empty when none has.
QString packageWithNumber(const Unit& stock, const QString& cbaliku, const QString& idbaliku);

/// The carrier's next parcel number for the transport type: the function that its CZFCE names, else
/// ZVYS_LZASIL; empty for a transport type that the unit does not have.
QString nextParcelNumber(const Unit& stock, const QString& doprava);

/// Writes one package (`ulozdokl`): a new one is inserted with the carrier's number when its transport type
/// has one, and locked for this login; a stored one is rewritten. Then the items of `items` that have no
/// package yet get this one, and the changed items are written back. `header` gets the identity.
SaveResult savePackage(const Unit& stock, Record& header, const Cursor& items);

/// The first save of a new package can make a series of `count` of them, which share its addressee and
/// split its weight and value; the items go with the first. Gives the identities in order.
std::vector<QString> savePackageSeries(const Unit& stock, Record header, const Cursor& items, int count,
                                       const std::function<void(const QString&, bool last)>& saved = {});

} // namespace tavelorn
