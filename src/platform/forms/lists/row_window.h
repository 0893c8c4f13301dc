#pragma once

#include "platform/tables/cursor.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace tavelorn {

/// Tells whether a cursor still lists the rows that it did.
struct ListingStamp {
    ListingStamp() = default;
    explicit ListingStamp(const Cursor& cursor);

    bool hasCursorOf(const ListingStamp& other) const;
    bool hasViewOf(const ListingStamp& other) const { return hasCursorOf(other) && view == other.view; }
    bool operator==(const ListingStamp& other) const { return hasViewOf(other) && version == other.version; }

    std::weak_ptr<CursorState> cursor;
    std::shared_ptr<const void> view;
    std::uint64_t version = 0;
};

/// A row as the screen showed it where the user pressed, before the activation or the focus that the press
/// brings reads the rows again and perhaps puts another row in its place.
class PressedRow {
public:
    PressedRow(const StoredRow& row, const Cursor& cursor);

    const StoredRow& row() const { return row_; }
    /// Whether the press is still for this row, whether or not the cursor still lists it: it is so unless
    /// the window has since opened its list anew, or its own code has filled anew a table that no other
    /// login writes, as the press took the focus from another control. The press is then for the row that
    /// the screen shows in that place now.
    bool holdsFor(const Cursor* cursor) const;

private:
    StoredRow row_;
    ListingStamp listing_;
};

/// The stretch of a cursor's rows around those in view. It holds all of a small table, and of a large one it
/// grows as the user scrolls; it never counts the rows. Reading leaves the cursor where it was.
class RowWindow {
public:
    /// The most it reads each way from the view at once.
    static constexpr int farthest = 250;
    /// How far it reads each way from the view: ten screens, so that a list of a few lines over a large
    /// table reads about as much as one over a small table, and never so little that paging reads each time.
    int reach() const { return std::clamp(10 * lines_, 50, farthest); }

    /// Brings a cursor that is at the end, or on a row that it does not list, to one that it does. True when
    /// the row is another than the last time, or vanished() has ended.
    bool settle(Cursor* cursor);
    /// The row that the cursor stood on, as it was last read, when its table changed under it and that row
    /// left the listing, so that settle() moved the cursor to another: the row that the user chose, which an
    /// action must look for rather than take the cursor's. Null once the cursor is moved on purpose, the rows
    /// are listed anew, or forgetVanished() is called.
    const StoredRow* vanished() const { return vanished_ ? &*vanished_ : nullptr; }
    /// The user now stands on the cursor's row.
    void forgetVanished() { vanished_.reset(); }
    /// The user has picked this row as it was shown. Should the cursor no longer list it, as when another
    /// login's write has taken it from the listing since it was read, the next settle() keeps it as
    /// vanished(), so that the row that it then comes to does not pass for the user's. Null takes the choice
    /// back when no settle() has come.
    void choose(std::optional<StoredRow> row) { chosen_ = std::move(row); }
    /// The next settle() leaves a cursor that stands at its end there, so that no row is current, rather
    /// than bringing it to a row near the one it stood on.
    void standOnNoRow() { onNoRow_ = true; }
    /// Reads what has changed, and scrolls to the current row when that has moved.
    void update(Cursor* cursor);
    /// The next settle() and update() take nothing for granted.
    void invalidate();

    const std::deque<StoredRow>& rows() const { return rows_; }
    int size() const { return static_cast<int>(rows_.size()); }
    /// -1 when it does not hold the row.
    int indexOf(RecordNumber number) const;
    /// The first row in view.
    int top() const { return top_; }
    int lines() const { return lines_; }

    void setLines(int count);
    /// The next update() reads on when the view has come near an end of the stretch.
    void scrollTo(int top) { top_ = top; }
    /// Shows the first or the last rows of all.
    void scrollToEnd(Cursor& cursor, bool last);
    /// The next update() scrolls to the current row.
    void revealCurrent() { revealed_ = 0; }

private:
    /// To this row when the cursor lists it, or else to the next one that it does, or else to the last.
    bool goNear(Cursor& cursor, RecordNumber number) const;
    /// Keeps where top() left the cursor, which is then not looked for again.
    void noteTop(const Cursor& cursor);
    /// Whether top() found this row first in the cursor's listing as it is, or none for 0.
    bool isTop(const Cursor& cursor, RecordNumber number) const;
    void readAround(Cursor& cursor, RecordNumber anchor, int line);
    void readOn(Cursor& cursor, bool backwards);
    void reread(Cursor& cursor, bool sameView);
    void reveal(Cursor& cursor);

    ListingStamp settled_;
    RecordNumber settledRow_ = 0;
    std::optional<StoredRow> vanished_;
    std::optional<StoredRow> chosen_; // until the next settle()
    bool hadVanished_ = false;        // as of the last settle()
    bool onNoRow_ = false;

    /// The first row of a listing as top() found it, 0 for a listing of none. A search at each letter typed
    /// puts a new cursor there: the list must not step back from it, which would read again all the rows
    /// that the search passed over, nor walk a listing of none once more.
    ListingStamp topListing_;
    RecordNumber topRow_ = 0;
    /// The listing that invalidate() came to, whose filter may no longer list what top() found.
    ListingStamp distrusted_;

    ListingStamp read_;
    std::deque<StoredRow> rows_;
    bool hasFirst_ = true;
    bool hasLast_ = true;
    int top_ = 0;
    int lines_ = 20;
    RecordNumber revealed_ = 0;
};

} // namespace tavelorn
