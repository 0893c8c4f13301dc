/*
 * Holds the state and the tables of one run and does the writes that the price rules share. A rule
 * reads X through row_, works out a value and hands it to a write, which stamps X, reads it back
 * and passes the difference on to the receipt X draws on. Layer writes also record in remainders_
 * what later issues may take. Cursors are opened once and shared, so a look-up moves the handle
 * for whoever uses it next.
 */
#include "ledger/stock/stock_run.h"

#include "core/writes/guarded_transaction.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "ledger/stock/remainders.h"
#include "rules/module_kinds.h"

namespace tavelorn {
namespace {

/// The unit's next number, 1 after 9, written back at once.
QString takeStamp(Database& firm, const QString& unit) {
    // Committed in a transaction of its own, before the run opens its tables, so the number stays
    // used even if the run fails later.
    GuardedTransaction transaction(firm);
    Cursor units = firm.open(syjedn::table.inSet("00"), "jednno");
    units.seek("SK", unit);
    int stamp = 1;
    units.modify([&](Record& row) {
        const int last = row[syjedn::priorita];
        // 4 gives 5, 9 gives 1, and a value outside 1 to 9 starts again at 1.
        stamp = last >= 1 && last < 9 ? last + 1 : 1;
        row.set(syjedn::priorita, stamp);
    });
    transaction.commit();
    return QString::number(stamp);
}

} // namespace

// The members are set up in the order of their declarations: unit_ has to come before the cursors,
// which are opened through it.
StockRun::StockRun(Database& firm, const QString& unit, const StockRunOptions& options, PriceLog& log)
    : options_(options), unit_(firm, "SK", unit), log_(log), stamp_(takeStamp(firm, unit)),
      serialsInRows_(firm.comment().contains("SCROHB")), walk_(unit_.open(skrohb::table, "cislozb")),
      sums_(unit_.open(skrohb::table)), stockItems_(unit_.open(skcisl::table, "kod")),
      locations_(unit_.open(skjelo::table, "lokace")), requests_(unit_.open(skpzhb::table, "cislopz")),
      items_(unit_.open(skuchb::table, "cislouc")), otherItems_(unit_.open(skuchb::table, "cislouc")),
      remainders_(std::make_unique<Remainders>()) {}

// Defined here because the header only declares Remainders, and its unique_ptr needs the whole
// type to delete it.
StockRun::~StockRun() = default;

Cursor& StockRun::fifoRows(const QString& tag) {
    if (tag.isEmpty())
        return sums_;
    // The upper-case key makes "cislopz" and "CISLOPZ" one cursor, so callers of the same tag
    // share its position.
    auto found = tagged_.find(tag.toUpper());
    if (found == tagged_.end())
        found = tagged_.emplace(tag.toUpper(), unit_.open(skrohb::table, tag)).first;
    return found->second;
}

std::optional<Record> StockRun::request(const QString& key) {
    return requests_.seek(key) ? std::optional(requests_.record()) : std::nullopt;
}

std::optional<Record> StockRun::item(const QString& key) {
    return otherItems_.seek(key) ? std::optional(otherItems_.record()) : std::nullopt;
}

std::optional<Record> StockRun::header(const DocumentNumber& document) {
    const Record& module = moduleOf(document.text());
    if (module[symods::kod].isEmpty())
        return std::nullopt;
    // A module with a code means that moduleOf has just found this unit and stored it, so at() has
    // its entry and the optional is filled.
    const Unit& owner = *units_.at(document.text().left(4));
    const QString table = owner.tableName(headerStem(module));
    auto headers = headers_.find(table);
    if (headers == headers_.end())
        headers = headers_.emplace(table, owner.open(headerStem(module), "doklad")).first;
    Cursor& found = headers->second;
    return found.seek(document) ? std::optional(found.record()) : std::nullopt;
}

const Record& StockRun::moduleOf(const QString& key) {
    static const Record none;
    const QString unit = key.left(4);
    auto known = units_.find(unit);
    if (known == units_.end())
        known = units_.emplace(unit, Unit::find(firm(), unit.left(2), unit.mid(2, 2))).first;
    return known->second ? known->second->moduleRow() : none;
}

bool StockRun::isPriced(const Record& fifoRow) const {
    return fifoRow[skrohb::pricina] == stamp_;
}

bool StockRun::tracksSerialNumbers(const Record& fifoRow) {
    // When the item alone decides, the location is not looked up and locations_ stays where it
    // was.
    if (stockItems_.seek(fifoRow[skrohb::kod]) && stockItems_[skcisl::serno])
        return true;
    return locations_.seek(fifoRow[skrohb::lokace]) && locations_[skjelo::scprij] &&
           locations_[skjelo::scvyd];
}

// The common writes

WriteContext StockRun::context() const {
    WriteContext context;
    context.douctovaniskladu = true;
    return context;
}

void StockRun::writeRow(Cursor& rows, const Changes& changes) {
    rows.update(changes, context());
    changed_ = true;
}

void StockRun::writeValue(Changes changes, Decimal value) {
    // Taken before the write, because row_ is read anew after it and then holds the new value.
    const Decimal shift = value - row_[skrohb::skcena];
    changes.push_back({skrohb::skcena, value});
    changes.push_back({skrohb::pricina, stamp_});
    // A layer worth 100 with 40 left that becomes worth 110 has 50 left: what its issues drew
    // stays the same.
    if (row_[skrohb::skstr])
        changes.push_back({skrohb::zbcena, row_[skrohb::zbcena] + shift});
    writeRow(walk_, changes);
    row_ = walk_.record();

    const QString receipt = row_[skrohb::odkazzb];
    // An unchanged value still gets its stamp above, but the receipt has nothing to make up for.
    if (shift.isZero() || receipt.isEmpty())
        return;
    Cursor& layers = fifoRows("cislozb");
    // A receipt may have several layers under one key, so the one drawn on last is preferred to
    // the first that the key finds.
    const bool found = source_ ? layers.goTo(source_) : layers.seek(receipt);
    // An issue that goes from 30 to 35 leaves its receipt 5 less. The checks keep the change off a
    // row that is no receipt or belongs to another delivery item.
    if (found && layers[skrohb::skstr] && layers[skrohb::cislozb] == receipt)
        writeRow(layers, {{skrohb::zbcena, layers[skrohb::zbcena] - shift}});
}

void StockRun::writeLayer(Decimal value, std::optional<Decimal> posted, LayerKey key) {
    Changes changes;
    if (posted)
        changes.push_back({skrohb::uccena, *posted});
    writeValue(changes, value);

    // A row whose item number starts with a minus and that draws on no receipt is kept by its
    // record number even in the value-only mode.
    const bool isPiece = row_[skrohb::cislouc].startsWith(u'-') && row_[skrohb::odkazzb].isEmpty();
    if (!valueOnly() || isPiece) {
        remainders_->setRow(walk_.recordNumber(), row_[skrohb::mnoz], value);
        return;
    }
    const bool bySerialNumber = key == LayerKey::WithSerialNumber || tracksSerialNumbers(row_);
    // Rows without a serial number in the key add up in one entry: 3 for 30 and 2 for 25 become 5
    // for 55.
    remainders_->addToList({row_[skrohb::cislozb], bySerialNumber ? row_[skrohb::scislo] : QString()},
                           row_[skrohb::mnoz], value);
}

void StockRun::writeIssue(Decimal value) {
    writeValue({}, value);
}

void StockRun::writePostedValue(Decimal value) {
    if (row_[skrohb::uccena] == value)
        return;
    // Logged before the write, while row_ still has the old value.
    log_.postedValue(row_, row_[skrohb::uccena], value);
    writeRow(walk_, {{skrohb::uccena, value}});
    row_ = walk_.record();
}

void StockRun::logPrice(Decimal value) {
    // After the write row_ would already equal the value, and nothing would be logged.
    if (row_[skrohb::skcena] != value)
        log_.stockValue(row_, row_[skrohb::skcena], value);
}

Cursor& StockRun::itemCursor(const QString& key) {
    if (!otherItems_.seek(key))
        throw Error("Položka " + key + " nebyla nalezena.");
    return otherItems_;
}

void StockRun::writeItemPrice(const QString& item, Decimal price) {
    Cursor& items = itemCursor(item);
    // An item that already has both prices is neither logged nor written, and so does not mark the
    // pass as changed.
    if (items[skuchb::cena] == price && items[skuchb::dcena] == price)
        return;
    log_.itemPrice(items.record(), price);
    writeRow(items, {{skuchb::cena, price}, {skuchb::dcena, price}});
}

void StockRun::writeItemValue(const QString& item, Decimal value) {
    Cursor& items = itemCursor(item);
    if (items[skuchb::skcena] != value)
        writeRow(items, {{skuchb::skcena, value}});
}

} // namespace tavelorn
