#pragma once

#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/framework/item_operations.h"
#include "documents/framework/item_save.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "pricing/amounts/vat.h"
#include "pricing/card.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/terms.h"
#include "trade/invoices/issued_invoice.h"

namespace tavelorn {

/// An invoice saved from an order: whether its item and the invoice were saved, and its number.
struct SavedInvoice {
    bool itemSaved = false;
    bool saved = false;
    DocumentNumber number;
};

/// A new invoice of the unit from the order as its window saves it, of one piece of A1 at 100 priced and
/// taxed as its card says.
inline SavedInvoice saveInvoiceOfOrder(const Unit& unit, const DocumentNumber& order) {
    EditedDocument invoice(unit);
    invoice.impdoklad = order;
    nactinova(invoice);
    invoice.newCopies();
    Record row = newItem(invoice);
    EditedItem entry{invoice, row};
    row.set(skuchb::kod, "A1").set(skuchb::mnoz, 1).set(skuchb::djcena, 100);
    row.set(skuchb::dphkod, URCIDPH(invoice.unit(), invoice.header()[sypohb::dphkod], false,
                                    cardOf(invoice.unit(), row).row));
    PLNCENU(invoice.unit(), row, currencyOf(invoice.header()));
    SavedInvoice made;
    made.itemSaved = ulozpol(entry);
    made.saved = fvdoklad01::invoiceSaving().save(invoice).complete();
    made.number = invoice.number();
    return made;
}

} // namespace tavelorn
