/*
 * Compares what an operation processed with what the one before it delivered, and turns an excess
 * into a saved task filled from the order's header. The task's row is then released from editing,
 * so that its recipient finds it free.
 */
#include "cards/records/cross_check.h"

#include "core/access/edit_lock.h"
#include "handles/sypohb.h"
#include "handles/syukol.h"
#include "platform/values/clock.h"
#include "workflow/tasks/editor/task_rows.h"

namespace tavelorn {

bool raiseCrossCheck(const Unit& unit, const Record& header, const CrossCheck& check) {
    // An equal quantity passes: with 180 before, 180 raises nothing and 181 raises the task.
    if (check.recipient.trimmed().isEmpty() || check.own <= check.before)
        return false;
    // One reading serves both times, so the task falls due the moment it is entered.
    const DateTime now = Clock::now();
    const DocumentNumber order = header[sypohb::doklad];
    TaskSave task{.task = unit.open(syukol::table).newRecord(), .text = check.message, .isNew = true};
    task.task.set({{syukol::doklad, order},
                   {syukol::saldo, order},
                   {syukol::popis, check.message},
                   {syukol::zadaval, "VYROBA"},
                   {syukol::zadano, now},
                   {syukol::termin, now},
                   {syukol::zodpoved, check.recipient},
                   {syukol::prno, header[sypohb::prno]},
                   {syukol::prkod, header[sypohb::prkod]},
                   {syukol::stredisko, header[sypohb::stredisko]},
                   {syukol::projekt, header[sypohb::projekt]}});
    task.responsible.push_back({.zodpoved = check.recipient, .termin = now});
    task.keepsEntered = true;
    // The new row carries the writer's edit mark, which only an editor would go on to use.
    Cursor rows = unit.open(syukol::table, "nrrec");
    // The row is found again by the number that saveTask returns.
    if (rows.seek(saveTask(unit, task)))
        OdemkniD(rows);
    return true;
}

} // namespace tavelorn
