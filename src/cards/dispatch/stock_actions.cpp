#include "cards/dispatch/stock_actions.h"

#include "core/context/session.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/working_copy.h"
#include "documents/filling/follow_up.h"
#include "documents/saving/save_document.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "platform/forms/prompter.h"
#include "workflow/actions/production/release.h"
#include "workflow/actions/state_action.h"

#include <QSet>

namespace tavelorn {
namespace {

constexpr int notDeliverableMessage = 805;

void tellNotDeliverable() {
    prompter().ask(
        {.text = messageText("KORVA", notDeliverableMessage), .title = "Chyba", .icon = MessageIcon::Stop});
}

/// Opens the stock document that takes over the order's released items: an issue, or a receipt.
void openStockDocument(const DocumentNumber& order, bool receipt) {
    GENDOKLAD({.source = order, .kind = "ZB", .receipt = receipt});
}

void addStockDocument(const QString& name, bool receipt) {
    stateActions().add(name, Gate::FinishedForward, [receipt](StateActionCall& call) {
        return inDocumentFrame(call.document, false, [&](const ActionDocument&) {
            openStockDocument(call.document, receipt);
            return Value(true);
        });
    });
}

/// Releases the order's material of the commodities, all that the state allows while it runs, and opens
/// the issue of it. What cannot be released in full is told, and the state is written all the same.
void addMaterialRelease(const QString& name, QSet<QString> commodities) {
    stateActions().add(name, Gate::FinishedForward, [commodities](StateActionCall& call) {
        return inDocumentFrame(call.document, false, [&](const ActionDocument& document) {
            Cursor cards = document.unit.open(skcisl::table, "kod");
            const ReleaseChoice choice{[&](const Record& item) {
                return !item[skpzhb::hlav] && cards.seek(item[skpzhb::kod]) &&
                       commodities.contains(QString(cards[skcisl::komodita]).trimmed());
            }};
            if (POVOLDOKLPOL(document.unit, call.document, choice, ReleaseState{call.instav, "PRUBVYD"})) {
                openStockDocument(call.document, false);
                return Value(true);
            }
            tellNotDeliverable();
            return Value(1);
        });
    });
}

/// The finished run handed over to the received order's item that the production order was made for: the
/// item is released for delivery by the run, never beyond what it still has open, the released cards
/// numbered by the order's S/N, and the delivery note opens.
Value dispatch(const ActionDocument& document) {
    const QString source = QString(document.header[sypohb::doklno]).trimmed();
    const Decimal run = document.header[sypohb::kssest];
    if (source.isEmpty() || run.isZero())
        return Value(true);
    const DocumentNumber received(source.left(12));
    const std::optional<Unit> unit = Unit::of(session().firm(), received);
    if (!unit)
        return Value(false);
    Cursor headers = openHeaders(*unit);
    if (!headers.seek(received))
        return Value(false);
    Cursor items = unit->open(skpzhb::table, "cislopz");
    if (!items.seek(source)) {
        tellNotDeliverable();
        return Value(false);
    }
    const Record item = items.record();
    const Decimal open = item[skpzhb::mnoz] - item[skpzhb::dodano] - item[skpzhb::mnpovo];
    const Decimal raised = std::max(Decimal(), std::min(run, open));
    Cursor copy = MkDoc(unit->open(skpzhb::table));
    Cursor serials = MkDoc(unit->open(skschb::table));
    copy.insert(Record(item).add(skpzhb::mnpovo, raised).set(skpzhb::zmena, true));
    // The serial row carries what this dispatch released: a row of the whole run would count the cards
    // again at every dispatch, and the release's serial check would then leave the item out.
    if (!raised.isZero())
        serials.insert({{skschb::cislopz, item[skpzhb::cislopz]},
                        {skschb::skstr, item[skpzhb::skstr]},
                        {skschb::lokace, item[skpzhb::lokace]},
                        {skschb::kod, item[skpzhb::kod]},
                        {skschb::scislo, document.header[sypohb::vcislo]},
                        {skschb::mnoz, raised},
                        {skschb::urrez, "P"},
                        {skschb::zmena, true}});
    const UnitScope current(*unit);
    if (!SaveDoc(*unit, received, {copy, &serials}).ok())
        return Value(false);
    openStockDocument(received, false);
    return Value(true);
}

} // namespace

void registerStockActions() {
    addStockDocument("STKORVAVYDEJ", false);
    addStockDocument("STKORVADATPRIJ", true);
    addMaterialRelease("STKORVAVYDPL", {"PLAST", "PLOCHY", "PAPIR"});
    // The plant's material plan calls the overlays' commodity "OVERLAY"; stock cards kept under the shorter
    // "OVER" are released with them, so that either name of the one class goes through.
    addMaterialRelease("STKORVAVYDOVR", {"OVER", "OVERLAY"});
    stateActions().add("STKORVAEXPED", Gate::FinishedForward, [](StateActionCall& call) {
        return inDocumentFrame(call.document, false,
                               [&](const ActionDocument& document) { return dispatch(document); });
    });
}

} // namespace tavelorn
