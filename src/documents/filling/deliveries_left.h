#pragma once

#include "documents/filling/row_choice.h"
#include "documents/framework/edited_document.h"

namespace tavelorn {

// What is left to move of a source document becomes the delivery rows of a new delivery note.

struct DeliveryFilling {
    /// The note's stock location; empty for the session's current one.
    QString location;
    /// Asked which rows of a corrective note go on; without it every row does.
    ChooseRows choose;
};

/// Rebuilds the item and serial-number copies of a delivery note from what is left to move of `source`, whose
/// module keeps its items as `sourceKind` says ("ZBHB" a corrective note, "UCHB" an invoice, "EXHB" an
/// expedition, "PZHB" or any other a request). Whatever the copies held is lost. Rows of other locations, of
/// the other side (but for a correction) and all but stock items are left out, and so is a row with nothing
/// left.
void GENERDLXX(EditedDocument& note, const QString& sourceKind, const DocumentNumber& source,
               const DeliveryFilling& how = {});

/// What GENERDLXX reads first of a source of requests (`sourceKind` neither a correction, an invoice nor an
/// expedition): its lines, their deliveries and serial numbers, for the opening of the note to read ahead
/// with what it reads itself (HeldReads::readAhead). None for the other kinds.
std::vector<std::function<void()>> fillingReads(const EditedDocument& note, const QString& sourceKind,
                                                const DocumentNumber& source);

/// Whether an order of `sourceKind` "PZHB" has goods at the location (empty: the session's current one) that
/// are neither delivered nor yet permitted for delivery: a note that takes nothing from it is then waiting
/// for a permit, not done with it.
bool waitsForPermit(const Unit& stock, const QString& sourceKind, const DocumentNumber& source,
                    const QString& location = {});

/// What of an invoice item is not yet delivered: its FIFO rows that wait for a delivery.
Decimal ZBYVADODAT(const Unit& stock, const QString& invoiceItem);
/// What of a received delivery is still in stock: the remainders of its layers.
Decimal ZBYVAVYDAT(const Unit& stock, const QString& delivery);

} // namespace tavelorn
