/*
 * Starts a new document in a unit the user picks, filled from an existing order that stays locked
 * meanwhile. The order is looked up before the choice and again after it, and only then locked.
 * The lock then passes to the new window, and the copied state and link are cleared.
 */
#include "trade/orders/order_takeover.h"

#include "core/access/edit_lock.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/formula.h"
#include "ui/dialogs/value_pick.h"

namespace tavelorn {
namespace {

RowTest offeredUnits(const QString& filter, const QString& sourceModule) {
    // Both tests capture by value, as they outlive this call. The formula is built once and
    // evaluated for each row.
    if (filter.trimmed().isEmpty())
        return [sourceModule](const Record& row) { return row[syjedn::modul] == sourceModule; };
    return [formula = Formula(filter)](const Record& row) { return formula.evaluate(row).logical(); };
}

void startAfresh(basedoklad& window) {
    Record& header = window.document().header();
    header.set(sypohb::stav, QString()).set(sypohb::konecst, false).set(sypohb::fdoklad, QString());
    window.refresh();
}

} // namespace

void PREBEROBJEDNAVKU(const QString& source, const QString& filter) {
    const KeptUnits kept;
    const DocumentNumber number(source.trimmed());
    const std::optional<Unit> own = number.isEmpty() ? std::nullopt : Unit::of(session().firm(), number);
    if (!own)
        return;
    Cursor headers = openHeaders(*own);
    if (!headers.seek(number))
        return;
    const std::optional<Unit> target = chooseUnit("Výběr objednávky", offeredUnits(filter, number.module()));
    if (!target)
        return;
    // The name is that of a window with a new document in the chosen unit. One still open stops
    // the takeover before anything is locked.
    const QString name = DocumentCall::windowName(target->module(), target->number(), {});
    if (const auto open = Window::named(name); open && !open->isClosed()) {
        Chyba("SYSTEM", 1);
        return;
    }
    // Another login may have deleted the order while the unit was being chosen.
    if (!headers.seek(number)) {
        Chyba("SYMODS", 1);
        return;
    }
    if (!ZamkniD(headers))
        return;
    const auto window = openNewDocument(target->module(), target->number(), {.source = number});
    auto* document = dynamic_cast<basedoklad*>(window.get());
    if (!document) {
        // Only a basedoklad can take over the lock, so for any other result it is released here.
        OdemkniD(headers);
        return;
    }
    document->holdSourceLock(number);
    // Comes after the filling, which is what brought the source's values into the header.
    startAfresh(*document);
}

} // namespace tavelorn
