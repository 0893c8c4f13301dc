/*
 * Copies the active document by opening a new one with it as the source, then clearing the link
 * that would tie the two together. The document must be stored, belong to a module of a suitable
 * type and the user must have the right INS in its unit; if one of these fails, the command ends
 * without a message.
 */
#include "trade/common/document_copy.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/formula/variables.h"
#include "ui/dialogs/value_pick.h"

namespace tavelorn {
namespace {

// The window named in gaktobj goes before the active one; the result is null when neither is a
// document.
std::shared_ptr<basedoklad> activeDocument() {
    if (auto named = Window::named<basedoklad>(session().gaktobj))
        return named;
    return std::dynamic_pointer_cast<basedoklad>(Window::active());
}

/// The unit to copy into: the document's own, or under COPYJINE the one that the user picks.
Unit copyTarget(const Unit& own) {
    if (!Ispris("COPYJINE", placeOf(own)))
        return own;
    const QString offered = own.row()[syjedn::omodul];
    const std::optional<Unit> chosen = chooseUnit(
        "Výběr typu fakturace", [offered](const Record& row) { return row[syjedn::modul] == offered; });
    return chosen ? *chosen : own;
}

} // namespace

void KOPIRUJDOKLAD() {
    const std::shared_ptr<basedoklad> active = activeDocument();
    if (!active)
        return;
    const KeptUnits kept;
    EditedDocument& source = active->document();
    const DocumentNumber number = source.header()[sypohb::doklad];
    // The empty type needs its own test, because contains() is true for an empty string.
    if (number.isEmpty() || !QString("FOSQU").contains(source.unit().moduleRow()[symods::typm].trimmed()) ||
        source.unit().moduleRow()[symods::typm].trimmed().isEmpty())
        return;
    Cursor headers = openHeaders(source.unit());
    if (!headers.seek(number) || !Ispris("INS", placeOf(source.unit())))
        return;
    // Not every header has the column ucstr, so its presence is tested before it is read; without
    // it the copy is no receipt.
    const bool receipt = headers.record().has(sypohb::ucstr) && headers.record()[sypohb::ucstr];
    const Unit target = copyTarget(source.unit());
    // The new window takes an invoice's items over as they are, not as their credit note.
    const Scope lent{{"_toto_neni_dobropis", 0}, {"_kopie_dokladu", "ANO"}};
    const auto window =
        openNewDocument(target.module(), target.number(), {.receipt = receipt, .source = number});
    // The cast also covers a null window. The link is cleared only after the window has been
    // filled from the source, and with odoklad empty transferPayment() finds no payment to carry
    // over to the copy.
    if (auto* copy = dynamic_cast<basedoklad*>(window.get())) {
        copy->document().header().set(sypohb::odoklad, DocumentNumber());
        copy->refresh();
    }
}

} // namespace tavelorn
