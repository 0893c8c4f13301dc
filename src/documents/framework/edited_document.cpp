/*
 * Holds one document's header, working copies and totals between loading and saving. newCopies()
 * or loadCopies() must run before items() is used; addItem() and replaceItem() then change and
 * mark rows, and copies() hands everything to SaveDoc(). Afterwards settleSavedItems() carries the
 * stored keys back into the copies. A module without items leaves kind_ empty, and the methods
 * that need a kind return early or throw.
 */
#include "documents/framework/edited_document.h"

#include "core/writes/working_copy.h"
#include "handles/row_marks.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/forms/window.h"
#include "platform/tables/held_reads.h"
#include "pricing/lines/line_defaults.h"
#include "rules/module_kinds.h"

#include <set>

namespace tavelorn {
namespace {

bool hasSerialNumbers(ItemKind kind) {
    return kind != ItemKind::Travel;
}

bool hasComponents(ItemKind kind) {
    return kind == ItemKind::Request || kind == ItemKind::Invoice;
}

std::array<Decimal, 3> invoicedSumsOf(const Record& row) {
    return {row[skpzhb::mnozuc], row[skpzhb::ucena], row[skpzhb::ucenadph]};
}

/// Cancelled rows stay in a copy, marked, until the save cancels them in the table too.
void hideCancelled(Cursor& copy) {
    // The rows are only hidden by the cursor's test, so settleSavedItems() has to lift it to reach
    // them.
    copy.setTest([](const Record& row) { return !row[skpzhb::zruseno]; });
}

} // namespace

EditedDocument::EditedDocument(Unit unit)
    : EditedDocument(unit, hasItems(unit.moduleRow()) ? std::optional(itemKindOf(unit)) : std::nullopt) {}

// ownHeader_ is made from unit_, which works because unit_ is declared before it in the class;
// swapping the members would read a unit not yet built.
EditedDocument::EditedDocument(Unit unit, std::optional<ItemKind> kind)
    // In the table's own order, since a module may keep rows other than documents there (OB its partners).
    : unit_(std::move(unit)), kind_(kind), ownHeader_(unit_.open(headerStem(unit_.moduleRow())).newRecord()) {
}

void EditedDocument::keepHeaderIn(Record& record) {
    // The old header is copied before keptIn_ is switched, since from then on header() returns the
    // record itself.
    record = header();
    keptIn_ = &record;
}

QString EditedDocument::typpol() const {
    if (!kind_)
        return {};
    switch (*kind_) {
    case ItemKind::Request: return "PZHB";
    case ItemKind::Invoice: return "UCHB";
    case ItemKind::Delivery: return "ZBHB";
    case ItemKind::Travel: return "CPPL";
    }
    return {};
}

Field<QString> EditedDocument::itemKey() const {
    if (!kind_)
        throw Error(QString("Doklady modulu %1 nemají položky").arg(unit_.module()));
    return keyOf(*kind_);
}

Cursor& EditedDocument::items() {
    if (!items_)
        throw Error("Doklad nemá pracovní kopii položek");
    return *items_;
}

Cursor EditedDocument::storedItems() const {
    if (!kind_)
        throw Error(QString("Doklady modulu %1 nemají položky").arg(unit_.module()));
    return openItems(unit_, *kind_);
}

WorkingCopies EditedDocument::copies() {
    WorkingCopies copies{items(), serialNumbers(), components()};
    // The callback is set only when some item's sums are entered by hand. It captures this, so the
    // result must be used before the document is moved or destroyed.
    if (!invoicedEntered_.empty() || allInvoicedEntered_)
        copies.writesInvoicedSums = [this](const Record& row) { return writesInvoicedSums(row); };
    return copies;
}

void EditedDocument::entersInvoicedSums(const QString& key) {
    // Keys are trimmed here and in each lookup, so padding in the row's key field cannot hide a
    // match.
    invoicedEntered_.insert(key.trimmed());
}

bool EditedDocument::writesInvoicedSums(const Record& row) const {
    if (!row.has(skpzhb::mnozuc))
        return false;
    const QString key = row[itemKey()].trimmed();
    if (!allInvoicedEntered_ && !invoicedEntered_.contains(key))
        return false;
    // An item absent when the copy was made compares with three zeros: a new row with sums 2, 100
    // and 121 is written, one with all zeros is not.
    const auto asMade = invoicedAsMade_.find(key);
    return invoicedSumsOf(row) !=
           (asMade == invoicedAsMade_.end() ? std::array<Decimal, 3>{} : asMade->second);
}

Cursor& EditedDocument::sideCopy(const QString& name, const std::function<Cursor()>& source) {
    if (Cursor* made = findSideCopy(name))
        return *made;
    const Cursor from = source();
    // The reference stays valid while other side copies are added, as std::map does not move its
    // elements. newCopies() and loadCopies() clear the map and so end it.
    return sideCopies_.emplace(name, MkDoc(from, from.order())).first->second;
}

Cursor* EditedDocument::findSideCopy(const QString& name) {
    const auto found = sideCopies_.find(name);
    return found == sideCopies_.end() ? nullptr : &found->second;
}

bool EditedDocument::hasSerialNumberCopy() const {
    return kind_ && hasSerialNumbers(*kind_);
}

bool EditedDocument::hasComponentCopy() const {
    return kind_ && hasComponents(*kind_);
}

void EditedDocument::newCopies() {
    // Cleared before the kind is checked, because a module without items may have side copies too.
    sideCopies_.clear();
    if (!kind_)
        return;
    items_ = MkDoc(storedItems(), {itemKey().name()});
    hideCancelled(*items_);
    invoicedAsMade_.clear();
    invoicedEntered_.clear();
    serialNumbers_.reset();
    components_.reset();
    if (hasSerialNumbers(*kind_)) {
        serialNumbers_ = MkDoc(unit_.open(skschb::table));
        hideCancelled(*serialNumbers_);
    }
    if (hasComponents(*kind_)) {
        components_ = MkDoc(unit_.open(skkomp::table));
        hideCancelled(*components_);
    }
}

// Reads kind_ without checking it, so callers must have ruled out a document without items. A
// request gets false even when the firm's comment contains SCROHB.
bool EditedDocument::serialsFromLayers() const {
    return hasSerialNumbers(*kind_) && unit_.firm().comment().contains("SCROHB") &&
           (*kind_ == ItemKind::Invoice || *kind_ == ItemKind::Delivery);
}

std::vector<std::function<void()>> EditedDocument::copiesReads(const DocumentNumber& number) const {
    if (!kind_)
        return {};
    const QString key = itemKey().name();
    const ItemKind kind = *kind_;
    // Each function repeats a read of loadCopies() and drops the result, so a change to the reads
    // there has to be made here too. They capture this, so the document must stay in place until
    // they have run.
    return {[this, key, number] { MkDoc(storedItems(), key, {number}); },
            [this, key, number, kind] {
                if (serialsFromLayers())
                    unit_.open(skrohb::table, key).startingWith(number).records();
                else if (hasSerialNumbers(kind))
                    MkDoc(unit_.open(skschb::table), key, {number});
            },
            [this, key, number, kind] {
                if (hasComponents(kind))
                    MkDoc(unit_.open(skkomp::table), key, {number});
            }};
}

void EditedDocument::loadCopies() {
    // The document's rows of each table, read in one round trip to a server.
    HeldReads held;
    held.readAhead(copiesReads(number_));
    loadCopies(held);
}

void EditedDocument::loadCopies(HeldReads& held) {
    sideCopies_.clear();
    if (!kind_)
        return;
    const QString key = itemKey().name();
    const bool fromLayers = serialsFromLayers();
    const auto layers = [&] { return unit_.open(skrohb::table, key).startingWith(number_); };
    // Must stand before the first read below, as it puts the held reads in force until the method
    // returns. The layers are opened through a lambda so that their read comes after this line as
    // well.
    const HoldReads holding(held);
    items_ = MkDoc(storedItems(), key, {number_});
    hideCancelled(*items_);
    invoicedAsMade_.clear();
    invoicedEntered_.clear();
    // Not every kind of item has these fields. The sums are noted after cancelled rows are hidden,
    // so those rows have no entry.
    if (items_->has(skpzhb::mnozuc)) {
        for (const Record& row : items_->clone().all())
            invoicedAsMade_[row[itemKey()].trimmed()] = invoicedSumsOf(row);
    }
    serialNumbers_.reset();
    components_.reset();
    if (hasSerialNumbers(*kind_)) {
        if (fromLayers) {
            serialNumbers_ = MkDoc(unit_.open(skschb::table));
            for (const Record& layer : layers()) {
                // Layers without a serial number are skipped; the others are copied into an empty
                // copy laid out like the serial number table, so later code need not know where
                // the rows came from.
                if (!layer[skrohb::scislo].isEmpty())
                    serialNumbers_->insert(serialNumbers_->newRecord().copyFrom(layer));
            }
        } else {
            serialNumbers_ = MkDoc(unit_.open(skschb::table), key, {number_});
        }
        hideCancelled(*serialNumbers_);
    }
    if (hasComponents(*kind_)) {
        components_ = MkDoc(unit_.open(skkomp::table), key, {number_});
        hideCancelled(*components_);
    }
}

QString EditedDocument::nextItemKey() {
    return MAXCISLO(unit_, maxpol);
}

void EditedDocument::addItem(const Record& row) {
    Record marked = row;
    marked.set(skpzhb::zmena, true);
    // Inserting first leaves the totals untouched when items() throws for want of copies.
    items().insert(marked);
    if (keepsTotals) {
        totals.doklcena += row[skpzhb::dcena];
        totals.dokldph += row[skpzhb::dcenadph];
        // An item of 100 and a rounding line of 0.40 give 100.40 in doklcena and 100 in
        // nezaokrdoklcena.
        if (!isRoundingLine(unit_, row))
            totals.nezaokrdoklcena += row[skpzhb::dcena];
    }
}

// The item copy must already stand on the row to replace, for instance after seekItem().
void EditedDocument::replaceItem(const Record& row) {
    Cursor& copy = items();
    if (keepsTotals) {
        const Record& old = copy.record();
        // The totals move by the difference: a DCENA going from 100 to 120 adds 20. It is taken
        // before update() rewrites the current record, which is where the old amounts come from.
        totals.doklcena += row[skpzhb::dcena] - old[skpzhb::dcena];
        totals.dokldph += row[skpzhb::dcenadph] - old[skpzhb::dcenadph];
        if (!isRoundingLine(unit_, row))
            totals.nezaokrdoklcena += row[skpzhb::dcena] - old[skpzhb::dcena];
    }
    Record marked = row;
    marked.set(skpzhb::zmena, true);
    copy.update(marked);
}

void EditedDocument::sumTotals() {
    // Zeroed before the early return, so a document without copies ends with zeros instead of its
    // former sums.
    totals = {};
    // Delivery rows carry no amounts to sum.
    if (!hasCopies() || !items().has(skpzhb::dcena))
        return;
    // Walking a clone leaves the item copy on its current row, which replaceItem() relies on.
    Cursor all = items().clone();
    for (const Record& row : all.all()) {
        totals.doklcena += row[skpzhb::dcena];
        totals.dokldph += row[skpzhb::dcenadph];
        if (!isRoundingLine(unit_, row))
            totals.nezaokrdoklcena += row[skpzhb::dcena];
    }
}

bool EditedDocument::roundsTotal() const {
    return header().has(sypohb::prrozl) ? header()[sypohb::prrozl] : unit_.row()[syjedn::zaokrdokl];
}

bool EditedDocument::seekItem(const QString& key) {
    return items().seek(key);
}

bool EditedDocument::hasLiveItems() {
    if (!hasCopies())
        return false;
    // The clone keeps the test that hides cancelled rows, so a copy holding nothing but cancelled
    // rows counts as empty.
    Cursor rows = items().clone();
    rows.top();
    return !rows.atEnd();
}

bool EditedDocument::needsPartnerForItems() const {
    return !unit_.moduleRow()[symods::ispres] && !unit_.moduleRow()[symods::ismont];
}

SaveResult EditedDocument::saveItems(const SaveOptions& options) {
    if (!kind_)
        return {};
    // The document's own kind replaces whatever kind the caller's options carry.
    SaveOptions withKind = options;
    withKind.itemKind = *kind_;
    // The rows are saved under number_, so setNumber() must have been called once the header was
    // stored.
    return SaveDoc(unit_, number_, copies(), withKind);
}

void EditedDocument::settleSavedItems(const SaveResult& saved) {
    if (!items_)
        return;
    std::set<QString> failed, written;
    for (const RowFailure& failure : saved.failures)
        failed.insert(failure.key);
    const Field<QString> key = itemKey();
    const auto isChanged = [](const Record& row) {
        return row.has(row_marks::zmena) && row[row_marks::zmena];
    };
    // Details are written with their item, and name it by its key in the copy.
    const auto settle = [&](Cursor copy, bool details) {
        // Lifting the conditions lets cancelled rows be settled too; it is done on a clone, so the
        // document's own copy goes on hiding them.
        copy.setFilter({}).setTest({}).setRange({});
        for (const Record& row : copy.all()) {
            const QString typed = row[key].trimmed();
            const auto stored = saved.newKeys.find(typed);
            Changes changes;
            // An item typed under key 3 and stored under 7 is renamed to 7 here, and its serial
            // numbers and components, still naming 3, follow in their own pass.
            if (stored != saved.newKeys.end() && stored->second != typed)
                changes.emplace_back(key, stored->second);
            // An item loses its mark unless its key is among the failures; a detail loses it only
            // when its item was settled as written.
            if (isChanged(row) && (details ? written.contains(typed) : !failed.contains(typed))) {
                changes.emplace_back(row_marks::zmena, false);
                if (!details) {
                    written.insert(typed);
                    // What is stored now is what the next save compares with.
                    invoicedEntered_.erase(typed);
                    // The sums are filed under the key the row has from now on, since
                    // writesInvoicedSums() will look them up by that one.
                    if (row.has(skpzhb::mnozuc))
                        invoicedAsMade_[stored == saved.newKeys.end() ? typed : stored->second.trimmed()] =
                            invoicedSumsOf(row);
                }
            }
            if (!changes.empty())
                copy.update(changes);
        }
    };
    // Items go first because this pass fills the set of written keys that the passes over details
    // consult.
    settle(items_->clone(), false);
    for (Cursor* details : {serialNumbers(), components()}) {
        if (details)
            settle(details->clone(), true);
    }
}

EditedDocument* documentOf(Window& window) {
    // The set's main window is asked, so an item window finds the document of the window it
    // belongs to.
    auto* holder = dynamic_cast<DocumentHolder*>(&window.mainOfSet());
    return holder ? &holder->document() : nullptr;
}

EditedDocument* documentOf(const QString& path) {
    // Only the part before the first dot names the set: "FV0100000000.polobj" looks up
    // "FV0100000000".
    const std::shared_ptr<Window> window = Window::named(path.section('.', 0, 0));
    return window ? documentOf(*window) : nullptr;
}

} // namespace tavelorn
