#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/uckohb.h"
#include "handles/vkcisl.h"
#include "maintenance/closing/carried_documents.h"
#include "maintenance/closing/closing_document.h"
#include "maintenance/closing/stock_carry_over.h"

#include <map>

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

using ByDocument = std::map<QString, std::vector<Record>>;

/// The rows of a unit's documents in a table whose tag begins with the document, grouped by it: one walk for
/// the unit, and not a read for each document.
ByDocument rowsByDocument(const Unit& unit, TableStem table, const QString& tag,
                          const std::function<DocumentNumber(const Record&)>& documentOf) {
    ByDocument rows;
    if (!unit.has(table))
        return rows;
    for (const Record& row : unit.open(table, tag).startingWith(Prefix{unit.module() + unit.number()}))
        rows[documentOf(row).padded()].push_back(row);
    return rows;
}

const std::vector<Record>& of(const ByDocument& rows, const DocumentNumber& document) {
    static const std::vector<Record> none;
    const auto found = rows.find(document.padded());
    return found == rows.end() ? none : found->second;
}

QString stateKey(const Record& state) {
    return state[systhb::doklad].padded() + state.padded(systhb::stav) +
           QString::number(state[systhb::kdatum].dayNumber());
}

/// A unit's open orders as the closed year has them and what the next firm has of them already, each table
/// read once for the whole unit.
class UnitOrders {
public:
    UnitOrders(const CarryOver& frame, const Unit& source, const Unit& next)
        : frame_(frame), source_(source), next_(next), lines_(next.open(skpzhb::table, "cislopz")),
          headers_(next.open(sypohb::table, "doklad")),
          oldLines_(rowsByDocument(source, skpzhb::table, "cislopz",
                                   [](const Record& line) { return DocumentNumber(line[skpzhb::cislopz].left(12)); })),
          oldTexts_(rowsByDocument(source, sydesc::table, "doklad",
                                   [](const Record& text) { return text[sydesc::doklad]; })),
          oldStates_(rowsByDocument(source, systhb::table, "doklad",
                                    [](const Record& state) { return state[systhb::doklad]; })),
          linesThere_(lines_, lines_.startingWith(Prefix{next.module() + next.number()})),
          headersThere_(headers_, headers_.startingWith(Prefix{next.module() + next.number()})) {
        if (next.has(sydesc::table) && source.has(sydesc::table)) {
            texts_ = next.open(sydesc::table, "doklad");
            textsThere_.emplace(*texts_, texts_->startingWith(Prefix{next.module() + next.number()}));
        }
        if (next.has(systhb::table) && source.has(systhb::table)) {
            states_ = next.open(systhb::table, "doklad");
            for (const Record& state : states_->startingWith(Prefix{next.module() + next.number()}))
                statesThere_.emplace(stateKey(state), states_->recordNumber());
        }
        // The rules look up the open item of each header written among the ledger lines. One read of the
        // unit's, which the transaction keeps and takes the rows written into, answers those look-ups.
        if (next.has(uckohb::table)) {
            for (const Record& line : next.open(uckohb::table, "saldo").startingWith(Prefix{next.module() + next.number()}))
                (void)line;
        }
        std::size_t lines = 0;
        for (const auto& [document, rows] : oldLines_)
            lines += rows.size();
        // A list read whole costs a read for each few hundred of its rows, and a seek one for each line.
        const int listRows = next.has(skcisl::table) ? next.open(skcisl::table).rowCount() : 0;
        readsWholeLists_ = lines > 256 || int(lines) * 20 > listRows;
    }

    void carry(const Record& header);

private:
    void copyItem(const Record& old);
    void copyTextsAndStates(const DocumentNumber& document);

    const CarryOver& frame_;
    const Unit& source_;
    const Unit& next_;
    Cursor lines_;
    Cursor headers_;
    ByDocument oldLines_, oldTexts_, oldStates_;
    RowsByKey linesThere_;
    RowsByKey headersThere_;
    std::optional<Cursor> texts_;
    std::optional<RowsByKey> textsThere_;
    std::optional<Cursor> states_;
    std::map<QString, RecordNumber> statesThere_;
    /// Whether the unit has lines enough that the next firm's lists are read whole rather than seeked in for
    /// each line.
    bool readsWholeLists_ = false;
    /// The next firm's items of each list, read when a line first needs them.
    std::map<QString, Cursor> items_;
    std::map<QString, RowsByKey> itemsThere_;
};

void UnitOrders::copyItem(const Record& old) {
    if (old[skpzhb::typ] != "SK" && old[skpzhb::typ] != "VK")
        return;
    const TableStem list = old[skpzhb::typ] == "VK" ? vkcisl::table : skcisl::table;
    Cursor oldItems = source_.open(list, "kod");
    if (!readsWholeLists_) {
        Cursor items = next_.open(list, "kod");
        if (!items.seek(old[skpzhb::kod]) && oldItems.seek(old[skpzhb::kod]))
            frame_.write([&] { items.insert(oldItems.record(), asCarriedOver()); });
        return;
    }
    auto known = itemsThere_.find(old[skpzhb::typ]);
    if (known == itemsThere_.end()) {
        // The set keeps the cursor that orders it, so that stays where the map put it.
        Cursor& ordered = items_.emplace(old[skpzhb::typ], next_.open(list, "kod")).first->second;
        known = itemsThere_.emplace(old[skpzhb::typ], RowsByKey(ordered)).first;
    }
    Cursor& items = items_.at(old[skpzhb::typ]);
    RowsByKey& there = known->second;
    const Record wanted = items.newRecord().set(skcisl::kod, old[skpzhb::kod]);
    if (there.find(wanted) || !oldItems.seek(old[skpzhb::kod]))
        return;
    frame_.write([&] {
        items.insert(oldItems.record(), asCarriedOver());
        there.add(items.record(), items.recordNumber());
    });
}

/// The document's texts, over those of the same kind, and its state history, over the row of the same state
/// and end, or added.
void UnitOrders::copyTextsAndStates(const DocumentNumber& document) {
    if (texts_) {
        for (const Record& text : of(oldTexts_, document)) {
            frame_.write([&] {
                if (const std::optional<RecordNumber> at = textsThere_->find(text)) {
                    texts_->goTo(*at);
                    texts_->update(text, asCarriedOver());
                } else {
                    texts_->insert(text, asCarriedOver());
                    textsThere_->add(texts_->record(), texts_->recordNumber());
                }
            });
        }
    }
    if (!states_)
        return;
    for (const Record& state : of(oldStates_, document)) {
        frame_.write([&] {
            const auto found = statesThere_.find(stateKey(state));
            if (found != statesThere_.end()) {
                states_->goTo(found->second);
                states_->update(state, asCarriedOver());
            } else {
                states_->insert(state, asCarriedOver());
                statesThere_.emplace(stateKey(state), states_->recordNumber());
            }
        });
    }
}

void UnitOrders::carry(const Record& header) {
    const DocumentNumber document = header[sypohb::doklad];
    const bool isLate = header[sypohb::phdat] >= frame_.closingDate();
    std::vector<std::pair<Record, std::optional<RecordNumber>>> carried;
    for (const Record& old : of(oldLines_, document)) {
        const Decimal open = openQuantity(old);
        if (open == 0 && !isLate)
            continue;
        copyItem(old);
        const std::optional<RecordNumber> at = linesThere_.find(old);
        const std::optional<Record> present =
            at && lines_.goTo(*at) ? std::optional(lines_.record()) : std::nullopt;
        const Record line = carriedLine(old, present);
        if (line[skpzhb::mnoz] > 0)
            carried.emplace_back(line, present ? at : std::nullopt);
    }
    if (!carried.empty() && !headersThere_.find(header)) {
        copyHeader(frame_, next_, header);
        headersThere_.add(header, 0);
    }
    // The lines keep their keys, and their levels reach the next year's stock states as any order's do.
    WriteContext keepingKeys(next_);
    keepingKeys.Nemenit_cislopz = true;
    for (const auto& [line, at] : carried) {
        frame_.write([&] {
            if (!at) {
                lines_.insert(line, keepingKeys);
                linesThere_.add(line, lines_.recordNumber());
            } else if (lines_.goTo(*at)) {
                lines_.update(line, keepingKeys);
            }
        });
    }
    copyTextsAndStates(document);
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
            // Made in the first transaction, so that what it reads of the next firm is kept there.
            std::optional<UnitOrders> orders;
            for (const Record& header : headersOf(*source)) {
                documents([&] {
                    if (!orders)
                        orders.emplace(frame, *source, *next);
                    orders->carry(header);
                });
            }
            documents.commit();
        }
        progress.advance();
    }
}

} // namespace tavelorn
