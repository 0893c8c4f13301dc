#include "wire/statements/operation_save.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/shared_folder.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "handles/naviny.h"
#include "handles/skcisl.h"
#include "platform/formula/variables.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "wire/codes/specification_text.h"
#include "wire/statements/statement_rows.h"
#include "wire/statements/statement_window.h"

namespace tavelorn {

bool writeOperation(qvt02& window, int page, const Changes& fields, const OperationOrder& order) {
    if (window.zaznam() > 0) {
        if (!storeStatement(page, window.zaznam(), fields))
            return false;
        window.closeAfterCorrection();
        return true;
    }
    if (!writeNewOperation(page, fields, order))
        return false;
    window.clearOrderNumber();
    return true;
}

bool writeNewOperation(int page, const Changes& fields, const OperationOrder& order) {
    // The row names its order and is stored with it; when the store fails either, neither is stored, the
    // user has been told why, and the page keeps what was typed for a save again. An order that its checks
    // refuse (a product without a card, say) cannot be made now, but the shift's work is still recorded:
    // the row is stored without an order, which can be made for it later.
    const OrderSave saved = saveOperationOrder(order, [&](const DocumentNumber& number) {
        Changes row = fields;
        row.push_back(Change::named("DOKLAD", number));
        writeStatement(page, 0, row);
    });
    if (saved.checked)
        return !saved.number.isEmpty();
    Changes row = fields;
    row.push_back(Change::named("DOKLAD", DocumentNumber()));
    writeStatement(page, 0, row);
    return true;
}

OperationOrder batchOrder(qvt02& window, const QString& location, const QString& input, const QString& batch,
                          const OperationOutput& output) {
    return {.plant = window.plant(),
            .location = location,
            .date = window.header().datum,
            .product = output.code,
            .productSerial = output.serial,
            .quantity = output.quantity,
            .pieces = output.pieces,
            .input = input,
            .batch = batch,
            .withoutDirectIssue = !wirecode::followsLayout(batch)};
}

void addOutputCard(const QString& code, const QString& description, const QString& unit) {
    Cursor cards = openTable(skcisl::table, "kod");
    MainIns(cards, cards.newRecord().set({{skcisl::kod, code},
                                          {skcisl::popis, description},
                                          {skcisl::upopis, description.toUpper()},
                                          {skcisl::mjedn, unit},
                                          {skcisl::kodz, "VYROBE"},
                                          {skcisl::serno, true},
                                          {skcisl::nunisc, true},
                                          {skcisl::zadaval, session().gaktjmeno},
                                          {skcisl::datzada, Clock::now()}}));
}

bool wantsOutputCard(const QString& code) {
    const Scope lent{{"kod", code.leftJustified(15)}};
    return Chyba("QVT", 6);
}

void offerCoilCard(const QString& code, Decimal diameter, const QString& winding, const QString& grade) {
    if (openTable(skcisl::table, "kod").seek(code))
        return;
    if (!Chyba("QVT", 22))
        return;
    std::optional<Cursor> windings = openSharedTable(naviny::table, "navin");
    const QString described =
        windings && windings->seek(winding) ? QString(windings->record()[naviny::popis]) : winding;
    QString description = "Tažený drát " + czech::fixedNumber(diameter, 5, 2) + " mm - " + described;
    if (Ispris("JEJAKOST", {.module = "VY"}))
        description += " " + grade;
    addOutputCard(code, description);
}

} // namespace tavelorn
