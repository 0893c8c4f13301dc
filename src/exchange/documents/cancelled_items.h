#pragma once

#include "documents/saving/item_kind.h"
#include "exchange/documents/import_run.h"

namespace tavelorn {

/// What the block import hands over of one present document before its items are saved.
struct DroppedItems {
    const Unit& unit;
    ItemKind kind;
    /// The working copy of the document's items: the stored ones with the file's over them, marked ZMENA.
    Cursor& items;
    /// The keys of the items that the file holds.
    const QStringList& sent;
    /// The local number, and the file's own source identification of the document.
    const DocumentNumber& document;
    QString origin;
    /// An empty working copy of serial numbers by CISLOZB, which gets those of the deliveries cancelled.
    Cursor& deliverySerials;
};

/// Cancels or lowers, through the working copy, every local item of the document that the file no longer
/// holds or holds with a smaller quantity. A delivered request loses its deliveries first; what drew on
/// the goods that it received moves to other open layers of the location. An invoiced request, and one
/// whose goods are gone, stays as it is, with a line in the log; so does a request whose deliveries cannot
/// go. A document that comes back to the installation where it was made keeps its items.
void KONTRZRUSENE(ImportRun& run, const DroppedItems& dropped);

} // namespace tavelorn
