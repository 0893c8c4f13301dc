#include "maintenance/closing/code_lists.h"

#include "handles/audit.h"
#include "handles/child_row.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sysprs.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/firms/data_folders.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "platform/storage/key.h"
#include "platform/tables/work_areas.h"

#include <set>

namespace tavelorn {
namespace {

constexpr Field<bool> zruseno{"ZRUSENO"};
constexpr Field<QString> kod{"KOD"};
constexpr Field<QString> mena{"MENA"};
constexpr Field<QString> mjedn{"MJEDN"};
constexpr Field<Date> platiod{"PLATIOD"};

/// The first day of the period of the firm whose data are in that database.
Date startOfFirmIn(const Database& firm) {
    for (const Record& row : openTable(symain::table).all()) {
        if (isSameFolder(row[symain::pathf].trimmed(), firm.folder()))
            return row[symain::startdat];
    }
    throw Error("Žádná firma nemá data v adresáři " + firm.folder() + ".");
}

QStringList fieldList(const QString& text) {
    QStringList fields;
    for (const QString& field : text.split(u',', Qt::SkipEmptyParts))
        fields << upper(field.trimmed());
    return fields;
}

Record carried(const Cursor& into, const Record& row) {
    return into.newRecord().copyFrom(row);
}

/// The old row over the new one, but for what the next firm keeps of its own.
Record overwritten(const Record& current, const Record& row, const QStringList& kept) {
    Record result = Record(current).copyFrom(row);
    for (const QString& field : kept + QStringList{"NRREC"}) {
        if (current.has(field))
            result.setValue(field, current.value(field));
    }
    return result;
}

/// A new row gets what a blank row has in the fields that the next firm keeps of its own.
Record added(const Cursor& into, const Record& row, const QStringList& kept) {
    const Record blank = into.newRecord();
    Record result = carried(into, row);
    for (const QString& field : kept) {
        if (blank.has(field))
            result.setValue(field, blank.value(field));
    }
    return result;
}

bool changedLater(const Record& old, const Record& current) {
    return old.has(audit::datopra) && old[audit::datopra] > current[audit::datopra];
}

/// Walks the rows of a code from the latest: those of the new period as they are, and the first earlier one
/// moved to the period's first day, where the next firm lacks them. `dated` is ordered by the code and the
/// date descending; `there` holds the next firm's rows in the order of `into`.
void carryDatedRows(Walk rows, Cursor& into, RowsByKey& there, const QString& dateField, Date start,
                    bool untilFirstEarlier, Batches& writes) {
    for (const Record& row : rows) {
        Record copy = carried(into, row);
        const bool earlier = row.value(dateField).date() < start;
        if (earlier)
            copy.setValue(dateField, start);
        if (!there.find(copy))
            writes([&] {
                into.insert(copy, asCarriedOver());
                there.add(copy, into.recordNumber());
            });
        if (earlier && untilFirstEarlier)
            return;
    }
}

/// The units of the module in the next firm, in their order.
QStringList unitsOf(Database& next, const QString& module) {
    QStringList units;
    for (const Record& unit : next.open(syjedn::table.inSet("00"), "jednno").startingWith(module))
        units << unit[syjedn::jednno];
    return units;
}

bool bothHave(Database& old, Database& next, const QStringList& tables) {
    for (const QString& table : tables) {
        if (!old.has(table) || !next.has(table))
            return false;
    }
    return true;
}

} // namespace

void APPESOUB(const QString& table, Database& old, Database& next) {
    Batches writes(next);
    writes([&] { next.empty(table); });
    Cursor into = next.open(table);
    for (const Record& row : old.open(table).all())
        writes([&] { into.insert(carried(into, row), asCarriedOver()); });
    writes.commit();
}

void APPESOUBKONTR(const QString& table, Database& old, Database& next, const QString& tag,
                   const QString& excluded) {
    Cursor into = next.open(table);
    Cursor from = old.open(table);
    if (!into.hasTag(tag) || !from.hasTag(tag))
        return;
    from.orderBy(tag);
    into.orderBy(tag);
    const QStringList kept = fieldList(excluded);
    // Both tables in one walk each, the next firm's first: seeking each row there would be a read a row.
    RowsByKey there(into);
    Batches writes(next);
    for (const Record& row : from.all()) {
        const std::optional<RecordNumber> at = there.find(row);
        if (!at) {
            writes([&] {
                into.insert(added(into, row, kept), asCarriedOver());
                there.add(into.record(), into.recordNumber());
            });
            continue;
        }
        if (!row.has(audit::datopra))
            continue;
        // Only the rows that may have changed later are read again, to be compared.
        into.goTo(*at);
        if (changedLater(row, into.record()))
            writes([&] { into.update(overwritten(into.record(), row, kept), asCarriedOver()); });
    }
    writes.commit();
}

void APPESOUBLAST(const QString& codeList, const QString& dated, Database& old, Database& next,
                  const QString& key, const QString& dateField, const QString& tag) {
    const Date start = startOfFirmIn(next);
    const Formula codeOf(key);
    Cursor from = old.open(dated, tag, Direction::Descending);
    Cursor into = next.open(dated, tag);
    RowsByKey there(into);
    Batches writes(next);
    for (const Record& code : next.open(codeList).all()) {
        const QString leading = codeOf.evaluate(code).toDisplay();
        carryDatedRows(from.startingWith(Prefix{leading}), into, there, dateField, start, true, writes);
    }
    writes.commit();
}

void APPELASTCENY(const QString& items, const QString& prices, Database& old, Database& next) {
    const Date start = startOfFirmIn(next);
    const auto live = [](const Record& price) { return !price.has(zruseno) || !price[zruseno]; };
    Cursor from = old.open(prices, "kod", Direction::Descending);
    from.setTest(live);
    Cursor into = next.open(prices, "kod");
    into.setTest(live);
    RowsByKey there(into);
    std::set<QString> itemsThere;
    for (const Record& item : next.open(items).all())
        itemsThere.insert(item[kod]);
    Batches writes(next);
    // The older rows of a currency and unit find the one moved to the first day, and stay behind. The
    // closed year's prices are read in one walk, not an item at a time.
    for (const Record& price : from.all()) {
        if (!itemsThere.contains(price[kod]))
            continue;
        Record copy = carried(into, price);
        if (copy[platiod] < start)
            copy.set(platiod, start);
        if (!there.find(copy))
            writes([&] {
                into.insert(copy, asCarriedOver());
                there.add(copy, into.recordNumber());
            });
    }
    writes.commit();
}

void ZPRACJEDNCISL(const QString& module, const QString& stem, Database& old, Database& next,
                   const QString& tag, const QString& excluded) {
    for (const QString& unit : unitsOf(next, module)) {
        if (bothHave(old, next, {stem + unit}))
            APPESOUBKONTR(stem + unit, old, next, tag, excluded);
    }
}

void ZPRACJEDNLASTCISL(const QString& module, const QString& codeListStem, const QString& stem, Database& old,
                       Database& next, const QString& tag, const QString& key, const QString& dateField) {
    for (const QString& unit : unitsOf(next, module)) {
        if (bothHave(old, next, {codeListStem + unit, stem + unit}))
            APPESOUBLAST(codeListStem + unit, stem + unit, old, next, key, dateField, tag);
    }
}

void ZPRACJEDNCSCI(const QString& module, const QString& itemStem, const QString& priceStem, Database& old,
                   Database& next) {
    for (const QString& unit : unitsOf(next, module)) {
        if (bothHave(old, next, {itemStem + unit, priceStem + unit}))
            APPELASTCENY(itemStem + unit, priceStem + unit, old, next);
    }
}

void PRENESCISL(const CarryOver& frame) {
    const Scope lent{{"_oldcesta", Value(frame.open().folder())},
                     {"_novacesta", Value(frame.next().folder())},
                     {"_novefino", Value(frame.nextRow()[symain::fino])}};
    // A formula may read the next period from the firm's row, as main.startdat.
    std::optional<KeepPlace> place;
    if (Cursor* firms = workAreas::find("main")) {
        place.emplace(*firms);
        const int nextFino = frame.nextRow()[symain::fino];
        firms->locate([nextFino](const Record& firm) { return firm[symain::fino] == nextFino; });
    }

    const std::vector<Record> registry = frame.open().open(sysprs::table.inSet("00")).all().records();
    StepProgress progress(frame, int(registry.size()));
    for (const Record& row : registry) {
        progress.show(row[sysprs::prefix] + row[sysprs::soubor]);
        if (!row[sysprs::uzplnit].trimmed().isEmpty())
            Formula(row[sysprs::uzplnit]).evaluate();
        progress.advance();
    }
}

} // namespace tavelorn
