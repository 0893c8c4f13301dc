/*
 * Holds a cursor's place in a view of a table and works it out on demand. A position may be a
 * promise, which row() keeps when the row is needed; row() also fetches the row again once the
 * table's version has changed. moveTo() and moveToEnd() settle a place, drop the scan kept for
 * stepping and lead the linked children. While a StandIn lives, row() gives its row and
 * requireMovable() refuses to move the cursor.
 */
#include "platform/tables/engine/cursor_state.h"

#include "platform/tables/engine/area_list.h"

namespace tavelorn {

using Kind = CursorState::Position::Kind;

CursorState::StandIn::StandIn(CursorState& cursor, const StoredRow& row)
    : cursor_(cursor), previous_(std::exchange(cursor.standIn_, &row)) {
    cursor.addChildMarks(children_);
    cursor.letChildrenAwait();
}

CursorState::StandIn::~StandIn() {
    cursor_.standIn_ = previous_;
    cursor_.restore(children_);
}

CursorState::CursorState(std::shared_ptr<Table> table) : table_(std::move(table)) {
    // New cursors share this one view, which works because changeView() and restore() edit a copy
    // and swap the pointer.
    static const SharedView everything = std::make_shared<View>();
    view_ = everything;
}

std::shared_ptr<CursorState> CursorState::clone() {
    // What a parent still owes is worked out first, so that the copy does not depend on the
    // parent's later moves. The copy shares the private indexes but gets no links.
    stopAwaiting();
    auto copy = std::make_shared<CursorState>(table_);
    copy->view_ = view_;
    copy->indexes_ = indexes_;
    copy->position_ = position_;
    return copy;
}

void CursorState::changeView(const std::function<void(View&)>& change) {
    requireMovable();
    auto changed = std::make_shared<View>(*view_);
    change(*changed);
    // Promises that hang on a parent are kept while the old view still applies. First can wait, as
    // it means the top of whatever view is set by then.
    if (position_.kind != Kind::First)
        keepPromise();
    // The row stays, but steps go on from its key, so it needs the one that the new order gives
    // it.
    if (position_.kind == Kind::OnRow && !changed->hasKeysOf(*view_) && row()) {
        StoredRow& current = position_.current.row;
        current.key = changed->keyOf(current, *this);
    }
    view_ = std::move(changed);
    steps_.reset();
}

const StoredRow* CursorState::row() {
    if (standIn_)
        return standIn_;
    if (position_.kind != Kind::OnRow)
        keepPromise();
    if (position_.kind == Kind::OnRow && table_->version() != position_.current.version)
        reread();
    // reread() may have moved to the end, so the kind is asked again.
    return position_.kind == Kind::OnRow ? &position_.current.row : nullptr;
}

const Record& CursorState::record() {
    if (const StoredRow* current = row())
        return current->record;
    if (const SharedShape shape = table_->shape(); blank_.sharedStructure() != shape->structure())
        blank_ = Record(shape->structure());
    return blank_;
}

const CursorState::Position& CursorState::position() {
    row();
    return position_;
}

Value CursorState::evaluate(const Formula& formula) {
    const Record current = record(); // what the formula calls may move the cursor
    const Subject subject(*this);
    return formula.evaluate(current);
}

void CursorState::keepPromise() {
    if (position_.kind == Kind::First)
        moveToTop();
    else if (position_.kind == Kind::AfterParent || position_.kind == Kind::AtRelated)
        seekRelated();
}

void CursorState::reread() {
    StoredRow& current = position_.current.row;
    std::optional<StoredRow> fresh = table_->fetch(current.number);
    if (!fresh) // rolled back, or the table was emptied
        return moveToEnd();

    position_.current.version = table_->version();
    position_.current.asRead = true;
    const bool altered = fresh->record.sharedStructure() != current.record.sharedStructure();
    current.deleted = fresh->deleted;
    // The contents are renewed but the key stays, so steps go on from the old place even when a
    // key field was rewritten. Another structure calls for a new key and a new scan.
    current.record = std::move(fresh->record);
    if (altered) {
        steps_.reset();
        current.key = view_->keyOf(current, *this);
    }
}

void CursorState::requireMovable() const {
    if (standIn_)
        throw Error(QString("Filtr ani index nesmí pohybovat svou vlastní tabulkou %1.")
                        .arg(table_->shape()->name()));
}

bool CursorState::moveToFirstOf(Scan scan, Found found) {
    requireMovable();
    std::optional<StoredRow> first = scan.next(*this);
    if (first)
        moveTo({std::move(*first), scan.version()}, &scan.view(), found);
    else
        moveToEnd();
    return first.has_value();
}

bool CursorState::step(bool backwards) {
    requireMovable();
    const StoredRow* from = row();
    // From the end, a step forward does nothing and a step back goes to the last row of the view.
    if (!from)
        return backwards && moveToFirstOf(Scan(view_, {.backwards = true}), Found::No);

    const RecordNumber left = from->number;
    // Taken out here because moveTo() drops steps_; it is put back after a successful step.
    std::unique_ptr<Scan> scan = std::move(steps_);
    // A kept scan serves one direction. Turning round starts a new one from the key and number of
    // the current row.
    if (!scan || scan->isBackwards() != backwards) {
        scan = std::make_unique<Scan>(
            view_,
            Scan::Plan{.backwards = backwards, .after = RowPosition{from->key, left}, .firstBatch = 2});
    }
    std::optional<StoredRow> next = scan->next(*this);
    // Row 7, read at key B and since rewritten to key D, comes up again after B; without this the
    // step would end on the same row.
    if (next && next->number == left) // its key was rewritten, and it lies just ahead now
        next = scan->next(*this);

    if (next) {
        moveTo({std::move(*next), scan->version()}, &scan->view());
        steps_ = std::move(scan);
    } else if (backwards) {
        // Stepping back from the first row stays on it but returns false. The flag is set after
        // the move, which clears it, and is false when the view shows no row.
        position_.atBeginning = moveToTop();
    } else {
        moveToEnd();
    }
    return next.has_value();
}

bool CursorState::goTo(RecordNumber number, Found found) {
    // Fetched by number without asking the view, so the row need not be one that the view shows. A
    // number of 0 or less leads to the end.
    std::optional<StoredRow> row = number > 0 ? table_->fetch(number) : std::nullopt;
    if (row)
        moveTo({std::move(*row), table_->version()}, nullptr, found);
    else
        moveToEnd();
    return row.has_value();
}

void CursorState::moveTo(RowAsOf row, const View* keyed, Found found) {
    requireMovable();
    // A key made for another order would send the next step to a wrong place, so it is kept just
    // when it comes from this view or one with the same keys.
    if (keyed != view_.get() && !(keyed && keyed->hasKeysOf(*view_)))
        row.row.key = view_->keyOf(row.row, *this);
    position_.kind = Kind::OnRow;
    position_.current = std::move(row);
    position_.atBeginning = false;
    position_.found = found == Found::Yes;
    position_.topOf.reset();
    steps_.reset();
    // Comes after the place is complete, since relation keys are evaluated on this cursor's row.
    leadChildren();
}

void CursorState::moveToEnd() {
    requireMovable();
    position_.kind = Kind::AtEnd;
    position_.atBeginning = false;
    position_.found = false;
    position_.topOf.reset();
    steps_.reset();
    leadChildren();
}

bool CursorState::moveToTop() {
    const bool found = moveToFirstOf(Scan(view_, {}), Found::No);
    // Set after the move, which clears topOf. A later move or another view makes isAtTop() false,
    // and so does a new table version.
    position_.topOf = view_;
    position_.topVersion = table_->version();
    return found;
}

bool CursorState::isAtTop() const {
    return position_.topOf == view_ && position_.topVersion == table_->version() &&
           (position_.kind == Kind::OnRow || position_.kind == Kind::AtEnd);
}

void CursorState::refresh() {
    if (position_.kind == Kind::OnRow && !standIn_)
        reread();
    steps_.reset();
}

void CursorState::rewrite(const std::function<void(StoredRow&)>& edit, const WriteFlags& flags) {
    requireMovable();
    keepPromise();
    if (position_.kind != Kind::OnRow) {
        throw Error(QString("V tabulce %1 není vybrána žádná věta, kterou by šlo změnit.")
                        .arg(table_->shape()->name()));
    }
    // Rules that run during the write may move this cursor or change its view, so both are
    // remembered.
    const Position before = position_;
    const SharedView view = view_;
    RowAsOf written = RowWriter(*table_, flags).change(before.current.row.number, edit, &before.current);

    const bool altered = written.row.record.sharedStructure() != before.current.row.record.sharedStructure();
    // The old key is kept even if the write changed a key field, so that steps go on from where
    // the row was. It is worked out anew when the rules left a view with other keys or the
    // structure changed.
    const bool placeHolds = view->hasKeysOf(*view_) && !altered;
    written.row.key = placeHolds ? before.current.row.key : view_->keyOf(written.row, *this);
    position_ = before;
    position_.current = std::move(written);
    steps_.reset();

    // A child in the middle of its rows stays there unless the write changed what it follows.
    for (const Link& link : std::vector(links_)) {
        const std::shared_ptr<CursorState> child = link.child.lock();
        if (child && child->position_.related != evaluate(link.relation.key))
            lead(link);
    }
}

const KeyFormula& CursorState::requireKey() {
    // Use the returned reference before the next call, which may replace keyedShape_ and let the
    // shape go.
    keyedShape_ = table_->shape();
    if (const KeyFormula* key = view_->key(*keyedShape_, *this))
        return *key;
    throw Error(QString("V tabulce %1 nelze hledat podle klíče, protože není řazena podle žádného indexu.")
                    .arg(keyedShape_->name()));
}

KeyRange CursorState::keysFor(const Value& value) {
    const KeyFormula& key = requireKey();
    if (!value.is(ValueType::Text) || key.type() != ValueType::Text)
        return key.range({value});

    // The value may come from a field that is wider than the key.
    int width = 0;
    for (const KeyFormula::Piece& piece : key.pieces())
        width += piece.width;
    Key bytes = KeyFormula::ofValue(value);
    // With pieces of 5 and 3 the width is 8, so a value of AB and eight spaces loses two of them.
    // Other characters beyond the width stay, and a shorter value is not padded, so it works as a
    // prefix.
    while (bytes.size() > width && bytes.endsWith(' '))
        bytes.chop(1);
    return KeyRange::startingWith(bytes);
}

CursorState::Marks CursorState::marks() {
    Marks marks{{weak_from_this(), position_, view_}};
    addChildMarks(marks);
    return marks;
}

void CursorState::restore(const Marks& marks) {
    letChildrenAwait(); // those that were related after the marks were taken
    for (const Mark& mark : marks) {
        const std::shared_ptr<CursorState> cursor = mark.cursor.lock();
        if (!cursor)
            continue;
        // Just the order, index, leading part and range come from the mark; the rest of the view
        // stays as it is now.
        if (cursor->view_ != mark.view) {
            auto view = std::make_shared<View>(*cursor->view_);
            view->order = mark.view->order;
            view->index = mark.view->index;
            view->leading = mark.view->leading;
            view->range = mark.view->range;
            cursor->view_ = std::move(view);
        }
        // The version read then comes back too, so row() fetches the row again if the table has
        // changed since.
        cursor->position_ = mark.position;
        cursor->steps_.reset();
    }
}

} // namespace tavelorn
