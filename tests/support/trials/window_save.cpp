/*
 * Enters an invoice through the same steps as its window and saves it, for trials that make the
 * save fail or interrupt it. Opening and entering come first, in the constructor, and the save
 * follows as a step of its own, so that a caller can act between the two. The entering works on an
 * EditedDocument that the caller hands in, so it also serves documents opened elsewhere.
 */
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/framework/item_save.h"
#include "handles/card_fields.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "pricing/amounts/vat.h"
#include "pricing/card.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/terms.h"
#include "support/trials/trial_firm.h"
#include "trade/invoices/issued_invoice.h"

namespace tavelorn {

InvoiceWindow::InvoiceWindow(Bookkeeper& books, const std::vector<Line>& lines)
    : document_{books.unit("FV")} {
    nactinova(document_);
    enterInvoice(document_, lines);
}

void enterInvoice(EditedDocument& document, const std::vector<Line>& lines) {
    document.header().set(sypohb::prkod, "ALFA").set(sypohb::prno, document.unit().partnerUnit());
    document.header().set(sypohb::kodp, "TUZ"); // as the partner's hook fills it
    if (!document.hasCopies())
        document.newCopies();
    for (const Line& line : lines) {
        Record row = newItem(document);
        EditedItem entry{document, row};
        // The code must be in the row before cardOf reads it, and the caption and the VAT code are
        // then taken from that card.
        row.set(skuchb::kod, line.kod).set(skuchb::mnoz, line.mnoz).set(skuchb::djcena, line.price);
        const Card card = cardOf(document.unit(), row);
        row.set(skuchb::popis, card.row[card_fields::popis]);
        row.set(skuchb::dphkod, URCIDPH(document.unit(), document.header()[sypohb::dphkod], false, card.row));
        PLNCENU(document.unit(), row, currencyOf(document.header()));
        if (!ulozpol(entry))
            throw Error("the item " + line.kod + " could not be entered");
    }
}

WindowSave InvoiceWindow::save() {
    const SaveOutcome outcome = fvdoklad01::invoiceSaving().save(document_);
    // Items are settled only once the save was stored. Whether it was also complete is asked
    // separately and handed to the caller.
    if (outcome.saved())
        document_.settleSavedItems(outcome.items);
    return {document_.number(), outcome.complete()};
}

WindowSave saveAsTheWindowDoes(Bookkeeper& books, const std::vector<Line>& lines,
                               const std::function<void()>& beforeSaving) {
    InvoiceWindow window(books, lines);
    // Runs with the document open and filled, so whatever it sets up meets the writes of the save
    // and not those of the entering.
    beforeSaving();
    return window.save();
}

} // namespace tavelorn
