#include "cards/records/operation_save.h"

#include "core/writes/guarded_transaction.h"
#include "documents/framework/document_save.h"
#include "documents/saving/item_kind.h"
#include "documents/saving/save_document.h"
#include "handles/sypohb.h"

namespace tavelorn {

namespace {

OperationOutcome writeOperation(const Unit& unit, const Record& header, const OperationSave& save) {
    OperationOutcome outcome;
    GuardedTransaction transaction(unit.firm());
    outcome.records = appendRecords(unit, save.order, save.records);
    for (const PrintRun& run : save.printRuns)
        appendPrintRun(unit, save.order, run);
    OrderLines lines(unit, header, save.location);
    if (save.lines)
        save.lines(lines);
    if (!lines.isEmpty()) {
        const SaveResult written = SaveDoc(unit, save.order, {lines.items(), lines.serialNumbers()},
                                           {.neptej_se_a_dodej = save.deliversAtOnce, .deliversWhole = save.deliversWhole});
        if (!written.ok()) {
            outcome.state = OperationOutcome::Refused;
            for (const RowFailure& failure : written.failures)
                outcome.refusedLines << (failure.reason.isEmpty() ? failure.what
                                                                  : failure.what + ": " + failure.reason);
            outcome.records = 0;
            return outcome; // the transaction takes the records and the other lines back with it
        }
        outcome.newKeys = written.newKeys;
    }
    if (save.run) {
        // Read afresh: the save of the lines has rewritten the header's totals.
        Cursor current = openHeaders(unit);
        current.seek(save.order);
        current.update({{sypohb::kssest, *save.run}});
    }
    transaction.commit();
    outcome.state = OperationOutcome::Saved;
    return outcome;
}

} // namespace

OperationOutcome saveOperation(const Unit& unit, const OperationSave& save) {
    Cursor headers = openHeaders(unit);
    if (save.order.isEmpty() || !headers.seek(save.order))
        return {};
    const Record header = headers.record();
    // The rules and formulas of the write see the order's unit, whichever the window was opened in.
    const UnitScope current(unit);
    try {
        return writeOperation(unit, header, save);
    } catch (const Error& failure) {
        // The transaction has taken all of it back: the window keeps what was entered for a save again.
        reportUnwritten(failure, "Uložení operace zakázky", unit);
        return {.state = OperationOutcome::Failed};
    }
}

} // namespace tavelorn
