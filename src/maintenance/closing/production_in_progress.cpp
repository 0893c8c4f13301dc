#include "core/writes/working_copy.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "handles/uckohb.h"
#include "maintenance/closing/carried_documents.h"
#include "maintenance/closing/closing_document.h"
#include "maintenance/closing/open_work.h"

namespace tavelorn {
namespace {

/// Before 2008 a production order carried its posted stock items through the closing store, and tied each
/// to its old line by a serial number; since, what was posted is carried as work.
bool carriesThroughTheStore(const CarryOver& frame) {
    return frame.closingDate().year() < 2008;
}

/// What the order's production postings have gathered in work in progress (cause "I"), debit less credit.
Decimal workInProgress(const Unit& unit, const DocumentNumber& order) {
    Decimal balance;
    for (const Record& line : unit.open(uckohb::table, "doklad").startingWith(order)) {
        if (line[uckohb::zruseno] || line[uckohb::doklad] != order || line[uckohb::pricina] != "I")
            continue;
        balance += line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka];
    }
    return balance;
}

bool isProductLine(const Record& item) {
    return item[skpzhb::hlav] && item[skpzhb::mnoz] != item[skpzhb::dodano];
}

/// A product partly received: the part received stays with the closed year, the rest is made in the next.
bool isSplitProduct(const Record& item) {
    return item[skpzhb::hlav] && item[skpzhb::skstr] && item[skpzhb::dodano] != 0 &&
           item[skpzhb::mnoz] != item[skpzhb::dodano];
}

/// "VY0120260001" + "UZ" + "000002" for the line "VY0120260001" + "00000002": the key of the received part of
/// a split product line.
QString splitKey(const QString& key) {
    return key.left(12) + "UZ" + key.mid(14);
}

struct CarriedOrder {
    const CarriedUnit& unit;
    Cursor items;
    Cursor serials;
    Cursor vouchers;  // the closed year's postings of the items
    Cursor nextItems; // the next year's items
    /// Only before 2008, when the posted goods wait in the closing store.
    std::optional<ClosingStoreLines> closingLines;

    bool throughStore() const { return closingLines.has_value(); }

    void addSerial(const Record& item, const QString& oldKey) {
        Record serial = serials.newRecord().copyFrom(item);
        serial.set(skschb::scislo, oldKey);
        serials.insert(serial);
    }
    void carry(const Record& old);
    void carrySplit(Record line, const Record& posted);
};

/// An item that the order has posted is carried with what was posted: its quantity and its value.
void CarriedOrder::carry(const Record& old) {
    Record item = carriedCopy(items, old, unit.next);
    const QString key = old[skpzhb::cislopz];
    const bool isPosted = vouchers.seek(key);
    if (isPosted && isSplitProduct(old)) {
        carrySplit(item, vouchers.record());
        return;
    }
    if (!isPosted) {
        items.insert(item);
        if (throughStore() && !isSplitProduct(old))
            addSerial(item, key);
        return;
    }
    const Decimal posted = vouchers[skuchb::mnoz];
    const bool waitsInTheStore = throughStore() && item[skpzhb::typ] == "SK";
    if (!throughStore())
        item.set(skpzhb::typ, "VK");
    else if (waitsInTheStore)
        item.set(skpzhb::lokace, "UZ");
    // Only what was posted goes on, so the levels of the old line have nothing left to wait for.
    item.set({{skpzhb::mnoz, posted},
              {skpzhb::dcena, vouchers[skuchb::cena]},
              {skpzhb::cena, vouchers[skuchb::cena]},
              {skpzhb::mnobje, Decimal()},
              {skpzhb::mnreze, Decimal()},
              {skpzhb::mnblok, Decimal()},
              {skpzhb::mnpovo, Decimal()}});
    // What the next year has of the item is its own: delivered and posted there, by the vouchers that its
    // rules count. The item waits for what of the posted quantity the next year has not taken up yet, so
    // that a run after one that broke off posts nothing twice.
    const bool isThere = nextItems.seek(key);
    if (!isThere) {
        item.set({{skpzhb::mnozuc, Decimal()},
                  {skpzhb::dodano, Decimal()},
                  {skpzhb::ucena, Decimal()},
                  {skpzhb::ucenadph, Decimal()},
                  {skpzhb::mnpovo, posted}});
        if (throughStore())
            addSerial(item, key);
        if (waitsInTheStore)
            closingLines->add(item, key);
    } else {
        if (waitsInTheStore && !old[skpzhb::skstr])
            closingLines->reprice(old, key, vouchers[skuchb::cena]);
        // The line is of what the closed year posted: a quantity raised in the next year since goes back to
        // it, but never below what the next year has delivered or waits for on the line.
        const Record& there = nextItems.record();
        const Decimal taken = there[skpzhb::dodano] + there[skpzhb::mnpovo];
        item.set({{skpzhb::mnoz, std::max(posted, taken)},
                  {skpzhb::mnozuc, there[skpzhb::mnozuc]},
                  {skpzhb::dodano, there[skpzhb::dodano]},
                  {skpzhb::ucena, there[skpzhb::ucena]},
                  {skpzhb::ucenadph, there[skpzhb::ucenadph]},
                  {skpzhb::mnpovo, there[skpzhb::mnpovo] + std::max(posted - taken, Decimal())}});
    }
    items.insert(item);
}

/// The rest of the product stays to be made under its own key, and is received into stock when it is; the
/// part received goes under the split key as a cost of the order that takes the product's value out of the
/// work carried, since the closed year has received it already.
void CarriedOrder::carrySplit(Record line, const Record& posted) {
    const Decimal rest = line[skpzhb::mnoz] - line[skpzhb::dodano];
    Record remaining = line;
    remaining.set({{skpzhb::mnoz, rest},
                   {skpzhb::mnozuc, Decimal()},
                   {skpzhb::dodano, Decimal()},
                   {skpzhb::ucena, Decimal()},
                   {skpzhb::ucenadph, Decimal()},
                   {skpzhb::dcena, (line[skpzhb::djcena] * rest).rounded(2)},
                   {skpzhb::cena, (line[skpzhb::djcena] * rest).rounded(2)}});
    // The rest is only ordered: the levels of the old line waited for more than is left.
    for (Field<Decimal> level : {skpzhb::mnpovo, skpzhb::mnreze, skpzhb::mnblok})
        remaining.set(level, Decimal());
    if (!throughStore())
        remaining.set(skpzhb::mnobje, rest);
    else
        remaining.set(skpzhb::mnobje, std::min(line[skpzhb::mnobje], rest));
    items.insert(remaining);

    const Decimal quantity = posted[skuchb::mnoz];
    Record received = line;
    received.set({{skpzhb::cislopz, splitKey(line[skpzhb::cislopz])},
                  {skpzhb::typ, "VK"},
                  {skpzhb::hlav, false},
                  {skpzhb::lokace, "UZ"},
                  {skpzhb::mnoz, quantity},
                  {skpzhb::ucena, Decimal()},
                  {skpzhb::ucenadph, Decimal()},
                  {skpzhb::mnpovo, Decimal()},
                  {skpzhb::mnreze, Decimal()},
                  {skpzhb::mnblok, Decimal()},
                  {skpzhb::mnobje, Decimal()}});
    // Permitted, it is posted by the save, and is then delivered and posted as the closed year received it.
    const bool isThere = nextItems.seek(received[skpzhb::cislopz]);
    if (!throughStore())
        received.set({{skpzhb::mnpovo, quantity - (isThere ? nextItems[skpzhb::mnozuc] : Decimal())},
                      {skpzhb::dodano, isThere ? nextItems[skpzhb::dodano] : Decimal()},
                      {skpzhb::mnozuc, isThere ? nextItems[skpzhb::mnozuc] : Decimal()},
                      {skpzhb::dcena, -posted[skuchb::cena]},
                      {skpzhb::cena, -posted[skuchb::cena]},
                      {skpzhb::ucstr, false}});
    else
        received.set({{skpzhb::dodano, Decimal()},
                      {skpzhb::mnozuc, Decimal()},
                      {skpzhb::dcena, posted[skuchb::cena]},
                      {skpzhb::cena, posted[skuchb::cena]}});
    items.insert(received);
}

/// The history of the unit's states: that of its stock set where the firm keeps one, or else the unit's own.
QString historyTable(const Unit& unit) {
    return unit.has(systhb::table) ? unit.tableName(systhb::table) : unit.module() + "STHB" + unit.number();
}

/// The closed year's state history of a carried order follows the next year's, where the order lives on: row
/// by row in their order, each old row keeping its own number, with what is left over added or deleted.
void followStateHistory(const CarryOver& frame, const CarriedUnit& unit, const DocumentNumber& order) {
    const QString table = historyTable(unit.open), nextTable = historyTable(unit.next);
    if (!frame.open().has(table) || !frame.next().has(nextTable))
        return;
    const std::vector<Record> present = frame.next().open(nextTable, "doklad").startingWith(order).records();
    Cursor old = frame.open().open(table, "doklad");
    const std::vector<Record> before = old.startingWith(order).records();
    if (present.empty() || before.empty())
        return;
    frame.writeOpen([&] {
        Cursor rows = frame.open().open(table, "doklad");
        std::size_t at = 0;
        for (const Record& row : rows.startingWith(order)) {
            if (at < present.size()) {
                Record changed = row;
                changed.copyFrom(present[at++]);
                if (row.has("NRREC"))
                    changed.setValue("NRREC", row.value("NRREC"));
                if (changed != row)
                    rows.update(changed, asCarriedOver());
            } else {
                rows.remove();
            }
        }
        for (; at < present.size(); ++at)
            rows.insert(present[at], asCarriedOver());
    });
}

Cursor newCopy(const Cursor& table, const QString& tag) {
    return MkDoc(table, Order{tag});
}

void carryOrder(const CarryOver& frame, const CarriedUnit& unit, const OpenWork& work, const Record& header,
                bool hasWorkInProgress, const std::optional<DocumentNumber>& closingDocument,
                StepProgress& progress) {
    const DocumentNumber order = header[sypohb::doklad];
    std::vector<Record> old = unit.open.open(skpzhb::table, "cislopz").startingWith(order).records();
    // An order with nothing left to make is carried all the same while it has work in progress: that is an
    // asset of the books, which would otherwise be missing from the next year's.
    if (std::ranges::none_of(old, isProductLine) && !hasWorkInProgress)
        return;
    progress.show(QString::number(frame.closingDate().year()).rightJustified(10) + " " + order.text());
    CarriedOrder carried{.unit = unit,
                         .items = newCopy(unit.next.open(skpzhb::table), "cislopz"),
                         .serials = newCopy(unit.next.open(skschb::table), "cislopz"),
                         .vouchers = unit.open.open(skuchb::table, "cislopz"),
                         .nextItems = unit.next.open(skpzhb::table, "cislopz"),
                         .closingLines = {}};
    if (closingDocument)
        carried.closingLines.emplace(unit, *closingDocument);
    for (const Record& item : old)
        carried.carry(item);
    if (carried.items.rowCount() == 0)
        return;
    copyHeader(frame, order);
    const bool hasSerials = carried.serials.rowCount() > 0;
    const WorkingCopies items{carried.items, hasSerials ? &carried.serials : nullptr};
    if (carried.closingLines)
        carried.closingLines->saveAround(frame, order, items, keepingKeys(work.closingAccount));
    else
        saveUnder(frame, order, items, keepingKeys(work.closingAccount));
    followStateHistory(frame, unit, order);
}

/// An order finished since an earlier run keeps in the next year only what was posted there.
void trimOrder(const CarryOver& frame, const CarriedUnit& unit, const OpenWork& work,
               const DocumentNumber& order) {
    Cursor items = newCopy(unit.next.open(skpzhb::table), "cislopz");
    for (const Record& present : unit.next.open(skpzhb::table, "cislopz").startingWith(order)) {
        Record item = items.newRecord().copyFrom(present).set(skpzhb::zmena, true);
        if (item[skpzhb::mnozuc] > 0)
            item.set({{skpzhb::dodano, Decimal()},
                      {skpzhb::mnpovo, Decimal()},
                      {skpzhb::mnblok, Decimal()},
                      {skpzhb::mnreze, Decimal()},
                      {skpzhb::mnobje, Decimal()}});
        else
            item.set(skpzhb::zruseno, true);
        items.insert(item);
    }
    if (items.rowCount() > 0)
        saveUnder(frame, order, {items}, keepingKeys(work.closingAccount));
}

void carryUnit(const CarryOver& frame, const CarriedUnit& unit, const OpenWork& work,
               StepProgress& progress) {
    // Goods waiting in the closing store need the closing internal document that puts them there.
    std::optional<DocumentNumber> closingDocument;
    if (carriesThroughTheStore(frame)) {
        closingDocument = closingInternalDocument(frame, unit, work);
        if (!closingDocument)
            return;
    } else {
        makeClosingInternalDocument(frame, unit.next.sets().accounting, work.kodp, work.closingAccount);
        makeClosingStore(frame, unit.next.sets().stock);
    }
    for (const Record& header : headersOf(unit.open)) {
        const DocumentNumber order = header[sypohb::doklad];
        const bool hasWorkInProgress = !workInProgress(unit.open, order).isZero();
        if (!header[sypohb::ukonceno] || hasWorkInProgress)
            carryOrder(frame, unit, work, header, hasWorkInProgress, closingDocument, progress);
        else
            trimOrder(frame, unit, work, order);
    }
}

} // namespace

void PRENESVYR(const CarryOver& frame, const OpenWork& work) {
    const OnClosingDay closingDay(frame);
    StepProgress progress(frame, tickedRows(frame, work, {"VYR"}));
    const auto isProduction = [](const Record& module) { return module[symods::typm] == "V"; };
    for (const CarriedUnit& unit : unitsToCarry(frame, work, "VYR", isProduction)) {
        progress.show(unit.row.value("MODUL").text() + " " + unit.open.number() + " " +
                      unit.row.value("NAZEV").text().trimmed());
        carryUnit(frame, unit, work, progress);
        progress.advance();
    }
}

} // namespace tavelorn
