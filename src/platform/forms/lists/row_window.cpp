#include "platform/forms/lists/row_window.h"

#include "platform/tables/database.h"
#include "platform/tables/table.h"

namespace tavelorn {
namespace {

StoredRow currentRowOf(const Cursor& cursor) {
    return {cursor.recordNumber(), cursor.isDeleted(), cursor.record()};
}

} // namespace

ListingStamp::ListingStamp(const Cursor& cursor)
    : cursor(cursor.state()), view(cursor.viewIdentity()), version(cursor.table()->version()) {}

bool ListingStamp::hasCursorOf(const ListingStamp& other) const {
    return !cursor.owner_before(other.cursor) && !other.cursor.owner_before(cursor);
}

PressedRow::PressedRow(const StoredRow& row, const Cursor& cursor) : row_(row), listing_(cursor) {}

bool PressedRow::holdsFor(const Cursor* cursor) const {
    if (!cursor || !ListingStamp(*cursor).hasViewOf(listing_))
        return false;
    // Only its own window writes a table that no other login sees, such as a scratch table: one that has
    // changed since the press was filled anew by the code that the press set off, and what the press meant
    // is in whatever place the screen shows now.
    const Database* database = cursor->table()->database();
    return !database || database->isShared() || cursor->table()->version() == listing_.version;
}

bool RowWindow::goNear(Cursor& cursor, RecordNumber number) const {
    if (!cursor.goTo(number))
        return !isTop(cursor, 0) && cursor.top();
    if (isTop(cursor, number))
        return true;
    // A step back that finds no row leaves the cursor on the first.
    return cursor.previous() ? cursor.next() || cursor.bottom() : !cursor.atEnd();
}

void RowWindow::noteTop(const Cursor& cursor) {
    if (!cursor.isAtTop() || ListingStamp(cursor).hasViewOf(distrusted_))
        return;
    topListing_ = ListingStamp(cursor);
    topRow_ = cursor.recordNumber();
}

bool RowWindow::isTop(const Cursor& cursor, RecordNumber number) const {
    return number == topRow_ && ListingStamp(cursor) == topListing_;
}

bool RowWindow::settle(Cursor* cursor) {
    if (cursor)
        noteTop(*cursor);
    const ListingStamp stamp = cursor ? ListingStamp(*cursor) : ListingStamp();
    const bool sameCursor = stamp.hasCursorOf(settled_);
    RecordNumber row = cursor ? cursor->recordNumber() : 0;
    const bool hadVanished = std::exchange(hadVanished_, false);
    const std::optional<StoredRow> chosen = std::exchange(chosen_, std::nullopt);
    // A row that the user picked as it was shown, and that the cursor does not stand on, is theirs all the
    // same, wherever the cursor has come to.
    const auto keepChosen = [&] {
        if (cursor && chosen && row != chosen->number)
            vanished_ = chosen;
    };
    if (const bool onNoRow = std::exchange(onNoRow_, false); cursor && !row && onNoRow) {
        vanished_.reset();
        settled_ = stamp;
        return std::exchange(settledRow_, 0) != 0 || hadVanished;
    }
    if (stamp == settled_ && row == settledRow_) {
        keepChosen();
        return hadVanished != (hadVanished_ = bool(vanished_));
    }

    // Only the same listing, changed under a row that nobody has moved from, takes the row from the user.
    const bool underTheUser = row && row == settledRow_ && stamp.hasViewOf(settled_);
    if (!underTheUser)
        vanished_.reset();
    settled_ = stamp; // first, so that a filter that fails does not do so at every refresh
    if (cursor) {
        RecordNumber listed = 0;
        { // A row that is listed is not stepped off, which would end what its relations are in the middle of.
            const KeepPlace keep(*cursor);
            goNear(*cursor, row || !sameCursor ? row : settledRow_);
            listed = cursor->recordNumber();
        }
        if (listed != row) {
            if (const int index = indexOf(row); underTheUser && !vanished_)
                vanished_ = index >= 0 ? rows_[index] : currentRowOf(*cursor);
            cursor->goTo(row = listed);
        }
    }
    keepChosen();
    const bool moved = std::exchange(settledRow_, row) != row || (!sameCursor && row);
    return moved || hadVanished != (hadVanished_ = bool(vanished_));
}

void RowWindow::invalidate() {
    // A filter that reads something outside the row may now pass rows before the one that top() found; one
    // that top() puts there anew, or another cursor or filter, is sure again.
    if (settled_.view)
        distrusted_ = settled_;
    topListing_ = {};
    settled_.view = nullptr;
    vanished_.reset();
    read_.version = ~read_.version;
}

void RowWindow::update(Cursor* cursor) {
    if (!cursor) {
        rows_.clear();
        read_ = {};
        top_ = 0;
        return;
    }
    noteTop(*cursor);
    const RecordNumber current = cursor->recordNumber();
    const ListingStamp stamp(*cursor);
    if (const ListingStamp before = std::exchange(read_, stamp); stamp != before)
        reread(*cursor, stamp.hasViewOf(before));
    distrusted_ = {};
    if (std::exchange(revealed_, current) != current)
        reveal(*cursor);
    if (top_ < lines_ && !hasFirst_)
        readOn(*cursor, true);
    if (size() - top_ < 2 * lines_ && !hasLast_)
        readOn(*cursor, false);
    top_ = std::clamp(top_, 0, std::max(size() - lines_, 0));
}

/// The current row keeps its line, unless the user has scrolled away from it.
void RowWindow::reread(Cursor& cursor, bool sameView) {
    const int index = indexOf(revealed_);
    const bool wasInView = index >= top_ && index < top_ + lines_;
    const bool wasAtTop = hasFirst_ && top_ == 0;
    if (sameView && top_ < size() && (!wasInView || revealed_ != cursor.recordNumber()))
        readAround(cursor, rows_[top_].number, 0);
    else
        readAround(cursor, cursor.recordNumber(), wasInView ? index - top_ : lines_ / 2);
    if (const int now = indexOf(cursor.recordNumber()); wasAtTop && hasFirst_ && now >= 0 && now < lines_)
        top_ = 0; // so that new first rows are seen
}

void RowWindow::reveal(Cursor& cursor) {
    if (cursor.atEnd())
        return;
    if (const int index = indexOf(cursor.recordNumber()); index < 0)
        readAround(cursor, cursor.recordNumber(), lines_ / 2);
    else if (index < top_ - lines_ || index >= top_ + 2 * lines_)
        top_ = std::max(index - lines_ / 2, 0);
    else
        top_ = std::clamp(top_, index - lines_ + 1, index);
}

void RowWindow::readAround(Cursor& cursor, RecordNumber anchor, int line) {
    const KeepPlace keep(cursor);
    rows_.clear();
    top_ = -line;
    hasFirst_ = hasLast_ = true;
    if (goNear(cursor, anchor)) {
        rows_.push_back(currentRowOf(cursor));
        readOn(cursor, true);
        readOn(cursor, false);
    }
    top_ = std::max(top_, 0);
}

/// The cursor itself reads, since its filter may rely on the cursors that are related to it.
void RowWindow::readOn(Cursor& cursor, bool backwards) {
    if (backwards && isTop(cursor, rows_.front().number)) {
        hasFirst_ = true;
        return;
    }
    const KeepPlace keep(cursor);
    bool more = cursor.goTo((backwards ? rows_.front() : rows_.back()).number);
    for (int count = 0; more && count < reach(); ++count) {
        more = backwards ? cursor.previous() : cursor.next();
        if (more && backwards) {
            rows_.push_front(currentRowOf(cursor));
            ++top_;
        } else if (more) {
            rows_.push_back(currentRowOf(cursor));
        }
    }
    (backwards ? hasFirst_ : hasLast_) = !more;
}

int RowWindow::indexOf(RecordNumber number) const {
    const auto row = std::ranges::find(rows_, number, &StoredRow::number);
    return row == rows_.end() ? -1 : static_cast<int>(row - rows_.begin());
}

void RowWindow::setLines(int count) {
    const int index = indexOf(revealed_);
    if (index >= top_ + count && index < top_ + lines_)
        revealCurrent();
    lines_ = std::max(count, 1);
}

void RowWindow::scrollToEnd(Cursor& cursor, bool last) {
    if (!(last ? hasLast_ : hasFirst_)) {
        const KeepPlace keep(cursor);
        last ? cursor.bottom() : cursor.top();
        noteTop(cursor);
        readAround(cursor, cursor.recordNumber(), 0);
    }
    top_ = last ? std::max(size() - lines_, 0) : 0;
}

} // namespace tavelorn
