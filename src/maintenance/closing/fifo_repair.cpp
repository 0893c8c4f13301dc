/*
 * Finds out how far the next year has drawn on a carried opening stock line, and moves those draws
 * to other layers. Both functions start from receiptsOf and answer at once when nothing is drawn.
 */
#include "maintenance/closing/fifo_repair.h"

#include "handles/skrohb.h"
#include "rules/fifo/draw_moves.h"

namespace tavelorn {
namespace {

/// The receipts of the line's layers, and whether the next year has drawn on any of them.
struct LineReceipts {
    QStringList receipts;
    Decimal received;
    Decimal value;
    bool drawn = false;
};

LineReceipts receiptsOf(const Unit& unit, const QString& line) {
    LineReceipts found;
    for (const Record& layer : unit.open(skrohb::table, "cislouc").startingWith(line)) {
        // Only receiving layers that name a delivery count.
        if (!layer[skrohb::skstr] || layer[skrohb::cislozb].isEmpty())
            continue;
        found.receipts << layer[skrohb::cislozb];
        found.received += layer[skrohb::mnoz];
        found.value += layer[skrohb::skcena];
        // A layer of 10 with 7 left has been drawn on. One such layer is enough to mark the line.
        found.drawn = found.drawn || layer[skrohb::zbyva] < layer[skrohb::mnoz];
    }
    // Several layers may share one delivery, which must be handed on once.
    found.receipts.removeDuplicates();
    return found;
}

} // namespace

std::optional<DrawsOnLine> drawsOnLine(const Unit& unit, const QString& line) {
    const LineReceipts found = receiptsOf(unit, line);
    DrawsOnLine draws{.received = found.received, .value = found.value, .withoutRoom = {}};
    if (!found.drawn)
        return draws;
    const std::optional<Decimal> withoutRoom = drawsWithoutRoom(unit, found.receipts, Takers::Latest);
    if (!withoutRoom)
        return std::nullopt;
    draws.withoutRoom = *withoutRoom;
    return draws;
}

bool moveDrawsOff(const CarryOver& frame, const Unit& unit, const QString& line) {
    const LineReceipts found = receiptsOf(unit, line);
    if (!found.drawn)
        return true;
    bool moved = false;
    // The result leaves the write through the captured variable.
    frame.write([&] { moved = moveDrawsElsewhere(unit, found.receipts, Takers::Latest); });
    return moved;
}

} // namespace tavelorn
