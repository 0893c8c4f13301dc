/*
 * Collects, for the items of a carried document, opposite lines in the closing document, and saves
 * them around that document. add and reprice only fill working copies; nothing reaches the next
 * firm until saveAround. An item's old key serves as the serial number of its closing line, which
 * is how a later run or a new price finds that line again.
 */
#include "core/writes/working_copy.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "maintenance/closing/carried_documents.h"
#include "maintenance/closing/closing_document.h"

namespace tavelorn {
namespace {

const QString closingStore = "UZ";

// Copies the closing line's key along with its other shared fields, which ties the serial number
// to the line.
Record serialOf(const Cursor& serials, const Record& row, const QString& number) {
    return serials.newRecord().copyFrom(row).set(skschb::scislo, number);
}

} // namespace

ClosingStoreLines::ClosingStoreLines(const CarriedUnit& unit, DocumentNumber closingDocument)
    : unit_(unit), closingDocument_(std::move(closingDocument)),
      receipts_(MkDoc(unit.next.open(skuchb::table), Order{"cislouc"})),
      issues_(MkDoc(unit.next.open(skuchb::table), Order{"cislouc"})),
      serials_(MkDoc(unit.next.open(skschb::table), Order{"cislouc"})) {}

void ClosingStoreLines::add(const Record& item, const QString& oldKey) {
    // A run that broke off after the closing line was written has left it, found by its serial number; saved
    // again, it gets what that run did not finish, such as its delivery.
    Cursor& side = item[skpzhb::skstr] ? issues_ : receipts_;
    // The last part of the search is the side of the closing line, opposite to the item's: an item
    // with skstr true looks for "F".
    Cursor known = unit_.next.open(skschb::table, "scislo");
    Cursor stored = unit_.next.open(skuchb::table, "cislouc");
    if (known.seek(closingStore, item[skpzhb::kod], oldKey, QString(item[skpzhb::skstr] ? "F" : "T")) &&
        stored.seek(known[skschb::cislouc])) {
        // The stored line keeps its key and uses up no counter; zmena marks it as changed for the
        // save.
        side.insert(side.newRecord().copyFrom(stored.record()).set(skuchb::zmena, true));
        serials_.insert(serials_.newRecord().copyFrom(known.record()));
        return;
    }
    const QString key = closingLineKey(closingDocument_, counter_++);
    // The item is copied first, then its key, side and date are replaced. An item with skstr false
    // becomes a line with skstr true among the receipts.
    Record line = side.newRecord().copyFrom(item);
    line.set({{skuchb::cislouc, key},
              {skuchb::cislopz, key},
              {skuchb::skstr, !item[skpzhb::skstr]},
              {skuchb::ucstr, !item[skpzhb::skstr]},
              {skuchb::datum, Date(unit_.next.row()[syjedn::uzdat])},
              {skuchb::zmena, true}});
    side.insert(line);
    serials_.insert(serialOf(serials_, line, oldKey));
}

void ClosingStoreLines::reprice(const Record& item, const QString& oldKey, Decimal value) {
    Cursor serials = unit_.next.open(skschb::table, "scislo");
    // Only receipts are repriced, hence the fixed "T"; an item without one is passed over.
    if (!serials.seek(closingStore, item[skpzhb::kod], oldKey, QString("T")))
        return;
    Cursor closing = unit_.next.open(skuchb::table, "cislouc");
    // An equal price adds no row. With 120 stored, 120 does nothing, while 125 puts a copy with
    // both prices at 125 among the receipts.
    if (!closing.seek(serials[skschb::cislouc]) || closing[skuchb::cena] == value)
        return;
    receipts_.insert(receipts_.newRecord()
                         .copyFrom(closing.record())
                         .set({{skuchb::dcena, value}, {skuchb::cena, value}, {skuchb::zmena, true}}));
}

void ClosingStoreLines::saveAround(const CarryOver& frame, const DocumentNumber& document,
                                   const WorkingCopies& items, const SaveOptions& options) const {
    // These options serve the closing document alone; the carried document is saved with the
    // caller's.
    SaveOptions store;
    store.neptej_se_a_dodej = true;
    // Order matters: receipts are stored before the items that move the opposite way, and issues
    // after the items they answer. A side without rows is not saved.
    if (receipts_.rowCount() > 0)
        saveUnder(frame, closingDocument_, {receipts_, &serials_}, store);
    saveUnder(frame, document, items, options);
    if (issues_.rowCount() > 0)
        saveUnder(frame, closingDocument_, {issues_, &serials_}, store);
}

} // namespace tavelorn
