/*
 * Cancels a stored payment transfer and supplies the register's buttons. The posting button works
 * only while mayPost is true and leads to zrusuhradu, which asks the user and hands the selected
 * number to cancelPaymentTransfer. The header edit and the cancelling of the ledger lines there
 * share one GuardedTransaction, so the commit has to stay last.
 */
#include "bank/payments/transfer_register.h"

#include "core/access/edit_lock.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/framework/item_operations.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"

namespace tavelorn {
namespace {

constexpr auto CB_NOVAU = "\\<Nový převod";
constexpr auto CB_ZRUSU = "\\<Zruš úhradu";
constexpr auto KH_UHRDEL = "Převod úhrady zrušen";

constexpr int cancelQuestion = 10; ///< SYMODS 10

} // namespace

void cancelPaymentTransfer(const Unit& unit, const DocumentNumber& transfer) {
    GuardedTransaction transaction(unit.firm());
    Cursor headers = openHeaders(unit);
    if (!headers.seek(transfer))
        throw Refusal("SYMODS", 7);
    Record header = headers.record();
    header.set(
        {{sypohb::popis, QString(KH_UHRDEL)}, {sypohb::devcastka, Decimal(0)}, {sypohb::castka, Decimal(0)}});
    header.set(sypohb::pocopra, countedEdit(header[sypohb::pocopra]));
    stampChanged(header);
    MainEdit(headers, header, WriteContext(unit));
    Cursor ledger = unit.open(uckohb::table, "doklad");
    // Each pass seeks the transfer from the start again, so the loop ends only because delkont
    // leaves a line that this seek no longer finds.
    while (ledger.seek(transfer))
        delkont(ledger);
    transaction.commit();
}

void evuumodul::zrusuhradu() {
    if (!findSelected() || !Chyba("SYMODS", cancelQuestion))
        return;
    cancelPaymentTransfer(unit(), selected());
    nastavsql();
}

Layout evuumodul::newButtons() {
    return newDocumentButton(CB_NOVAU);
}

Layout evuumodul::actions() {
    return button("kontovat", CB_ZRUSU, [this] { zrusuhradu(); }).icon("edit-delete").enabled([this] {
        return mayPost;
    });
}

} // namespace tavelorn
