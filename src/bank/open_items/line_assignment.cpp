#include "bank/open_items/line_assignment.h"

#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/uckohb.h"
#include "platform/tables/lock.h"

#include <chrono>

namespace tavelorn {
namespace {

/// Long enough for another user's save of one document, short enough that the user is not left waiting.
constexpr std::chrono::seconds lockPatience{5};

} // namespace

LineMove moveLine(const Unit& unit, const QString& ident, const DocumentNumber& from,
                  const DocumentNumber& to) {
    Cursor lines = unit.open(uckohb::table, "ident");
    if (!lines.seek(ident) || lines[uckohb::zruseno])
        return LineMove::Gone;
    const Lock held = Lock::row(lines, lockPatience);
    if (!held)
        return LineMove::Locked;
    // Read once more inside the transaction, which no other writer shares, so that nothing can come
    // between the test and the write.
    GuardedTransaction transaction(unit.firm());
    if (!lines.seek(ident) || lines[uckohb::zruseno])
        return LineMove::Gone;
    if (lines[uckohb::saldo] != from)
        return LineMove::Changed;
    lines.modify(
        [&](Record& line) {
            line.set(uckohb::saldo, to);
            stampChanged(line);
        },
        WriteContext(unit));
    transaction.commit();
    return LineMove::Moved;
}

} // namespace tavelorn
