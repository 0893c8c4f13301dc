/*
 * Collects the lines that one save adds to a production order, in a working copy of the item table
 * that the caller then hands to the document save. Each add method looks up a card or a planned
 * line, settles sign, price and key, and inserts a marked line into the copy. Issues of material
 * first draw on an advance, that is, goods already issued or released for the order, and write a
 * line just for the rest. The counter added_ both numbers new keys and tells whether there is
 * anything to save, so a line that keeps an existing key must raise it by hand. lastKey_ holds the
 * key of the line last prepared, for the serial numbers that refer to it.
 */
#include "cards/records/order_lines.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/writes/working_copy.h"
#include "documents/stock/stock_figures.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "handles/vyspec.h"
#include "platform/values/text.h"
#include "pricing/card.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/prices/price_engine.h"
#include "pricing/prices/stock_prices.h"
#include "pricing/terms.h"

namespace tavelorn {
namespace {

// Rows come in the order of the cursor's tag, and the first one not cancelled wins; cancelled rows
// of the same type are passed over.
std::optional<Record> plannedOf(Cursor& rows, const DocumentNumber& order, const QString& type) {
    for (const Record& row : rows.startingWith(order, type)) {
        if (!row[vyspec::zruseno])
            return row;
    }
    return std::nullopt;
}

/// The first type of `types` that the order plans a live material of.
std::optional<Record> plannedOf(Cursor& rows, const DocumentNumber& order,
                                std::initializer_list<const char*> types) {
    // The order of the list is the order of preference: a later type is looked at when the earlier
    // ones have no live row.
    for (const char* type : types) {
        if (std::optional<Record> row = plannedOf(rows, order, QString::fromLatin1(type)))
            return row;
    }
    return std::nullopt;
}

// No row gives an empty code, which cardRow and plannedLineOf in turn answer with nothing.
QString codeOf(const std::optional<Record>& row) {
    return row ? QString((*row)[vyspec::kod]) : QString();
}

/// A line's quantity, all of it permitted at once, at its unit price and total.
void setPriced(Record& line, const Decimal& quantity, const Decimal& price, const Decimal& total) {
    // Takes the figures as they are given: callers that write returns pass the absolute quantity
    // and keep the sign in the total.
    line.set({{skpzhb::mnoz, quantity},
              {skpzhb::mnpovo, quantity},
              {skpzhb::djcena, price},
              {skpzhb::dcena, total},
              {skpzhb::cena, total}});
}

// A blank code is answered before the table is opened, and an unknown one gives nothing, so
// callers have one test for both.
std::optional<Record> cardRow(const Unit& unit, TableStem table, const QString& code) {
    if (code.trimmed().isEmpty())
        return std::nullopt;
    Cursor cards = unit.open(table, "kod");
    if (!cards.seek(code))
        return std::nullopt;
    return cards.record();
}

/// The order's price of a work item for its partner, by the quantity of minutes, in the home currency.
Decimal overheadPrice(const Unit& unit, const Record& header, const Record& workItem,
                      const Decimal& minutes) {
    // The empty currency at rate 1 stands for the home currency. The price type and the partner
    // come from the order's header, the date is the working date of the session.
    const Terms terms{.priceType = PriceType::of(header[sypohb::cena]),
                      .date = session().gdatum,
                      .currency = {QString(), 1},
                      .partner = header[sypohb::prkod]};
    return URCI_CENU(unit, Card{"VK", workItem}, terms, {.receipt = false, .quantity = minutes}).amount;
}

} // namespace

QString plannedMaterial(const Unit& unit, const DocumentNumber& order,
                        std::initializer_list<const char*> types) {
    return codeOf(plannedRow(unit, order, types));
}

std::optional<Record> plannedRow(const Unit& unit, const DocumentNumber& order,
                                 std::initializer_list<const char*> types) {
    Cursor rows = unit.open(vyspec::table, "doklad");
    return plannedOf(rows, order, types);
}

// Front and back are looked up on one cursor. PAPIR stands last, so paper is named when no live
// plastic of the front is planned.
SheetPlan sheetPlanOf(const Unit& unit, const DocumentNumber& order, bool withPaper) {
    Cursor rows = unit.open(vyspec::table, "doklad");
    return {withPaper ? codeOf(plannedOf(rows, order, {"PPLAST", "POPLAST", "PAPIR"}))
                      : codeOf(plannedOf(rows, order, {"PPLAST", "POPLAST"})),
            codeOf(plannedOf(rows, order, {"ZPLAST", "ZOPLAST"}))};
}

// The header is the record the caller read before the save, and its partner, centre and project go
// onto new lines.
OrderLines::OrderLines(const Unit& unit, const Record& header, QString location)
    : unit_(unit), header_(header), location_(std::move(location)), items_(MkDoc(unit.open(skpzhb::table))) {}

// Asks the counter and not the copy. saveOperation skips the document save when this is true, so a
// line inserted without raising added_ would be lost.
bool OrderLines::isEmpty() const {
    return added_ == 0;
}

// Joins the order number, "Z" and a counter of seven digits: the first key tried in a save ends in
// "Z0000001". The counter never steps back, so keys drawn within one save differ from each other.
QString OrderLines::newKey() {
    // Stored items are numbered by digits alone, unless a save kept the key it was given.
    Cursor stored = unit_.open(skpzhb::table, "cislopz");
    const QString order = DocumentNumber(header_[sypohb::doklad]).text();
    QString key;
    // The counter rises before every try, so a key that an earlier save left in the table is
    // passed over and the next number is tried.
    do
        key = order + "Z" + zeroPadded(++added_, 7);
    while (stored.seek(key));
    return key;
}

// Prepares a line with its key, card data, places, dates and header data, but neither prices nor
// inserts it; the caller does both. An empty `at` means the window's location. Work has no target
// location, since nothing is moved.
Record OrderLines::newLine(const QString& type, const Record& card, bool receipt, const QString& at) {
    const bool isWork = type == u"VK";
    const QString location = at.isEmpty() ? location_ : at;
    const Date today = session().gdatum;
    // Set here so that a caller can attach serial numbers to the line after inserting it.
    lastKey_ = newKey();
    Record line = items_.newRecord();
    line.set({{skpzhb::cislopz, lastKey_},
              {skpzhb::typ, type},
              {skpzhb::kod, isWork ? QString(card[vkcisl::kod]) : QString(card[skcisl::kod])},
              {skpzhb::popis, isWork ? QString(card[vkcisl::popis]) : QString(card[skcisl::popis])},
              {skpzhb::mjedn, isWork ? QString(card[vkcisl::mjedn]) : QString(card[skcisl::mjedn])},
              {skpzhb::lokace, location},
              {skpzhb::cillok, isWork ? QString() : location},
              {skpzhb::datum, today},
              {skpzhb::datusk, today},
              {skpzhb::prno, header_[sypohb::prno]},
              {skpzhb::prkod, header_[sypohb::prkod]},
              {skpzhb::stredisko, header_[sypohb::stredisko]},
              {skpzhb::projekt, header_[sypohb::projekt]},
              {skpzhb::skstr, receipt},
              {skpzhb::ucstr, PLNUCSTR(unit_, receipt)}});
    // A line made here is consumption. Without the mark advanceOf could take it for an advance in
    // a later save and draw on it again.
    markConsumed(line);
    return line;
}

// Works on a copy of the record, so the caller's line stays without the change mark.
void OrderLines::insert(const Record& line) {
    Record marked = line;
    marked.set(skpzhb::zmena, true);
    items_.insert(marked);
}

// The line's own key in KRODKAZ is the mark; advanceOf passes over any item where that field is
// filled.
void OrderLines::markConsumed(Record& line) {
    line.set(skpzhb::krodkaz, line[skpzhb::cislopz]);
}

// Writes over the line of the same key if the copy has one, otherwise inserts it. The counter
// rises on the first insert, so that a save which merely settles an advance is not held empty.
void OrderLines::put(const Record& line) {
    const QString key = line[skpzhb::cislopz];
    if (items_.locate([&](const Record& row) { return row[skpzhb::cislopz] == key; })) {
        Record marked = line;
        items_.update(marked.set(skpzhb::zmena, true));
        return;
    }
    ++added_;
    insert(line);
}

// Finds the advance of a material once per save and keeps it with what has been drawn so far. The
// search reads the stored items, which do not show this save's draws, so the running amount has to
// live in advances_.
OrderLines::Advance* OrderLines::advanceOf(const QString& code) {
    const auto known = advances_.find(code);
    // An empty entry means the search was made and found nothing; it is not repeated.
    if (known != advances_.end())
        return known->second ? &*known->second : nullptr;
    std::optional<Advance>& found = advances_[code];
    const DocumentNumber order = header_[sypohb::doklad];
    for (const Record& item : unit_.open(skpzhb::table, "cislopz").startingWith(order)) {
        if (item[skpzhb::hlav] || item[skpzhb::skstr] || item[skpzhb::zruseno] ||
            item[skpzhb::typ] != u"SK" || item[skpzhb::kod] != code || !item[skpzhb::krodkaz].isEmpty())
            continue;
        // The advance left stock where the line issues from, for the workplace it names.
        if (item[skpzhb::cillok] != location_ && item[skpzhb::lokace] != location_)
            continue;
        // What was delivered less what has already been returned, never below 0: 100 delivered and
        // 30 returned leave 70.
        const Decimal issued = std::max(Decimal(), item[skpzhb::dodano] - item[skpzhb::mnozopr]);
        const Decimal permitted = item[skpzhb::mnpovo];
        // The first item with something left to draw on is taken, and later ones are not added to
        // it.
        if (issued + permitted > 0) {
            found = Advance{item, issued, permitted, {}, {}};
            break;
        }
    }
    return found ? &*found : nullptr;
}

// Answers what the advance does not cover. With 70 issued and 30 permitted, a demand of 120 takes
// 100 and answers 20; a further demand of 10 takes nothing and answers 10. Zero and negative
// quantities pass through untouched, since a return draws on nothing.
Decimal OrderLines::drawOnAdvance(const QString& code, const Decimal& quantity) {
    if (quantity <= 0)
        return quantity;
    Advance* advance = advanceOf(code);
    if (!advance)
        return quantity;
    const Decimal taken = std::min(advance->issued + advance->permitted - advance->taken, quantity);
    advance->taken += taken;
    // Settled after every draw, because the caller does not say which draw is the last one.
    settle(*advance);
    return quantity - taken;
}

// Works out the advance's line and its return anew from the stored record and the whole amount
// taken, not from the previous settlement, so repeated draws do not add up twice. With 70 issued,
// 30 permitted and 50 taken, 20 come back and the release of 30 is withdrawn.
void OrderLines::settle(Advance& advance) {
    const Record& planned = advance.planned;
    const QString plannedKey = planned[skpzhb::cislopz];
    // What left stock is used first; of what waits, the release of the unused part is taken back.
    const Decimal fromIssued = std::min(advance.taken, advance.issued);
    const Decimal unusedIssue = advance.issued - fromIssued;
    // With 80 taken out of 70 issued and 30 permitted, 10 come from the release, and the other 20
    // are withdrawn.
    const Decimal unusedRelease = advance.permitted - (advance.taken - fromIssued);
    Record settled = planned;
    // The mark in KRODKAZ closes the advance for later saves. MNOZOPR rises by what the return
    // line below brings back, so the next reading of delivered less returned leaves it out.
    settled.set({{skpzhb::krodkaz, plannedKey},
                 {skpzhb::mnozopr, planned[skpzhb::mnozopr] + unusedIssue},
                 {skpzhb::mnoz, planned[skpzhb::mnoz] - unusedRelease},
                 {skpzhb::mnpovo, planned[skpzhb::mnpovo] - unusedRelease}});
    // The totals are replaced when the quantity changed; otherwise the stored ones stay, even if
    // they differ from quantity times price.
    const Decimal total = (settled[skpzhb::mnoz] * planned[skpzhb::djcena]).rounded(2);
    if (!unusedRelease.isZero())
        settled.set({{skpzhb::dcena, total}, {skpzhb::cena, total}});
    put(settled);
    // A later draw may use up what an earlier one had set to come back: with 70 issued, taking 50
    // writes a return of 20, and taking 20 more has to remove it again.
    if (unusedIssue.isZero()) {
        if (!advance.returnKey.isEmpty() &&
            items_.locate([&](const Record& row) { return row[skpzhb::cislopz] == advance.returnKey; }))
            items_.remove();
        advance.returnKey.clear();
        return;
    }
    // The key is kept with the advance, so further draws rewrite the same return line instead of
    // adding another.
    if (advance.returnKey.isEmpty())
        advance.returnKey = newKey();
    // Wholly returned from the start, so that it is never offered for a return itself.
    Record back = planned;
    // Goods that come back lower the order's cost, so the quantity stays positive and the total is
    // negative.
    const Decimal value = (unusedIssue * planned[skpzhb::djcena]).rounded(2);
    // ARADEK ties the return to the line it was issued by. KRODKAZ, filled on the settled line, is
    // emptied here.
    back.set({{skpzhb::cislopz, advance.returnKey},
              {skpzhb::aradek, plannedKey},
              {skpzhb::krodkaz, QString()},
              {skpzhb::lokace, location_},
              {skpzhb::skstr, true},
              {skpzhb::ucstr, PLNUCSTR(unit_, true)},
              {skpzhb::mnoz, unusedIssue},
              {skpzhb::mnpovo, unusedIssue},
              {skpzhb::mnozopr, unusedIssue},
              {skpzhb::dcena, -value},
              {skpzhb::cena, -value},
              {skpzhb::datum, session().gdatum},
              {skpzhb::datusk, session().gdatum}});
    // The return starts as a copy of the planned line and would otherwise carry its delivered,
    // reserved and booked amounts as its own.
    for (const Field<Decimal> level :
         {skpzhb::mnobje, skpzhb::mnreze, skpzhb::mnblok, skpzhb::dodano, skpzhb::mnozuc, skpzhb::ucena})
        back.set(level, Decimal());
    if (items_.locate([&](const Record& row) { return row[skpzhb::cislopz] == advance.returnKey; }))
        items_.update(back.set(skpzhb::zmena, true));
    else
        insert(back);
}

// False when there are no minutes or no such work card; an existing card with a price of 0 still
// gets its line.
bool OrderLines::addOverhead(const QString& workCode, const Decimal& minutes) {
    if (minutes.isZero())
        return false;
    const std::optional<Decimal> price = workPrice(workCode, minutes);
    return price && addWork(workCode, *price, minutes, {location_, QString()});
}

// No value means that the card is unknown, which a caller can tell from a price of 0.
std::optional<Decimal> OrderLines::workPrice(const QString& workCode, const Decimal& minutes) const {
    const std::optional<Record> work = cardRow(unit_, vkcisl::table, workCode);
    if (!work)
        return std::nullopt;
    return overheadPrice(unit_, header_, *work, minutes);
}

// Price is per hour while time comes in minutes: 90 minutes at 200 give 1.5 hours and a total of
// 300. Negative minutes take time back: -90 give a receipt of 1.5 hours with a total of -300.
bool OrderLines::addWork(const QString& workCode, const Decimal& price, const Decimal& minutes,
                         const WorkPlace& place) {
    const std::optional<Record> work = cardRow(unit_, vkcisl::table, workCode);
    if (!work)
        return false;
    const Decimal hours = minutes.abs() / 60;
    const Decimal total = (minutes * price / 60).rounded(2);
    Record line = newLine("VK", *work, minutes < 0);
    // Replaces the places that newLine filled in, as work may be done and charged elsewhere than
    // at the window's location.
    line.set({{skpzhb::lokace, place.from}, {skpzhb::cillok, place.to}});
    setPriced(line, hours, price, total);
    insert(line);
    return true;
}

// The first stored item, in key order, that issues this stock code to the location and passes the
// extra test if one is given. Headings, receipts and cancelled items are passed over. It reads the
// table and not the working copy, so lines added in this save are not seen.
std::optional<Record> plannedLineOf(const Unit& unit, const DocumentNumber& order, const QString& location,
                                    const QString& code, const RowTest& also) {
    if (code.trimmed().isEmpty())
        return std::nullopt;
    for (const Record& item : unit.open(skpzhb::table, "cislopz").startingWith(order)) {
        if (!item[skpzhb::hlav] && !item[skpzhb::skstr] && !item[skpzhb::zruseno] &&
            item[skpzhb::typ] == u"SK" && item[skpzhb::kod] == code && item[skpzhb::cillok] == location &&
            (!also || also(item)))
            return item;
    }
    return std::nullopt;
}

std::optional<Record> OrderLines::plannedLine(const QString& code, const RowTest& also) const {
    return plannedLineOf(unit_, header_[sypohb::doklad], location_, code, also);
}

bool OrderLines::addPlannedMaterial(const QString& code, const Decimal& quantity) {
    if (quantity.isZero())
        return false;
    const std::optional<Record> planned = plannedLine(code);
    return planned && addPlannedMaterial(*planned, quantity);
}

// An untouched planned line is replaced under its own key; one with something permitted or
// delivered stays, and the consumption is drawn from the advance with the rest on a new line. True
// means that the quantity is accounted for, even when the advance covered it and no line was
// added.
bool OrderLines::addPlannedMaterial(const Record& planned, const Decimal& given) {
    // Nothing consumed leaves the plan as it stands.
    if (given.isZero())
        return false;
    // Untouched means that nothing is permitted and nothing delivered.
    const bool replaces = (planned[skpzhb::mnpovo] + planned[skpzhb::dodano]).isZero();
    // Nothing of the line has left stock, so nothing of it can come back: a return in its place would bring
    // in goods that never went out, and the plan would be gone.
    if (replaces && given < 0)
        return false;
    // For a line with 10 permitted that is itself the advance, a consumption of 15 draws 10 and
    // leaves 5 for the new line.
    const Decimal quantity = replaces ? given : drawOnAdvance(planned[skpzhb::kod], given);
    if (quantity.isZero())
        return true;
    // Front and back of one material consume the same planned line: the second adds to the first.
    if (replaces &&
        items_.locate([&](const Record& row) { return row[skpzhb::cislopz] == planned[skpzhb::cislopz]; })) {
        // Relies on locate having just placed the copy on the row. Totals grow by the quantity
        // itself, matching the way they are first set below.
        items_.modify([&](Record& row) {
            for (const Field<Decimal> field : {skpzhb::mnoz, skpzhb::mnpovo, skpzhb::dcena, skpzhb::cena})
                row.set(field, row[field] + quantity);
        });
        return true;
    }
    Record line = planned;
    if (!replaces) {
        lastKey_ = newKey();
        line.set(skpzhb::cislopz, lastKey_);
    } else {
        lastKey_ = line[skpzhb::cislopz];
        // The key is taken over and newKey is not called, so the counter has to be raised here for
        // the save to see the line.
        ++added_;
    }
    markConsumed(line);
    const Date today = session().gdatum;
    // Possible just for a line that already had something permitted or delivered. The quantity is
    // written positive and the direction goes into SKSTR.
    const bool returned = quantity < 0;
    // The whole consumption is permitted, so no part of it stays ordered, reserved or blocked.
    line.set({{skpzhb::lokace, location_},
              {skpzhb::mnobje, 0},
              {skpzhb::mnreze, 0},
              {skpzhb::mnblok, 0},
              {skpzhb::mnoz, quantity.abs()},
              {skpzhb::mnpovo, quantity.abs()},
              {skpzhb::dcena, quantity.abs()},
              {skpzhb::cena, quantity.abs()},
              {skpzhb::datum, today},
              {skpzhb::datusk, today}});
    if (returned)
        line.set({{skpzhb::skstr, true}, {skpzhb::ucstr, PLNUCSTR(unit_, true)}});
    insert(line);
    return true;
}

// Like addPlannedMaterial, but valued at the location's stock price and with `mark` before the
// description. A second consumption of the same plan gets a line of its own instead of adding to
// the first.
bool OrderLines::addPlannedAtStockPrice(const Record& planned, const Decimal& given, const QString& mark) {
    // Nothing consumed leaves the plan as it stands.
    if (given.isZero())
        return false;
    const QString plannedKey = planned[skpzhb::cislopz];
    const bool untouched = (planned[skpzhb::mnpovo] + planned[skpzhb::dodano]).isZero();
    const Decimal quantity = untouched ? given : drawOnAdvance(planned[skpzhb::kod], given);
    if (quantity.isZero())
        return true;
    // The planned key can be used once in the copy; when it is already there, the line must draw a
    // new one.
    const bool taken = items_.locate([&](const Record& row) { return row[skpzhb::cislopz] == plannedKey; });
    Record line = planned;
    if (untouched && !taken) {
        lastKey_ = plannedKey;
        ++added_;
    } else {
        lastKey_ = newKey();
        line.set(skpzhb::cislopz, lastKey_);
    }
    markConsumed(line);
    const QString code = planned[skpzhb::kod];
    const Decimal price = URCISKLC(unit_, location_, code);
    const Decimal total = (quantity * price).rounded(2);
    const Date today = session().gdatum;
    const bool returned = quantity < 0;
    // The mark goes first, so that the cut to 50 characters shortens the description and not the
    // mark.
    line.set({{skpzhb::popis, (mark + QString(planned[skpzhb::popis])).left(50)},
              {skpzhb::lokace, location_},
              {skpzhb::mnobje, 0},
              {skpzhb::mnreze, 0},
              {skpzhb::mnblok, 0},
              {skpzhb::datum, today},
              {skpzhb::datusk, today}});
    // The total keeps the sign of the consumption: a return of 4 at 2.50 has quantity 4 and total
    // -10.
    setPriced(line, quantity.abs(), price, total);
    if (returned)
        line.set({{skpzhb::skstr, true}, {skpzhb::ucstr, PLNUCSTR(unit_, true)}});
    insert(line);
    return true;
}

// The sign is read by the pricing: at zero price a positive quantity is a receipt, at stock price
// a negative one is. So 5 at stock price is issued, and 5 at zero price is taken in.
bool OrderLines::addStockMaterial(const QString& code, const Decimal& given, StockPricing pricing,
                                  const QString& mark) {
    const std::optional<Record> card = cardRow(unit_, skcisl::table, code);
    if (!card || given.isZero())
        return false;
    const bool receipt = pricing == StockPricing::AtZero ? given > 0 : given < 0;
    // A receipt brings goods in and must not use up the advance; only an issue draws on it.
    const Decimal quantity = receipt ? given : drawOnAdvance(code, given);
    if (quantity.isZero())
        return true;
    const Decimal price = pricing == StockPricing::AtZero ? Decimal() : URCISKLC(unit_, location_, code);
    const Decimal total = (quantity * price).rounded(2);
    Record line = newLine("SK", *card, receipt);
    if (!mark.isEmpty())
        line.set(skpzhb::popis, (mark + QString((*card)[skcisl::popis])).left(50));
    setPriced(line, quantity.abs(), price, total);
    // Has to follow newLine, which filled the field from PLNUCSTR.
    line.set(skpzhb::ucstr, false);
    insert(line);
    return true;
}

// Zero waste writes no line, whereas addIssueAtUnitPrice lets a zero quantity through to a line.
bool OrderLines::addWaste(const QString& code, const Decimal& quantity, bool receipt) {
    return !quantity.isZero() && addAtUnitPrice(code, quantity, receipt);
}

bool OrderLines::addWasteReceipt(const QString& code, const Decimal& quantity) {
    return addWaste(code, quantity, true);
}

bool OrderLines::addIssueAtUnitPrice(const QString& code, const Decimal& quantity) {
    return addAtUnitPrice(code, quantity, false);
}

// The price is 1 per unit, so the total equals the quantity.
bool OrderLines::addAtUnitPrice(const QString& code, const Decimal& given, bool receipt) {
    const std::optional<Record> card = cardRow(unit_, skcisl::table, code);
    if (!card)
        return false;
    const Decimal quantity = receipt ? given : drawOnAdvance(code, given);
    // Tells an issue that the advance covered whole, which needs no line, from a quantity given as
    // 0, which still gets one.
    if (quantity.isZero() && !given.isZero())
        return true;
    // Stock takes a receipt in at its value, as it takes the returns of the same save: a negative total would
    // put the waste on the location at less than nothing and credit the order with it twice.
    Record line = newLine("SK", *card, receipt);
    setPriced(line, quantity, 1, quantity);
    insert(line);
    return true;
}

// Without the right ZAPISODPAD for the unit the waste is passed over silently; the other lines of
// the save are not affected.
void OrderLines::addPrintWaste(const WasteCodes& codes, const Decimal& oneSided, const Decimal& twoSided) {
    if (!Ispris("ZAPISODPAD", placeOf(unit_)))
        return;
    addWaste(codes.oneSided, oneSided, true);
    if (!twoSided.isZero())
        addTwoSidedWaste(codes, twoSided);
}

// Sets destroyed fronts off against backs: 10 backs and 4 fronts take in 6 one-sided sheets, 4
// backs and 10 fronts issue 6. Without backs nothing is set off, and the fronts go straight to the
// two-sided waste.
void OrderLines::addScreenWaste(const WasteCodes& codes, const Decimal& back, const Decimal& front) {
    if (!Ispris("ZAPISODPAD", placeOf(unit_)))
        return;
    // Stock holds quantities positive: more destroyed fronts than backs give the difference out again.
    Decimal issued;
    if (!back.isZero()) {
        const Decimal net = back - front;
        if (net.sign() < 0)
            issued = -net;
        // Equal counts give a net of 0, for which addWaste writes no line.
        addWaste(codes.oneSided, net.sign() < 0 ? -net : net, net.sign() >= 0);
    }
    // The amount just issued is passed on, so that the free stock is not spent twice.
    if (!front.isZero())
        addTwoSidedWaste(codes, front, issued);
}

// A sheet spoiled on both sides leaves the one-sided waste and enters the two-sided. With 5 free
// and 8 spoiled, 5 are issued and all 8 are still taken in.
void OrderLines::addTwoSidedWaste(const WasteCodes& codes, const Decimal& twoSided, const Decimal& taken) {
    // What is issued never takes the free stock below zero, counting what this save has issued of it.
    const Decimal free = stockFigures(unit_, location_, codes.oneSided).available - taken;
    if (free > 0)
        addWaste(codes.oneSided, std::min(twoSided, free), false);
    addWaste(codes.twoSided, twoSided, true);
}

// Changes the first heading item that is a receipt, under its own key, and answers false if the
// order has none. What is already delivered is not permitted again: a quantity of 500 with 200
// delivered leaves 300 in MNPOVO.
bool OrderLines::setProductQuantity(const Decimal& quantity, Date date) {
    if (quantity.isZero())
        return false;
    for (const Record& item : unit_.open(skpzhb::table, "cislopz").startingWith(header_[sypohb::doklad])) {
        if (!item[skpzhb::hlav] || !item[skpzhb::skstr])
            continue;
        Record line = item;
        line.set({{skpzhb::lokace, location_},
                  {skpzhb::mnoz, quantity},
                  {skpzhb::mnpovo, quantity - item[skpzhb::dodano]},
                  {skpzhb::mnobje, 0},
                  {skpzhb::datusk, date}});
        lastKey_ = line[skpzhb::cislopz];
        ++added_;
        insert(line);
        return true;
    }
    return false;
}

// Takes positive quantities alone, so it cannot write a return. The serial number row is inserted
// after the line, because it refers to the key in lastKey_.
bool OrderLines::addJobCards(const QString& code, const Decimal& quantity, const QString& from,
                             const QString& serial) {
    const std::optional<Record> card = cardRow(unit_, skcisl::table, code);
    if (!card || quantity <= 0)
        return false;
    Record line = newLine("SK", *card, false, from);
    setPriced(line, quantity, 1, quantity);
    insert(line);
    if ((*card)[skcisl::serno])
        addSerialNumber(lastKey_, code, serial, quantity, from);
    return true;
}

// A negative quantity is a return. The line carries no value, as price and totals are 0, and a
// serial number is written when the card keeps them and the given one is not blank.
bool OrderLines::addStockCards(const QString& code, const Decimal& quantity, const QString& from,
                               const QString& serial, const QString& replacing) {
    const std::optional<Record> card = cardRow(unit_, skcisl::table, code);
    if (!card || quantity.isZero())
        return false;
    Record line = newLine("SK", *card, quantity < 0, from);
    if (!replacing.isEmpty()) {
        // lastKey_ must follow the replaced key, or the serial number below would point to the key
        // newLine drew, which no line has.
        lastKey_ = replacing;
        line.set(skpzhb::cislopz, replacing);
    }
    setPriced(line, quantity.abs(), 0, 0);
    insert(line);
    if ((*card)[skcisl::serno] && !serial.trimmed().isEmpty())
        addSerialNumber(lastKey_, code, serial, quantity, from,
                        {{skschb::cislozb, lastKey_}, {skschb::urrez, QString("P")}});
    return true;
}

// Quantity is stored positive and the total signed: -3 at 2.50 is a receipt of 3 with a total of
// -7.50.
bool OrderLines::addAtPrice(const QString& code, const Decimal& quantity, const Decimal& price) {
    const std::optional<Record> card = cardRow(unit_, skcisl::table, code);
    if (!card || quantity.isZero())
        return false;
    const Decimal total = (quantity * price).rounded(2);
    Record line = newLine("SK", *card, quantity < 0);
    line.set({{skpzhb::mnoz, quantity.abs()},
              {skpzhb::mnpovo, quantity.abs()},
              {skpzhb::djcena, price},
              {skpzhb::dcena, total},
              {skpzhb::cena, total}});
    insert(line);
    return true;
}

// Copies the fields onto a record of the working copy first, so the line may come from another
// cursor. lastKey_ is left as it was, unlike in rewrite.
void OrderLines::changeLine(const Record& line) {
    Record changed = items_.newRecord();
    changed.copyFrom(line);
    ++added_;
    insert(changed);
}

// The line is built as "SK", because newLine reads the card's fields by type and the card here is
// a stock card. The real type and then the caller's figures are set over it, so the figures win
// over anything filled in before.
bool OrderLines::addItemLine(const QString& type, const QString& code, bool receipt, const QString& at,
                             const Changes& figures) {
    const std::optional<Record> card = cardRow(unit_, skcisl::table, code);
    if (!card)
        return false;
    Record line = newLine("SK", *card, receipt, at);
    line.set(skpzhb::typ, type).set(figures);
    insert(line);
    return true;
}

// Expects a line that already has its key and keeps it; the counter is raised since no key is
// drawn.
void OrderLines::rewrite(const Record& line) {
    lastKey_ = line[skpzhb::cislopz];
    ++added_;
    insert(line);
}

// The copy of the serial numbers is made at the first one, so a save without them never opens that
// table. The sign of the quantity becomes the direction in SKSTR, and `also` is set last so that
// it can override the fields before it.
void OrderLines::addSerialNumber(const QString& lineKey, const QString& code, const QString& serial,
                                 const Decimal& quantity, const QString& at, const Changes& also) {
    if (!serialNumbers_)
        serialNumbers_.emplace(MkDoc(unit_.open(skschb::table)));
    Record row = serialNumbers_->newRecord();
    row.set({{skschb::cislopz, lineKey},
             {skschb::lokace, at.isEmpty() ? location_ : at},
             {skschb::kod, code},
             {skschb::scislo, serial},
             {skschb::mnoz, quantity.abs()},
             {skschb::skstr, quantity < 0},
             {skschb::zmena, true}});
    row.set(also);
    serialNumbers_->insert(row);
}

} // namespace tavelorn
