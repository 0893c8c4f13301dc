/*
 * Provides the trade documents' link and take-over buttons, their action pop-ups and the filling
 * from a source document. The pop-ups learn which document they serve from variables lent for the
 * duration of the call. naplndoklad() first gathers the source's items in a separate selection,
 * lets the user choose there, and only then inserts rows into the document and renews its totals.
 */
#include "trade/common/trade_document.h"

#include "core/messages.h"
#include "core/writes/working_copy.h"
#include "documents/checks/document_vat.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/filling/invoice_items.h"
#include "documents/filling/item_choice_window.h"
#include "documents/filling/item_target.h"
#include "documents/framework/item_operations.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "ui/menus/menus.h"

#include <QScopeGuard>

// What the invoices of both sides do beside their header: the links and the pop-ups of actions and take-over,
// and the choice of the items of a source document that are still to be invoiced.

namespace tavelorn {

Layout TradeDocument::linksAndTakeOver() {
    detdoklbutt& links = headerButton<detdoklbutt>("detail");
    links.pozadavky = links.faktury = links.dodavky = links.kontace = links.platby = true;
    // The links show while the document is viewed and the take-over button while it is edited, so
    // the two do not appear together.
    links.setVisible([this] { return !editace(); });
    Control& taking = takeOverButton([this] {
        const Scope lent{{"doklobj", Value(shared_from_this())}};
        showPopup("FAKPREB");
        refresh();
    });
    taking.setVisible([this] { return editace() && hasPopup("FAKPREB"); });
    return Row{links, taking};
}

void TradeDocument::showActions(const QString& popup) {
    const Scope lent{{"gendoklobj", Value(shared_from_this())}, {"gendoklad", QString()}};
    showPopup(popup);
}

void TradeDocument::naplndoklad(const DocumentNumber& source) {
    EditedDocument& doc = document();
    if (!doc.hasCopies())
        return;
    // PLNUCDOKL writes through the target into this selection, so the document's own items are
    // untouched until the choice is made.
    Cursor selection = MkDoc(doc.storedItems(), {doc.itemKey().name()});
    ItemTarget target(doc, &selection);
    PLNUCDOKL(target, source);
    // With nothing to offer, the user gets a message and the document stays as it was.
    if (!selection.clone().top()) {
        Chyba("POLOZKY", 62);
        return;
    }
    seloprdl::choose(selection, {.name = "UcPolVyber", .module = "XX", .kind = "UCHB", .layout = "02"});
    {
        prompter().notify(messageText("SYSTEM", 5));
        // Takes the notice down at the end of the block, also when an insert throws.
        const auto notice = qScopeGuard([] { prompter().clearNotice(); });
        // Rows that carry zruseno after the choice are left out; the others are copied with zmena
        // set.
        for (const Record& row : selection.clone().all())
            if (!row[skuchb::zruseno])
                doc.items().insert(Record(row).set(skuchb::zmena, true));
    }
    doc.sumTotals();
    // Rounding and VAT are checked after the sums, as they build on the new totals.
    if (doc.roundsTotal()) {
        kontrnezaokrcenu(doc);
        KONTRDOKLDPH(doc);
    }
    // A link already in the header is kept, and a source from the same module does not become one.
    if (record()[sypohb::odoklad].isEmpty() && source.module() != unit().module())
        record().set(sypohb::odoklad, source);
    doc.items().top();
    showItems();
    refresh();
}

} // namespace tavelorn
