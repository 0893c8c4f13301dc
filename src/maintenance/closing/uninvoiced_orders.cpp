#include "core/writes/working_copy.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "maintenance/closing/closing_document.h"
#include "maintenance/closing/open_work.h"
#include "pricing/lines/line_amounts.h"

namespace tavelorn {
namespace {

/// What of an old line is not invoiced and still waits on a level. A return line, or one invoiced beyond its
/// quantity, is open below zero.
Decimal openQuantity(const Record& old) {
    const Decimal levels =
        old[skpzhb::mnobje] + old[skpzhb::mnreze] + old[skpzhb::mnblok] + old[skpzhb::mnpovo];
    return std::min(old[skpzhb::mnoz] - old[skpzhb::mnozuc], levels);
}

/// Whether the line's unit price includes VAT, as the next year's card of its item says.
bool isGross(const Unit& next, const Record& line) {
    if (line[skpzhb::typ] == "NE" || line[skpzhb::skstr])
        return false;
    const bool isGoods = line[skpzhb::typ] == "SK";
    Cursor cards = next.open(isGoods ? skcisl::table : vkcisl::table, "kod");
    if (!cards.seek(line[skpzhb::kod]))
        return false;
    return isGoods ? cards[skcisl::sdph] : cards[vkcisl::sdph];
}

void price(const Unit& next, Record& line, const Record& header) {
    PLNCENU(next, line, {header[sypohb::mena], header[sypohb::kurzmn]}, {.gross = isGross(next, line)});
}

/// The carried line: the next year's, raised when more is open now, or a new one with what is open, ordered
/// as far as the old line was only ordered and reserved for the rest.
std::optional<Record> carriedLine(const Unit& next, const Record& old, const Record& header,
                                  Cursor& present) {
    const Decimal open = openQuantity(old);
    if (present.seek(old[skpzhb::cislopz])) {
        Record line = present.record();
        if (open > line[skpzhb::mnoz]) {
            line.add(skpzhb::mnobje, open - line[skpzhb::mnoz]);
            line.set(skpzhb::mnoz, open);
            price(next, line, header);
        }
        return line;
    }
    Record line = old;
    const Decimal ordered = std::min(old[skpzhb::mnoz] - old[skpzhb::mnozuc], old[skpzhb::mnobje]);
    line.set({{skpzhb::mnoz, open},
              {skpzhb::mnozuc, Decimal()},
              {skpzhb::ucena, Decimal()},
              {skpzhb::ucenadph, Decimal()},
              {skpzhb::dodano, Decimal()},
              {skpzhb::mnpovo, Decimal()},
              {skpzhb::mnblok, Decimal()},
              {skpzhb::mnobje, ordered},
              {skpzhb::mnreze, open - ordered}});
    price(next, line, header);
    return line;
}

void carryOrder(const CarryOver& frame, const CarriedUnit& unit, const Record& header) {
    const DocumentNumber order = header[sypohb::doklad];
    Cursor present = unit.next.open(skpzhb::table, "cislopz");
    Cursor components = MkDoc(unit.next.open(skkomp::table), Order{"cislopz"});
    Cursor serials = MkDoc(unit.next.open(skschb::table), Order{"cislopz"});
    std::vector<Record> lines;
    for (const Record& old : unit.open.open(skpzhb::table, "cislopz").startingWith(order)) {
        if (openQuantity(old).isZero())
            continue;
        lines.push_back(*carriedLine(unit.next, old, header, present));
        const QString key = old[skpzhb::cislopz];
        for (const Record& row : unit.open.open(skkomp::table, "cislopz").startingWith(key))
            components.insert(components.newRecord().copyFrom(row));
        for (const Record& row : unit.open.open(skschb::table, "cislopz").startingWith(key))
            serials.insert(serials.newRecord().copyFrom(row));
    }
    if (lines.empty())
        return;
    copyHeader(frame, order);
    // Written straight, with no posting: the rules take the line's serial numbers and components from the
    // copies by its key.
    for (const Record& line : lines) {
        WriteContext context(unit.next, order);
        context.docklic = line[skpzhb::cislopz];
        context.inklic = "CISLOPZ";
        context.xsc = &serials;
        context.xkomp = &components;
        frame.write([&] {
            if (present.seek(line[skpzhb::cislopz])) {
                if (present.record() != line)
                    present.update(line, context);
                return;
            }
            context.servisni_stav = true;
            present.insert(line, context);
        });
    }
}

} // namespace

void PRENESNEFAOBJ(const CarryOver& frame, const OpenWork& work) {
    const OnClosingDay closingDay(frame);
    StepProgress progress(frame, tickedRows(frame, work, {"OBJ"}));
    const auto isOrder = [](const Record& module) { return bool(module[symods::jenpozad]); };
    for (const CarriedUnit& unit : unitsToCarry(frame, work, "OBJ", isOrder)) {
        progress.show(unit.open.module() + " " + unit.open.number() + " " +
                      unit.row.value("NAZEV").text().trimmed());
        for (const Record& header : headersOf(unit.open))
            carryOrder(frame, unit, header);
        progress.advance();
    }
}

} // namespace tavelorn
