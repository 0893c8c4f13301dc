/*
 * Changes the main product line of a stored order in place, together with its serial row, and
 * builds the lines of a new order in working copies. The in-place functions write to the tables at
 * once through cursors they open themselves, and reach the serial row by the line's key.
 * NewOrderLines instead gathers items, serial rows and components that share provisional keys, and
 * stores nothing until insertOrder or saveInto passes the three copies to SaveDoc together. An
 * item comes first, since its serial row needs the key that adding it answers.
 */
#include "cards/batches/order_split.h"

#include "core/context/session.h"
#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

constexpr Field<Decimal> levels[]{skpzhb::mnobje, skpzhb::mnreze, skpzhb::mnblok, skpzhb::mnpovo};

// MNOZ is changed whatever it holds, a level when it is not zero: with MNOZ 1000, MNOBJE 1000 and
// MNREZE 0, setting 600 gives 600, 600 and no entry for MNREZE, while adding 400 gives 1400 and
// 1400.
Changes quantityChanges(const Record& line, const Decimal& quantity, LevelChange change) {
    const auto changed = [&](const Decimal& was) {
        return change == LevelChange::Set ? quantity : was + quantity;
    };
    Changes changes{{skpzhb::mnoz, changed(line[skpzhb::mnoz])}};
    for (const Field<Decimal> level : levels) {
        if (!line[level].isZero())
            changes.push_back({level, changed(line[level])});
    }
    return changes;
}

/// Changes the first live serial row of the item by what `change` makes of it.
void changeSerialRow(const Unit& unit, const QString& key,
                     const std::function<Changes(const Record&)>& change) {
    Cursor serials = unit.open(skschb::table, "cislopz");
    for (const Record& row : serials.startingWith(key)) {
        // The search goes by prefix, so a longer key that begins with this one has to be passed
        // over as well as a cancelled row.
        if (row[skschb::cislopz] != key || row[skschb::zruseno])
            continue;
        serials.update(change(row));
        // One row is changed and a later row of the item stays as it is; without a live row
        // nothing is written.
        return;
    }
}

} // namespace

std::optional<Record> mainLineOf(const Unit& unit, const DocumentNumber& order) {
    for (const Record& item : unit.open(skpzhb::table, "cislopz").startingWith(order)) {
        if (item[skpzhb::hlav] && item[skpzhb::skstr] && !item[skpzhb::zruseno])
            return item;
    }
    return std::nullopt;
}

// Works on a copy because QString::remove changes the string it is called on. Another day leaves
// the S/N whole: "SPH(05.01.2026) B7" cut by 6 January comes back unchanged.
QString withoutDay(const QString& serial, Date day) {
    QString cut = serial;
    return cut.remove("(" + czech::date(day) + ")");
}

void changeMainLine(const Unit& unit, const Record& line, const Decimal& quantity, LevelChange change,
                    const std::optional<QString>& serial) {
    const QString key = line[skpzhb::cislopz];
    Cursor items = unit.open(skpzhb::table, "cislopz");
    // Without the stored line the serial row is left alone too, so the two quantities do not drift
    // apart.
    if (!items.seek(key))
        return;
    // The quantities are reckoned from the row as it is stored now; `line` lends its key alone, so
    // a record read earlier cannot bring back old figures.
    items.update(quantityChanges(items.record(), quantity, change));
    changeSerialRow(unit, key, [&](const Record& row) {
        Changes changes{{skschb::mnoz, change == LevelChange::Set ? quantity : row[skschb::mnoz] + quantity}};
        if (serial)
            changes.push_back({skschb::scislo, *serial});
        return changes;
    });
}

void renameMainLine(const Unit& unit, const Record& line, const QString& serial) {
    changeSerialRow(unit, line[skpzhb::cislopz], [&](const Record&) {
        return Changes{{skschb::scislo, serial}};
    });
}

void recodeMainLine(const Unit& unit, const Record& line, const QString& product) {
    Cursor items = unit.open(skpzhb::table, "cislopz");
    if (items.seek(line[skpzhb::cislopz]))
        items.update({{skpzhb::kod, product}});
    changeSerialRow(unit, line[skpzhb::cislopz], [&](const Record&) {
        return Changes{{skschb::kod, product}};
    });
}

void numberMainLine(const Unit& unit, const Record& line, const QString& serial) {
    const QString key = line[skpzhb::cislopz];
    Cursor serials = unit.open(skschb::table, "cislopz");
    for (const Record& row : serials.startingWith(key)) {
        if (row[skschb::cislopz] == key && !row[skschb::zruseno] && row[skschb::cislouc].trimmed().isEmpty())
            return;
    }
    // Written straight to the table under the key of `line`, which therefore has to be a stored
    // line with its final key and quantity.
    serials.insert({{skschb::cislopz, key},
                    {skschb::skstr, line[skpzhb::skstr]},
                    {skschb::lokace, line[skpzhb::lokace]},
                    {skschb::kod, line[skpzhb::kod]},
                    {skschb::mnoz, line[skpzhb::mnoz]},
                    {skschb::scislo, serial}});
}

NewOrderLines::NewOrderLines(const Unit& unit)
    : unit_(unit), items_(MkDoc(unit.open(skpzhb::table))), serials_(MkDoc(unit.open(skschb::table))),
      components_(MkDoc(unit.open(skkomp::table))) {}

QString NewOrderLines::newKey() {
    // The counter is raised before use, so the first key ends in 00000001, and it is never reset,
    // so no two lines of one object share a key.
    return unit_.module() + unit_.number() + "ZZZZZZZZ" + zeroPadded(++added_, 8);
}

QString NewOrderLines::addLine(Record line) {
    const QString key = newKey();
    items_.insert(line.set({{skpzhb::cislopz, key}, {skpzhb::zmena, true}}));
    return key;
}

void NewOrderLines::addSerialRow(const QString& key, const Record& line, const QString& serial,
                                 const Decimal& quantity) {
    serials_.insert({{skschb::cislopz, key},
                     {skschb::skstr, line[skpzhb::skstr]},
                     {skschb::lokace, line[skpzhb::lokace]},
                     {skschb::kod, line[skpzhb::kod]},
                     {skschb::scislo, serial},
                     {skschb::mnoz, quantity},
                     {skschb::zmena, true}});
}

void NewOrderLines::addMainLine(const Record& main, const Record& header, const Decimal& quantity,
                                const QString& serial, const Changes& also) {
    const Date today = session().gdatum;
    Record line = items_.newRecord();
    for (const auto field :
         {skpzhb::typ, skpzhb::kod, skpzhb::popis, skpzhb::mjedn, skpzhb::lokace, skpzhb::cillok})
        line.set(field, main[field]);
    line.set({{skpzhb::datum, today},
              {skpzhb::datusk, today},
              {skpzhb::mnoz, quantity},
              {skpzhb::mnobje, quantity},
              {skpzhb::prno, header[sypohb::prno]},
              {skpzhb::prkod, header[sypohb::prkod]},
              {skpzhb::stredisko, header[sypohb::stredisko]},
              {skpzhb::projekt, header[sypohb::projekt]},
              {skpzhb::skstr, true},
              {skpzhb::ucstr, true},
              {skpzhb::hlav, true}});
    // Applied after the defaults and before addLine, so `also` can replace a value set above but
    // not the key. The serial row takes `quantity`, whatever MNOZ `also` gives.
    line.set(also);
    const QString key = addLine(line);
    addSerialRow(key, line, serial, quantity);
    // Only the components of the line itself; those of its invoices stay with the old order.
    const QString mainKey = main[skpzhb::cislopz];
    for (const Record& component : unit_.open(skkomp::table, "cislopz").startingWith(mainKey)) {
        if (component[skkomp::cislopz] != mainKey || !component[skkomp::cislouc].trimmed().isEmpty() ||
            component[skkomp::zruseno])
            continue;
        Record copy = components_.newRecord();
        for (const char* field : {"DETNO", "TYP", "KOD", "MNOZ", "DJCENA", "DCENA", "SLEVTYP", "SLEVPROC",
                                  "CENATYP", "CENAPROC", "CKAT", "KOMENT"})
            copy.setValue(field, component.value(field));
        components_.insert(copy.set({{skkomp::cislopz, key}, {skkomp::zmena, true}}));
    }
}

std::optional<Record> NewOrderLines::insertOrder(Record header, const SaveOptions& options) {
    // Numbered anew, visible number included, and held by this session until its items are released.
    header.set({{sypohb::doklad, DocumentNumber()},
                {sypohb::cislodokl, Decimal()},
                {sypohb::ajmeno, session().gaktzamek}});
    stampCreated(header);
    Cursor headers = openHeaders(unit_);
    const Record inserted = MainIns(headers, header, WriteContext(unit_));
    // The lines go under the number of the inserted record, since the one in `header` was blanked
    // above.
    if (!saveInto(inserted[sypohb::doklad], options))
        return std::nullopt;
    return inserted;
}

bool NewOrderLines::saveInto(const DocumentNumber& order, const SaveOptions& options) {
    // No items means nothing to save and counts as success, so an order may be made of a header
    // alone.
    if (items_.rowCount() == 0)
        return true;
    return SaveDoc(unit_, order, {items_, &serials_, &components_}, options).ok();
}

// Makes the record without inserting it, so the caller can still set a key and other values first.
Record copyOfLine(const Cursor& copy, const Record& line) {
    Record made = copy.newRecord();
    made.copyFrom(line);
    return made;
}

} // namespace tavelorn
