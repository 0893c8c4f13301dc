// The serial number window at work: taking, giving back, adding, cancelling and permitting its rows.

#include "documents/details/serial_window.h"

#include "core/access/rights.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "documents/checks/serial_numbers.h"
#include "documents/details/item_window_hold.h"
#include "documents/details/serial_rows.h"
#include "documents/fields/edited_item.h"
#include "documents/framework/edited_document.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "platform/forms/event_loop.h"
#include "platform/formula/registry.h"

namespace tavelorn {

using namespace serial_rows;

// Packs the window's current state into a value for the free check functions. They work on this
// copy, so nothing they change reaches the window until takeBack copies the row. In mode 1 the
// stored quantity is 0, as a new row has nothing in the sums yet.
SerialEntry polsc::entry(bool messageBoxes) const {
    return {.unit = *unit_,
            .row = record(),
            .puvodni = puvodni_,
            .line = line_,
            .sczbyva = sczbyva_,
            .zadanosc = zadanosc_,
            .nutnesc = nutnesc_,
            .nutnystav = nutnystav_,
            .jednosc = jednosc_,
            .novesc = rezim_ == 1,
            .povolsc = povolsc_,
            .nulujstlok = nulujstlok_ == SerialTracking::Card, // its numbers are kept across locations
            .shownQuantity = line_.mnoz,
            .storedQuantity = rezim_ == 2 ? storedQuantity_ : 0_d,
            .messageBoxes = messageBoxes};
}

// Of a checked entry the row alone comes back; the sums and flags in it were inputs.
void polsc::takeBack(const SerialEntry& entry) {
    record() = entry.row;
    refresh();
}

bool polsc::takeNumber(ComboBox& box) {
    const QString typed = box.value().text();
    // The list may have been read before the offer last changed: the entry is known by its number.
    const auto at = std::ranges::find_if(offer_.entries, [&](const OfferedSerial& entry) {
        // Text typed by hand is not matched here even if it equals a listed number: the box must
        // also report a chosen item.
        return box.chosenItem() && shown(entry) == typed;
    });
    std::optional<OfferedNumber> chosen;
    if (at != offer_.entries.end()) {
        const auto index = static_cast<size_t>(at - offer_.entries.begin());
        // An empty `picked_` also differs from any index, so a first pick clears `givenBack_` too.
        if (picked_ != index)
            givenBack_ = 0; // the row being changed gives its old number up for good
        picked_ = index;
        chosen = OfferedNumber{offer_.entries[*picked_].shown, offer_.entries[*picked_].mnoz};
    } else if (unlistedNumber(typed) != unlistedNumber(puvodni_.isEmpty() ? QString() : puvodni_.text())) {
        picked_.reset(); // typing over a picked number forgets the pick
        givenBack_ = 0;
    }
    SerialEntry now = entry(false);
    const bool wasEmpty = typed.trimmed().isEmpty();
    const ListedNumber taken = takeListedNumber(now, typed, chosen, listOnly_, offer_.volnych);
    if (!taken.accepted)
        return false;
    takeBack(now);
    // Once the unnumbered stock is used up, only listed numbers remain; for the batches of a save always so.
    if (taken.listOnly && (batches() || nulujstlok_ == SerialTracking::EveryUnit)) {
        listOnly_ = true;
        // Posted, so that the box has finished taking its value before it stops being editable.
        // The window may have closed by then, hence the test.
        post([this] {
            if (!isClosed())
                control<ComboBox>("scislo").editable(false);
        });
    }
    if (!wasEmpty || chosen) {
        // As the add button's hot key does, once the number is in.
        addPending_ = true;
        // Posted, so that this field finishes first. addRow clears `addPending_`, so when the row
        // is added by another way before this runs, it is not added a second time.
        post([this] {
            if (addPending_ && !isClosed())
                addRow();
        });
    }
    return true;
}

bool polsc::checkRowQuantity() {
    const Decimal q = record()[skschb::mnoz];
    if (!jednosc_ && record()[skschb::scislo].isEmpty())
        return true;
    if (q <= 0)
        return Chyba("POLOZKY", 40), false;
    if (jednosc_ && q != 1)
        return Chyba("POLOZKY", 42), false;
    // In mode 2 the row's old quantity is already in `zadanosc_` and is taken out first. With a
    // line of 10, 8 entered and a stored 3, a new quantity of 5 gives 10 and passes, while 6 gives
    // 11 and is refused.
    if (q + zadanosc_ - (rezim_ == 2 ? storedQuantity_ : 0_d) > line_.mnoz)
        return Chyba("POLOZKY", 41), false;
    return true;
}

// The row is taken back even when the number is refused, so the fields show what the check left in
// it. `puvodni_` moves on only for an accepted number, which keeps the former value to compare
// with.
bool polsc::checkNumber(bool messageBoxes) {
    SerialEntry now = entry(messageBoxes);
    const bool accepted = checkSerialNumber(now, *rows_, pickSerialNumber, changed_);
    takeBack(now);
    if (accepted)
        puvodni_ = record().value("scislo");
    return accepted;
}

bool polsc::checkQuantity(bool messageBoxes) {
    SerialEntry now = entry(messageBoxes);
    const bool accepted = checkSerialQuantity(now, *rows_, changed_);
    takeBack(now);
    if (accepted)
        puvodni_ = record().value("mnoz");
    return accepted;
}

// Several calls before the event loop runs still add one row: the first addRow clears the flag and
// the later posts find it false.
void polsc::addSoon() {
    addPending_ = true;
    post([this] {
        if (addPending_ && !isClosed())
            addRow();
    });
}

// With unit-tracked rows it is 1. Otherwise it is what is still needed, or failing that the rest
// of the line: for a line of 10 with 4 entered and nothing needed, 6. The plain window proposes 1
// where no numbers are needed, and the open need even when that is 0.
Decimal polsc::defaultQuantity() const {
    if (jednosc_)
        return 1;
    if (plain())
        return nutnesc_ ? sczbyva_ : 1_d;
    if (nutnesc_ && sczbyva_ != 0)
        return sczbyva_;
    return line_.mnoz - zadanosc_;
}

// Gives the value for a row's `cislozb`. An empty result leaves the row undelivered, so a key is
// returned only where the cases below call for one.
QString polsc::deliveryKey() const {
    if (plain())
        return line_.typcisla == u"ZBHB" ? textOf(item_, "cislozb") : QString();
    const Unit& unit = *unit_;
    const bool hasInvoiceKey = item_.has("cislouc") && !textOf(item_, "cislouc").isEmpty();
    const bool hasRequestKey = item_.has("cislopz") && !textOf(item_, "cislopz").isEmpty();
    Cursor requests = unit.open(skpzhb::table, "cislopz");
    const auto byInvoice = [&] {
        Cursor invoices = unit.open(skuchb::table, "cislouc");
        const QString own = textOf(item_, "cislouc");
        // Without both the request and the invoice line there is nothing to compare, and the
        // invoice key is used as it is.
        if (!requests.seek(item_.padded(skpzhb::cislopz)) || !invoices.seek(item_.padded(skuchb::cislouc)))
            return own;
        const Decimal mnoz = decimalOf(item_, "mnoz");
        // The key is given while something is still to be delivered. An item of 5 over a stored
        // invoice line of 3 gives it, and so does a stored 5 over a request with 2 delivered; an
        // item of 5, a stored 5 and 5 delivered give an empty key.
        const bool more = mnoz > invoices[skuchb::mnoz] || invoices[skuchb::mnoz] > requests[skpzhb::dodano];
        return more ? own : QString();
    };
    const auto byRequest = [&] {
        if (!requests.seek(item_.padded(skpzhb::cislopz)) ||
            decimalOf(item_, "mnoz") > requests[skpzhb::dodano])
            return textOf(item_, "cislopz");
        return QString();
    };

    QString key;
    if (layersKeepNumbers_ && line_.hasItem) {
        if (hasInvoiceKey)
            key = byInvoice();
        else
            key = fromCopy_ ? textOf(item_, "cislopz") : lineKey_;
    }
    // Without the layers a row stays undelivered until the database rules deliver it, whatever window
    // entered it: a filled key would count it as delivered in every permitted sum.
    if (line_.typcisla == u"ZBHB")
        key = textOf(item_, "cislozb");
    // Reached also when byInvoice found nothing more to deliver. An item of 5 on a request with 3
    // delivered then takes the request key; with 5 delivered the key stays empty.
    if (key.isEmpty() && layersKeepNumbers_ && hasRequestKey)
        key = byRequest();
    return key;
}

// Erasing an entry shifts the indexes behind it, so an index kept in `picked_` may then mean
// another number or none. Callers must reset `picked_` right after this call.
void polsc::spend(size_t entry, Decimal quantity) {
    offer_.entries[entry].mnoz -= quantity;
    if (offer_.entries[entry].mnoz <= 0)
        offer_.entries.erase(offer_.entries.begin() + static_cast<std::ptrdiff_t>(entry));
}

void polsc::takeBackGiven() {
    // The row left in mode 2 holds its number again.
    if (picked_ && givenBack_ > 0)
        spend(*picked_, givenBack_);
    givenBack_ = 0;
    picked_.reset();
}

// Puts the number of the row being changed back on offer and makes it the pick, so that addRow
// stores it unchanged and takes the new quantity from its entry.
void polsc::giveBack(const Record& row) {
    const Decimal quantity = row[skschb::mnoz];
    const auto same = std::ranges::find_if(
        offer_.entries, [&](const OfferedSerial& entry) { return entry.scislo == row[skschb::scislo]; });
    if (same != offer_.entries.end()) {
        // While unlisted numbers are still allowed, no more than the unnumbered stock goes back: a
        // row of 3 with `volnych` at 2 returns 2, and `volnych` then drops to 0.
        givenBack_ = listOnly_ ? quantity : std::min(quantity, offer_.volnych);
        same->mnoz += givenBack_;
    } else {
        givenBack_ = quantity;
        offer_.entries.push_back(
            {layersKeepNumbers_ ? shownSerialNumber(row[skschb::scislo]) : row[skschb::scislo],
             row[skschb::scislo], quantity, 0_d});
    }
    if (!listOnly_) {
        offer_.volnych = std::max(offer_.volnych - quantity, 0_d);
        if (offer_.volnych == 0 && (batches() || nulujstlok_ == SerialTracking::EveryUnit)) {
            listOnly_ = true;
            control<ComboBox>("scislo").editable(false);
        }
    }
    // Searched again because the entry may have just been appended, and appending can invalidate
    // the earlier iterator. One of the two branches above guarantees a match, so the index is
    // valid.
    const auto at = std::ranges::find_if(
        offer_.entries, [&](const OfferedSerial& entry) { return entry.scislo == row[skschb::scislo]; });
    picked_ = static_cast<size_t>(at - offer_.entries.begin());
}

// Prepares the fields for a new row. What a row in mode 2 gave back is settled first, while
// `picked_` and `givenBack_` still describe that row.
void polsc::startRow() {
    takeBackGiven();
    storedQuantity_ = 0;
    changed_.reset();
    record() = serials_->newRecord();
    record().set(skschb::cislopz, lineKey_);
    if (item_.has("cislouc"))
        record().set(skschb::cislouc, textOf(item_, "cislouc"));
    record().set(skschb::cislozb, deliveryKey());
    record().set(skschb::lokace, line_.lokace).set(skschb::kod, line_.kod).set(skschb::skstr, receipt_);
    // The new row starts permitted when the line has no item, when numbers are still missing, on
    // `UCHB` lines, or on a request whose whole quantity is permitted.
    const bool permits = !line_.hasItem || sczbyva_ > 0 || line_.typcisla == u"UCHB" ||
                         (isRequest() && decimalOf(item_, "mnoz") == line_.mnpovo);
    record().set(skschb::urrez, permits ? permitted : QString());
    record().set(skschb::mnoz, defaultQuantity());
    puvodni_ = Value();
    refresh();
}

void polsc::setMode(int mode) {
    // Set before chooseRow, which reads the mode to decide between copying a row and changing it.
    rezim_ = mode;
    if (mode == 1) {
        startRow();
        if (Control* number = find("scislo"); number && isShown())
            number->setFocus();
    } else {
        chooseRow();
        if (isShown())
            control("seznam").setFocus();
    }
    refresh();
}

void polsc::chooseRow() {
    if (readOnly_ || !rows_ || rows_->atEnd())
        return;
    const Record row = rows_->record();
    // In mode 1 the chosen row serves as a template: `changed_` is left alone, and addRow will
    // insert a further row.
    if (rezim_ == 1) {
        // The copy is a number as the row has it, not a pick of the offer.
        picked_.reset();
        record() = serials_->newRecord().copyFrom(row);
        refresh();
        return;
    }
    // Standing on the same row again must not reload it: that would drop what the user has typed
    // and give its number back twice.
    if (changed_ && *changed_ == rows_->recordNumber())
        return;
    // Must come before giveBack, which overwrites the pick and the quantity that belong to the row
    // being left.
    takeBackGiven();
    // The row's number may be taken again while the row is changed.
    if (listOnly_ || (nutnesc_ && nutnystav_ && !receipt_))
        giveBack(row);
    record() = serials_->newRecord().copyFrom(row);
    storedQuantity_ = row[skschb::mnoz];
    changed_ = rows_->recordNumber();
    puvodni_ = record().value("scislo");
    refresh();
}

// Checks the row against the line, then against the permitted quantity, and only then writes. The
// record, the offer and the running sums stay in step because nothing of them is lowered before
// the last refusal.
void polsc::addRow() {
    addPending_ = false;
    if (readOnly_)
        return;
    const Decimal q = record()[skschb::mnoz];
    if (q == 0 || record()[skschb::scislo].isEmpty()) {
        Chyba("POLOZKY", 45, {.notice = true});
        return;
    }
    const Decimal stored = rezim_ == 2 ? storedQuantity_ : 0_d;
    // Others may have changed the copy since: the plain window sums it anew before each write.
    if (plain())
        zadanosc_ = SUMSC(*rows_, line_.typcisla, line_.key, false);
    // What a request has already delivered cannot take numbers any more: a line of 10 with 4
    // delivered leaves a limit of 6.
    const Decimal limit = line_.mnoz - (isRequest() && line_.hasItem ? line_.dodano : 0_d);
    if (zadanosc_ + q - stored > limit) {
        Chyba("POLOZKY", 37);
        return;
    }
    if (line_.typcisla == u"ZBHB")
        record().set(skschb::zbyva, receipt_ && nutnystav_ ? q : 0_d);
    const bool rowPermitted = isPermitted(record());
    // The batches of a save count against what is permitted only where no numbers are needed.
    if (isRequest() && (batches() ? !nutnesc_ : !mustCoverAll())) {
        const Decimal permittedSum = SUMSC(*rows_, line_.typcisla, line_.key, true);
        // With 4 permitted on the line and 3 in permitted rows, a new permitted row of 2 makes 5
        // and is refused. A row without the permit adds nothing here.
        if (permittedSum + (rowPermitted ? q - stored : 0_d) > line_.mnpovo.abs()) {
            Chyba("POLOZKY", 63);
            return;
        }
    }
    const QString typed = record()[skschb::scislo];
    // A picked entry supplies its stored form, which can differ from the text shown. This has to
    // be read before spend, which may erase the entry.
    const QString scislo = picked_   ? offer_.entries[*picked_].scislo
                           : plain() ? typed
                                     : storedSerialNumber(unlistedNumber(typed));
    record().set(skschb::scislo, scislo).set(skschb::zmena, true);
    const bool countsAgainstNeed = nutnesc_ && (!isRequest() || rowPermitted);

    if (picked_)
        spend(*picked_, q);
    picked_.reset();
    givenBack_ = 0;
    if (rezim_ == 1) {
        serials_->insert(record());
        zadanosc_ += q;
        if (countsAgainstNeed)
            sczbyva_ -= q;
        rows_->refresh();
        rows_->bottom();
        // The other fields stay for the next number. The default quantity is taken after the sums
        // have moved, so it proposes what is left.
        record().set(skschb::scislo, QString()).set(skschb::mnoz, defaultQuantity());
        puvodni_ = Value();
        refresh();
        if (isShown())
            control("scislo").setFocus();
    } else {
        zadanosc_ += q - stored;
        if (nutnesc_)
            sczbyva_ += stored - q;
        // The list may stand elsewhere by now, so the row is found again by its record number
        // before it is written.
        if (changed_ && rows_->goTo(*changed_))
            rows_->update(record());
        storedQuantity_ = 0;
        // Without this, chooseRow below would take the row for the one already being changed and
        // return without loading it.
        changed_.reset();
        rows_->refresh();
        refresh();
        if (isShown())
            control("seznam").setFocus();
        chooseRow();
    }
    if (fromCopy_ && sczbyva_ == 0)
        close();
}

void polsc::editRow() {
    if (rows_->atEnd() || !changed_)
        return;
    const Decimal q = record()[skschb::mnoz];
    // Summed anew from the copy, less the row's old quantity: a sum of 10 with 4 stored and 3
    // typed gives 9.
    if (SUMSC(*rows_, line_.typcisla, line_.key, false) - storedQuantity_ + q > line_.mnoz) {
        Chyba("POLOZKY", 37);
        return;
    }
    zadanosc_ += q - storedQuantity_;
    if (nutnesc_)
        sczbyva_ += storedQuantity_ - q;
    record().set(skschb::zmena, true);
    if (rows_->goTo(*changed_))
        rows_->update(record());
    // The row stays the one being changed, so its new quantity becomes the base. Pressing again
    // without a change then moves the sums by 0.
    storedQuantity_ = q;
    rows_->refresh();
    refresh();
    if (isShown())
        control("scislo").setFocus();
}

void polsc::cancelRow() {
    if (readOnly_)
        return;
    if (rows_->atEnd()) {
        Chyba("POLOZKY", 61);
        return;
    }
    if (!Chyba("POLOZKY", 36))
        return;
    // The quantity and the permit are copied before the update, since the sums below need them
    // after the row has been marked.
    const Record row = rows_->record();
    // A clone looks ahead, so the list itself stays on the row to be cancelled. The following
    // row's number is kept to return to after the refresh.
    Cursor next = rows_->clone();
    const bool hasNext = next.next() && !next.atEnd();
    const RecordNumber following = hasNext ? next.recordNumber() : RecordNumber{};
    // The row is marked as cancelled and changed, not deleted, so the document's save can still
    // see it.
    rows_->update({{skschb::zruseno, true}, {skschb::zmena, true}});
    zadanosc_ -= row[skschb::mnoz];
    // A request's row that was not permitted never counted against what is needed.
    if (nutnesc_ && (!isRequest() || isPermitted(row)))
        sczbyva_ += row[skschb::mnoz];
    rows_->refresh();
    storedQuantity_ = 0;
    changed_.reset();
    if (hasNext) {
        rows_->goTo(following);
        chooseRow();
    } else {
        rows_->goToEnd();
        record().set(skschb::mnoz, 1_d);
    }
    refresh();
    if (isShown())
        control("seznam").setFocus();
}

void polsc::permitRow() {
    if (readOnly_)
        return;
    if (rows_->atEnd()) {
        Chyba("POLOZKY", 61);
        return;
    }
    const bool on = isPermitted(rows_->record());
    rows_->update({{skschb::urrez, on ? QString() : permitted}, {skschb::zmena, true}});
    // The fields get the same mark as the list's row; otherwise writing the row from them later
    // would bring the old one back.
    record().set(skschb::urrez, on ? QString() : permitted);
    refresh();
    if (isShown())
        control("seznam").setFocus();
}

void polsc::otherNumber() {
    Decimal covered;
    const QString request = record()[skschb::cislopz];
    // The rows are walked on a clone, so the list keeps its place.
    for (const Record& row : rows_->clone().all()) {
        if (row[skschb::cislopz] == request)
            covered += row[skschb::mnoz];
    }
    const Value made = registry().create("qvt01", {line_.kod});
    const std::shared_ptr<Window> dialog = Window::from(made);
    if (!dialog)
        return;
    const QString chosen = dialog->showModal().text();
    const qsizetype slash = chosen.indexOf(u'\\');
    picked_.reset();
    // Only the part after the first backslash is the number: `A\123` gives `123`, and text without
    // a backslash is taken whole. An empty result is turned away by addRow with its notice.
    record().set(skschb::scislo, slash >= 0 ? chosen.mid(slash + 1) : chosen);
    // The new row takes all that the request's rows leave open: for a line of 10 with 7 covered,
    // 3.
    record().set(skschb::mnoz, line_.mnoz - covered);
    refresh();
    addRow();
}

void polsc::finish() {
    if (readOnly_) {
        close();
        return;
    }
    const Decimal q = line_.mnoz, m = line_.mnpovo.abs(), entered = zadanosc_;
    int refusal = 0;
    if (batches()) {
        // The caller takes whatever was entered: a mismatch is only told.
        if (nutnesc_ && entered != q)
            Chyba("POLOZKY", 38);
        else if (!nutnesc_ && entered > q)
            Chyba("POLOZKY", 37);
        close();
        return;
    }
    if (plain()) {
        refusal = plainRefusal();
    } else if (!nutnesc_) {
        refusal = entered <= q ? 0 : 37;
    } else if (isRequest() && line_.hasItem && !mustCoverAll()) {
        if (povolsc_) {
            // Rows in the line's own direction add and the opposite ones subtract. Without layers
            // that keep numbers, only permitted rows not yet delivered count.
            Decimal p;
            for (const Record& row : rows_->clone().all()) {
                if (layersKeepNumbers_ || (isPermitted(row) && isUndelivered(row)))
                    p += row[skschb::skstr] == receipt_ ? row[skschb::mnoz] : -row[skschb::mnoz];
            }
            // Either the permitted quantity is met exactly or the whole line is. With `q` 10 and
            // `m` 6, a `p` of 6 fits while at most 10 are entered, a `p` of 10 fits too, and a `p`
            // of 7 is refused with 38.
            const bool fits = (p == m && entered <= q) || (p != m && p == q);
            refusal = fits ? 0 : (p == m ? 37 : 38);
        } else {
            refusal = entered <= q ? 0 : 37;
        }
    } else {
        // Here every piece needs its number, so too few is refused as well as too many.
        refusal = entered == q ? 0 : 38;
    }
    if (refusal) {
        Chyba("POLOZKY", refusal);
        if (isShown())
            control("seznam").setFocus();
        return;
    }
    close();
}

/// The closing checks of the plain window, on plain sums compared by size.
int polsc::plainRefusal() const {
    Decimal entered, permittedSum;
    for (const Record& row : rows_->clone().all()) {
        entered += row[skschb::mnoz];
        if (isPermitted(row))
            permittedSum += row[skschb::mnoz];
    }
    // The sign is dropped after summing, so rows adding up to -5 match a line of 5 or of -5.
    entered = entered.abs();
    const Decimal q = line_.mnoz.abs(), m = line_.mnpovo.abs();
    if (!nutnesc_)
        return entered > q ? 37 : 0;
    if (isRequest() && line_.hasItem && !mustCoverAll()) {
        if (povolsc_ && permittedSum.abs() != m)
            return 38;
        return entered > q ? 37 : 0;
    }
    return entered != q ? 38 : 0;
}

void polsc::whenClosed() {
    if (batches()) {
        // The caller sums the whole copy afterwards.
        serials_->setTest([](const Record& row) { return !row[skschb::zruseno]; });
        return;
    }
    holdItemWindow(*this, false);
    if (!fromCopy_ || neukladatdoklad_)
        return;
    // The save that stopped on this line runs again once nothing is missing; otherwise the user sees the
    // items to go on with.
    const QString owner = mainOfSet().publicName();
    const bool complete = missedAtOpening_ && sczbyva_ == 0;
    // Runs after this window has closed, so it captures the owner's name and the result by value
    // and not `this`. The owner is looked up again, as it may be closing or gone.
    post([owner, complete] {
        const std::shared_ptr<Window> window = Window::named<Window>(owner);
        if (!window || window->isClosing())
            return;
        if (!complete) {
            if (Control* items = window->find("polozky"))
                items->setFocus();
        } else if (auto* save = window->find<Button>("uloz")) {
            save->press();
        }
    });
}

void polsc::whenActivated(bool) {
    holdItemWindow(*this, true);
}

void polsc::whenDeactivated() {
    // A modal window keeps its hold when it loses activation, for example to a dialog of its own.
    if (!isModal())
        holdItemWindow(*this, false);
}

} // namespace tavelorn
