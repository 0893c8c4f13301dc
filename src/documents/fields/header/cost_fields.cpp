/*
 * Supplies, checks and spreads the values behind a header's cost centre, project, assembly
 * quantity, account and payment type. The checks tell the user themselves what is wrong and then
 * answer false, so a caller only has to stop. Work on a whole document goes through its
 * EditedDocument, while the checks that get plain values use the current unit, which must be the
 * right one before the call.
 */
#include "documents/fields/header/cost_fields.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/edited_item.h"
#include "handles/skcisl.h"
#include "documents/fields/header/header_context.h"
#include "documents/saving/item_kind.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/ucplat.h"
#include "handles/uctype.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {

// Each later source is asked only while the result is still empty. The source document is sought
// in its own unit, not in `unit`, and one that is not found just lets the search go on to the
// user's right.
QString defaultCostCentre(const Unit& unit, const DocumentNumber& source) {
    QString centre = freshUnitRow(unit)[syjedn::stredisko];
    if (centre.isEmpty() && !source.isEmpty()) {
        if (const std::optional<Unit> sourceUnit = Unit::of(unit.firm(), source)) {
            Cursor headers = openHeaders(*sourceUnit);
            if (headers.seek(source))
                centre = headers[sypohb::stredisko];
        }
    }
    if (centre.isEmpty())
        centre = IsprisText("STREDISKO", placeOf(unit, "UC")).trimmed();
    return centre;
}

bool W_STREDIS(QString& costCentre, const DocumentNumber& source) {
    if (costCentre.trimmed().isEmpty())
        costCentre = defaultCostCentre(Unit::current(), source);
    return true;
}

// With previous "100" and value "200", items holding "100", nothing and "300" end as "200", "200"
// and "300". The walk moves the shared items cursor, so the record it stood on is restored
// afterwards.
void pushToItems(EditedDocument& doc, Field<QString> field, const QString& previous, const QString& value) {
    if (!doc.hasCopies())
        return;
    Cursor& items = doc.items();
    const RecordNumber current = items.recordNumber();
    for (const Record& item : items.all()) {
        const QString had = item[field];
        if (had.isEmpty() || had == previous.trimmed())
            items.update({{field, value}, {skuchb::zmena, true}});
    }
    if (current != 0)
        items.goTo(current);
}

bool V_KSSEST(Decimal quantity, const QString& product, const QString& location) {
    if (quantity <= 0) {
        // ULOZENI 21 asks for the product; this one says what is wrong with the quantity.
        Chyba("ULOZENI", 23, {.notice = true});
        return false;
    }
    if (product.trimmed().isEmpty() || location.trimmed().isEmpty())
        return true;
    Cursor states = Unit::current().open(skstlo::table, "kod");
    const bool found = states.seek(location, product);
    // With stav 10, blkvyd 3 and povvyd 2, 5 are free: a quantity of 5 passes and 6 is refused. A
    // missing stock row counts as 0 free.
    const Decimal free = found ? states[skstlo::stav] - (states[skstlo::blkvyd] + states[skstlo::povvyd]) : 0;
    if (free < quantity) {
        Cursor cards = Unit::current().open(skcisl::table, "kod");
        tellShortage(6, free, cards.seek(product) ? cards[skcisl::mjedn] : QString(), {.notice = true});
        return false;
    }
    return true;
}

bool V_UCETNO(const QString& account, const QString& path) {
    const Unit unit = Unit::current();
    if (unit.open(uctype::table, "ucetno").seek(account))
        return true;
    GENCISLCLAS("sycisl", {.code = "UCTYPE",
                           .caption = "Účetní osnova",
                           .unit = unit.sets().accounting,
                           .tag = "UCETNO",
                           .editor = "UCTYED",
                           .target = path,
                           .start = account});
    // The answer is false even after the list was opened, so an account passes only when the check
    // runs again and finds it.
    Chyba("POLOZKY", 23, {.notice = true});
    return false;
}

void takePaymentType(EditedDocument& doc) {
    Record& header = doc.header();
    if (!header.has(sypohb::prrozl))
        return;
    Cursor payments = doc.unit().open(ucplat::table, "platba");
    if (!payments.record().has(ucplat::zaokrdokl) || !payments.seek(header[sypohb::platba]))
        return;
    // This only switches prrozl on; a payment type without the flag leaves an earlier setting as
    // it was.
    if (payments[ucplat::zaokrdokl])
        header.set(sypohb::prrozl, true);
}

} // namespace tavelorn
