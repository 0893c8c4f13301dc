#include "maintenance/closing/fifo_repair.h"

#include "handles/skrohb.h"
#include "rules/fifo/draw_moves.h"

namespace tavelorn {

bool moveDrawsOff(const CarryOver& frame, const Unit& unit, const QString& line) {
    QStringList receipts;
    bool drawn = false;
    for (const Record& layer : unit.open(skrohb::table, "cislouc").startingWith(line)) {
        if (!layer[skrohb::skstr] || layer[skrohb::cislozb].isEmpty())
            continue;
        receipts << layer[skrohb::cislozb];
        drawn = drawn || layer[skrohb::zbyva] < layer[skrohb::mnoz];
    }
    if (!drawn)
        return true;
    receipts.removeDuplicates();
    bool moved = false;
    frame.write([&] { moved = moveDrawsElsewhere(unit, receipts, Takers::Latest); });
    return moved;
}

} // namespace tavelorn
