/*
 * Takes an entry window's figures through the last questions into the database. goesOnDespite()
 * decides whether to save, prepareSave() gathers the order, location and booking, and store()
 * writes them; storeChanges() instead wraps the window's own writes and on refusal restores the
 * order and answer it held.
 */
#include "cards/entry/entry_window.h"

#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "platform/forms/prompter.h"

namespace tavelorn {

bool stkorvabase::goesOnDespite(std::initializer_list<Missing> figures) const {
    for (const Missing& figure : figures) {
        if (!figure.missing)
            continue;
        switch (figure.kind) {
        case Missing::Asks:
            if (!goesOnWithout(figure.message))
                return false;
            break;
        case Missing::Refuses:
            refuse(figure.message);
            return false;
        case Missing::RefusesUnlessCorrecting:
            refuse(figure.message);
            if (!mayCorrect())
                return false;
            break;
        }
    }
    return hasShift();
}

OperationSave stkorvabase::prepareSave(const Operation& operation, const Minutes& minutes) const {
    return {.order = order(),
            .location = lokace(),
            .records = {.operation = operation, .minutes = minutes, .booking = booking()}};
}

OperationSave stkorvabase::prepareSave() const {
    return {.order = order(), .location = lokace()};
}

bool stkorvabase::store(const OperationSave& save) const {
    return saveOperation(unit(), save).saved();
}

bool stkorvabase::storeChanges(const std::function<bool()>& write) {
    const Record opened = dokldata();
    // Declared outside the block so that the message box, which waits for the user, opens only
    // after the transaction has ended.
    std::optional<QString> refused;
    {
        const UnitScope current(unit());
        GuardedTransaction transaction(unit().firm());
        try {
            if (write()) {
                transaction.commit();
                return true;
            }
        } catch (const Refusal& refusal) {
            refused = refusal.message();
        }
    }
    // The transaction has taken back all of it, an order split off included.
    takeOrder(opened);
    // `write` may have set an answer about the split-off order; left in place, it would be
    // returned by a later successful save.
    answerWith(Value(true));
    if (refused)
        prompter().ask({.text = *refused, .title = "Chyba", .icon = MessageIcon::Stop});
    return false;
}

void stkorvabase::addOverheads(OrderLines& lines, const Decimal& minutes) const {
    // The minutes are not divided: 30 minutes add 30 under each of the two codes.
    lines.addOverhead(kodvrez(), minutes);
    lines.addOverhead(kodsrez(), minutes);
}

} // namespace tavelorn
