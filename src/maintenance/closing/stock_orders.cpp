#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/vkcisl.h"
#include "maintenance/closing/carried_documents.h"
#include "maintenance/closing/closing_document.h"
#include "maintenance/closing/stock_carry_over.h"

namespace tavelorn {
namespace {

constexpr Field<Decimal> prices[]{skpzhb::dcena, skpzhb::dcenadph, skpzhb::cena, skpzhb::cenadph};

Decimal levelsOf(const Record& line) {
    return line[skpzhb::mnobje] + line[skpzhb::mnreze] + line[skpzhb::mnblok] + line[skpzhb::mnpovo];
}

/// What of an old line is still open: uninvoiced, and on a level that still waits.
Decimal openQuantity(const Record& old) {
    return std::min(old[skpzhb::mnoz] - old[skpzhb::mnozuc], levelsOf(old));
}

/// The old line's prices for that quantity. They are always scaled from the old line, so that a line whose
/// quantity a later run raises is priced as one run on the later year would price it.
void scalePrices(Record& line, const Record& old, Decimal quantity) {
    if (old[skpzhb::mnoz] == 0) {
        line.set({{skpzhb::cena, old[skpzhb::dcena]}, {skpzhb::cenadph, old[skpzhb::dcenadph]}});
        return;
    }
    for (Field<Decimal> price : prices)
        line.set(price, (old[price] * quantity / old[skpzhb::mnoz]).rounded(2));
}

/// Levels above the quantity carried would wait for goods that the line no longer asks for: what is only
/// ordered goes first, what is reserved or permitted last.
void capLevels(Record& line) {
    Decimal excess = levelsOf(line) - line[skpzhb::mnoz];
    for (Field<Decimal> level : {skpzhb::mnobje, skpzhb::mnblok, skpzhb::mnreze, skpzhb::mnpovo}) {
        const Decimal cut = std::min(std::max(excess, Decimal()), line[level]);
        line.add(level, -cut);
        excess -= cut;
    }
}

Record carriedLine(const Record& old, std::optional<Record> present) {
    Record line = present.value_or(old);
    const Decimal quantity = openQuantity(old);
    if (present) {
        if (quantity > line[skpzhb::mnoz]) {
            line.set(skpzhb::mnoz, quantity);
            scalePrices(line, old, quantity);
            for (Field<Decimal> level : {skpzhb::mnobje, skpzhb::mnreze, skpzhb::mnblok, skpzhb::mnpovo})
                line.set(level, old[level]);
            capLevels(line);
        }
        return line;
    }
    line.set({{skpzhb::mnoz, quantity},
              {skpzhb::mnozuc, Decimal()},
              {skpzhb::ucena, Decimal()},
              {skpzhb::ucenadph, Decimal()},
              {skpzhb::dodano, Decimal()}});
    scalePrices(line, old, quantity);
    capLevels(line);
    return line;
}

void copyItem(const CarryOver& frame, const Unit& source, const Unit& next, const Record& old) {
    const TableStem list = old[skpzhb::typ] == "VK" ? vkcisl::table : skcisl::table;
    if (old[skpzhb::typ] != "SK" && old[skpzhb::typ] != "VK")
        return;
    Cursor items = next.open(list, "kod");
    Cursor oldItems = source.open(list, "kod");
    if (!items.seek(old[skpzhb::kod]) && oldItems.seek(old[skpzhb::kod]))
        frame.write([&] { items.insert(oldItems.record(), asCarriedOver()); });
}

/// The document's texts, over those of the same kind, and its state history, over the row of the same state
/// and end, or added.
void copyTextsAndStates(const CarryOver& frame, const Unit& source, const Unit& next,
                        const DocumentNumber& document) {
    if (source.has(sydesc::table) && next.has(sydesc::table)) {
        Cursor texts = next.open(sydesc::table, "doklad");
        for (const Record& text : source.open(sydesc::table, "doklad").startingWith(document)) {
            frame.write([&] {
                if (seekRowLike(texts, text))
                    texts.update(text, asCarriedOver());
                else
                    texts.insert(text, asCarriedOver());
            });
        }
    }
    if (!source.has(systhb::table) || !next.has(systhb::table))
        return;
    Cursor states = next.open(systhb::table, "doklad");
    for (const Record& state : source.open(systhb::table, "doklad").startingWith(document)) {
        const auto same = [&](const Record& row) {
            return row[systhb::doklad] == state[systhb::doklad] && row[systhb::stav] == state[systhb::stav] &&
                   row[systhb::kdatum] == state[systhb::kdatum];
        };
        // Among the rows of the document alone: reading the next firm's whole history for each state would
        // make the carry-over grow with the square of the orders.
        frame.write([&] {
            bool updated = false;
            for (const Record& row : states.startingWith(document)) {
                if (same(row)) {
                    states.update(state, asCarriedOver());
                    updated = true;
                    break;
                }
            }
            if (!updated)
                states.insert(state, asCarriedOver());
        });
    }
}

void carryDocument(const CarryOver& frame, const Unit& source, const Unit& next, const Record& header) {
    const DocumentNumber document = header[sypohb::doklad];
    const bool isLate = header[sypohb::phdat] >= frame.closingDate();
    Cursor lines = next.open(skpzhb::table, "cislopz");
    std::vector<std::pair<Record, bool>> carried;
    for (const Record& old : source.open(skpzhb::table, "cislopz").startingWith(document)) {
        const Decimal open = openQuantity(old);
        if (open == 0 && !isLate)
            continue;
        copyItem(frame, source, next, old);
        const bool present = lines.seek(old[skpzhb::cislopz]);
        const Record line = carriedLine(old, present ? std::optional(lines.record()) : std::nullopt);
        if (line[skpzhb::mnoz] > 0)
            carried.emplace_back(line, present);
    }
    if (!carried.empty())
        copyHeader(frame, document);
    // The lines keep their keys, and their levels reach the next year's stock states as any order's do.
    WriteContext keepingKeys(next);
    keepingKeys.Nemenit_cislopz = true;
    for (const auto& [line, present] : carried) {
        frame.write([&] {
            if (present && lines.seek(line[skpzhb::cislopz]))
                lines.update(line, keepingKeys);
            else if (!present)
                lines.insert(line, keepingKeys);
        });
    }
    copyTextsAndStates(frame, source, next, document);
}

} // namespace

void PRENESOBJ(const CarryOver& frame, const QString& accountingUnit,
               const std::function<bool(const QString&)>& carries) {
    std::vector<Record> units;
    for (const Record& unit : frame.open().open(syjedn::table.inSet("00"), "jednno").all())
        if (unit[syjedn::ucno] == accountingUnit &&
            carries("OBJ" + accountingUnit + unit[syjedn::modul] + unit[syjedn::jednno]))
            units.push_back(unit);
    StepProgress progress(frame, int(units.size()));
    for (const Record& row : units) {
        const std::optional<Unit> source = frame.openUnit(row[syjedn::modul], row[syjedn::jednno]);
        const std::optional<Unit> next = frame.nextUnit(row[syjedn::modul], row[syjedn::jednno]);
        const QString kind = source ? source->moduleRow()[symods::typm] : QString();
        // Service documents are the service carry-over's, which takes them on through the closing store.
        if (next && kind == "O") {
            progress.show(row[syjedn::modul] + " " + row[syjedn::jednno] + " " + row[syjedn::nazev]);
            // Some documents a transaction, in which their reads are kept and their writes are not each
            // one of their own.
            Batches documents(frame.next(), 20);
            for (const Record& header : headersOf(*source))
                documents([&] { carryDocument(frame, *source, *next, header); });
            documents.commit();
        }
        progress.advance();
    }
}

} // namespace tavelorn
