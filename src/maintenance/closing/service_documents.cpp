#include "core/writes/working_copy.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "maintenance/closing/closing_document.h"
#include "maintenance/closing/open_work.h"

namespace tavelorn {
namespace {

const QString closingStore = "UZ";

/// The rows that one service document brings into the next year: its items and the closing lines of the
/// goods among them.
struct CarriedService {
    CarriedService(const CarriedUnit& unit, DocumentNumber closingDocument)
        : unit(unit), items(MkDoc(unit.next.open(skpzhb::table), Order{"cislopz"})),
          itemSerials(MkDoc(unit.next.open(skschb::table), Order{"cislopz"})),
          closingLines(unit, std::move(closingDocument)), lines(unit.open.open(skuchb::table, "cislopz")),
          nextItems(unit.next.open(skpzhb::table, "cislopz")) {}

    const CarriedUnit& unit;
    Cursor items, itemSerials;
    ClosingStoreLines closingLines;
    Cursor lines;     // the closed year's lines made from the items
    Cursor nextItems; // the next year's items

    void carry(const Record& old);
};

/// What goods were worth in stock when the line moved them, by its FIFO rows; the line's own value while it
/// has moved nothing.
Decimal stockValueOf(const Unit& unit, const Record& line) {
    Decimal value;
    bool moved = false;
    for (const Record& row : unit.open(skrohb::table, "cislouc").startingWith(line[skuchb::cislouc])) {
        if (row[skrohb::cislouc] != line[skuchb::cislouc] || row[skrohb::cislozb].isEmpty())
            continue;
        value += row[skrohb::skcena];
        moved = true;
    }
    return moved ? value : line[skuchb::cena];
}

Record serialOf(const Cursor& serials, const Record& row, const QString& number) {
    return serials.newRecord().copyFrom(row).set(skschb::scislo, number);
}

/// An item that the closed year has made a line of goes on with that line's quantity and value: not yet
/// invoiced, and with goods taken from the closing store, where the closing internal document has put them.
void CarriedService::carry(const Record& old) {
    const QString key = old[skpzhb::cislopz];
    const bool isThere = nextItems.seek(key);
    if (!lines.seek(key)) {
        // The next year has taken the item over: what it has done with it since stays.
        if (!isThere)
            items.insert(carriedCopy(items, old, unit.next));
        return;
    }
    const Record line = lines.record();
    const bool isGoods = old[skpzhb::typ] == "SK";
    const Decimal value = isGoods ? stockValueOf(unit.open, line) : line[skuchb::cena];
    if (isThere) {
        if (isGoods && !old[skpzhb::skstr])
            closingLines.reprice(old, key, value);
        if (nextItems[skpzhb::cena] != value)
            items.insert(items.newRecord()
                             .copyFrom(nextItems.record())
                             .set({{skpzhb::dcena, value}, {skpzhb::cena, value}, {skpzhb::zmena, true}}));
        return;
    }
    Record item = carriedCopy(items, old, unit.next);
    if (isGoods)
        item.set(skpzhb::lokace, closingStore);
    // The quantity of the line is all that the item waits for: permitted, to be taken from the store.
    item.set({{skpzhb::mnoz, line[skuchb::mnoz]},
              {skpzhb::dcena, value},
              {skpzhb::cena, value},
              {skpzhb::mnozuc, Decimal()},
              {skpzhb::dodano, Decimal()},
              {skpzhb::ucena, Decimal()},
              {skpzhb::ucenadph, Decimal()},
              {skpzhb::mnobje, Decimal()},
              {skpzhb::mnreze, Decimal()},
              {skpzhb::mnblok, Decimal()},
              {skpzhb::mnpovo, line[skuchb::mnoz]}});
    items.insert(item);
    if (isGoods) {
        itemSerials.insert(serialOf(itemSerials, item, key));
        closingLines.add(item, key);
    }
}

bool hasSerials(const Cursor& copy) {
    return copy.rowCount() > 0;
}

void save(const CarryOver& frame, const CarriedService& carried, const DocumentNumber& document,
          const OpenWork& work) {
    carried.closingLines.saveAround(
        frame, document, {carried.items, hasSerials(carried.itemSerials) ? &carried.itemSerials : nullptr},
        keepingKeys(work.closingAccount));
}

/// The document's texts, over those of the same kind.
void carryTexts(const CarryOver& frame, const CarriedUnit& unit, const DocumentNumber& document) {
    if (!unit.open.has(sydesc::table) || !unit.next.has(sydesc::table))
        return;
    Cursor texts = unit.next.open(sydesc::table, "doklad");
    for (const Record& text : unit.open.open(sydesc::table, "doklad").startingWith(document)) {
        frame.write([&] {
            if (seekRowLike(texts, text))
                texts.update(text, asCarriedOver());
            else
                texts.insert(text, asCarriedOver());
        });
    }
}

bool waitsForTheHeadLine(const std::vector<Record>& items) {
    return std::ranges::any_of(items, [](const Record& item) {
        return item[skpzhb::hlav] && item[skpzhb::mnoz] != item[skpzhb::dodano];
    });
}

void carryDocument(const CarryOver& frame, const CarriedUnit& unit, const OpenWork& work,
                   const DocumentNumber& closingDocument, const DocumentNumber& document) {
    const std::vector<Record> old = unit.open.open(skpzhb::table, "cislopz").startingWith(document).records();
    if (waitsForTheHeadLine(old)) {
        CarriedService carried(unit, closingDocument);
        for (const Record& item : old)
            carried.carry(item);
        if (carried.items.rowCount() > 0 || !carried.closingLines.isEmpty()) {
            copyHeader(frame, document);
            save(frame, carried, document, work);
        }
    }
    carryTexts(frame, unit, document);
}

} // namespace

void PRENESSERVIS(const CarryOver& frame, const OpenWork& work) {
    const OnClosingDay closingDay(frame);
    StepProgress progress(frame, tickedRows(frame, work, {"OBJ", "KOM"}));
    const auto isService = [](const Record& module) { return module[symods::typm] == "S"; };
    for (const CarriedUnit& unit : unitsToCarry(frame, work, "OBJ", isService)) {
        progress.show(unit.open.module() + " " + unit.open.number() + " " +
                      unit.row[syjedn::nazev].trimmed());
        if (const std::optional<DocumentNumber> closingDocument =
                closingInternalDocument(frame, unit, work)) {
            for (const Record& header : headersOf(unit.open)) {
                if (!header[sypohb::ukonceno])
                    carryDocument(frame, unit, work, *closingDocument, header[sypohb::doklad]);
            }
        }
        progress.advance();
    }
}

} // namespace tavelorn
