/*
 * Moves through a table's rows and writes them, keeping a current row and a view with its order,
 * range, filter and test. Both live in a CursorState, which walks and KeepPlace receive as well.
 * Seeks and searches run a Scan over a view and land the state on the row it finds, while changes
 * of order or visibility go through changeView(). Changes to the current row pass through
 * rewrite(); inserts and updates of many rows ask requireMovable() first, then write, then move or
 * refresh the cursor.
 */
#include "platform/tables/cursor.h"

#include "platform/tables/engine/cursor_state.h"
#include "platform/tables/engine/private_index.h"
#include "platform/tables/engine/set_writer.h"

namespace tavelorn {
namespace {

using Found = CursorState::Found;

/// How many rows a search by a condition reads first.
constexpr int searchBatch = 8;

bool moveToFirst(CursorState& cursor, Scan::Plan plan, Found found) {
    return cursor.moveToFirstOf(Scan(cursor.sharedView(), std::move(plan)), found);
}

// The narrowed copy of the view goes to the scan and not through changeView().
bool search(CursorState& cursor, View narrowed) {
    return cursor.moveToFirstOf(
        Scan(std::make_shared<View>(std::move(narrowed)), {.firstBatch = searchBatch}), Found::Yes);
}

// Records on one structure object are assigned whole, so whatever `row` held before is replaced.
// Values of another structure go through copyFrom().
void takeFields(Record& row, const Record& values) {
    if (row.sharedStructure() == values.sharedStructure())
        row = values;
    else
        row.copyFrom(values);
}

// requireMovable() comes before the insert, so that a refusal leaves no new row behind. moveTo()
// gets no view, since no scan led to this row.
const Record& insertRow(CursorState& cursor, const std::function<void(Record&)>& fill,
                        const WriteFlags& flags) {
    cursor.requireMovable();
    RowAsOf written = RowWriter(*cursor.table(), flags).insert(fill);
    cursor.moveTo(std::move(written), nullptr);
    return cursor.record();
}

} // namespace

Cursor::Cursor(std::shared_ptr<Table> table, const Order& order)
    : state_(std::make_shared<CursorState>(std::move(table))) {
    if (order == Order())
        shape(); // a missing table fails here, not at the first read
    else
        orderBy(order);
}

Cursor::Cursor(std::shared_ptr<CursorState> state) : state_(std::move(state)) {}
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() = default;

Cursor Cursor::clone() const {
    return Cursor(state_->clone());
}

// Shares the table but starts with a state of its own, so the filter, range and private indexes of
// this cursor do not carry over. The tag must therefore be one of the table's.
Cursor Cursor::openAgain(const QString& tag, Direction direction) const {
    return Cursor(table(), {tag, direction});
}

// The table

const std::shared_ptr<Table>& Cursor::table() const {
    return state_->table();
}

QString Cursor::tableName() const {
    return shape()->name();
}

SharedShape Cursor::shape() const {
    return table()->shape();
}

Database& Cursor::database() const {
    return databaseOf(*table());
}

bool Cursor::has(FieldHandle field) const {
    return shape()->structure()->indexOf(field.id()) >= 0;
}

bool Cursor::has(const QString& field) const {
    return shape()->structure()->indexOf(field) >= 0;
}

bool Cursor::hasTag(const QString& tag) const {
    return shape()->tagIndex(tag) >= 0 || state_->indexes().contains(upper(tag));
}

Record Cursor::newRecord() const {
    return shape()->newRecord();
}

int Cursor::rowCount() const {
    return table()->rowCount();
}

// The current row

const Record& Cursor::record() const {
    return state_->record();
}

RecordNumber Cursor::recordNumber() const {
    const StoredRow* row = state_->row();
    return row ? row->number : 0;
}

bool Cursor::isDeleted() const {
    const StoredRow* row = state_->row();
    return row && row->deleted;
}

bool Cursor::atEnd() const {
    return !state_->row();
}

// With no current row, this holds only if a scan of the view finds nothing, so an empty view is at
// its beginning and its end at once.
bool Cursor::atBeginning() const {
    return atEnd() ? !Scan(state_->sharedView(), {}).next(*state_) : state_->position().atBeginning;
}

bool Cursor::isAtTop() const {
    return state_->isAtTop();
}

bool Cursor::found() const {
    return state_->position().found;
}

Value Cursor::evaluate(const Formula& formula) const {
    return state_->evaluate(formula);
}

void Cursor::whileShowing(const StoredRow& row, const std::function<void()>& work) const {
    const std::shared_ptr<CursorState> state = state_; // `work` may close the cursor's work area
    // Declared after `state`, so it is destroyed first, and it lasts until `work` has returned or
    // thrown.
    const CursorState::StandIn standIn(*state, row);
    work();
}

// Moving

bool Cursor::top() {
    return state_->moveToTop();
}

bool Cursor::bottom() {
    return moveToFirst(*state_, {.backwards = true}, Found::No);
}

bool Cursor::next() {
    return state_->step(false);
}

bool Cursor::previous() {
    return state_->step(true);
}

// Counts `left` towards zero from either side: skip(-2) steps back at -2 and at -1, then stops.
// skip(0) does not move and only tells whether there is a row.
bool Cursor::skip(int rows) {
    for (int left = rows; left != 0; left += rows < 0 ? 1 : -1) {
        if (!state_->step(rows < 0))
            return false;
    }
    return !atEnd();
}

bool Cursor::goTo(RecordNumber number) {
    return state_->goTo(number);
}

void Cursor::goToEnd() {
    state_->moveToEnd();
}

void Cursor::refresh() {
    state_->refresh();
}

bool Cursor::seekKey(const KeyPieces& pieces) {
    return moveToFirst(*state_, {.range = state_->requireKey().range(pieces)}, Found::Yes);
}

bool Cursor::seekLastKey(const KeyPieces& pieces) {
    return moveToFirst(*state_, {.range = state_->requireKey().range(pieces), .backwards = true}, Found::Yes);
}

// Scans on from where the key would stand, with the far side left open. Over keys 10, 20 and 30,
// seeking 15 stops at 20 in ascending order and at 10 in descending order. True means only that a
// row was reached; found() tells whether its key matches. With no row onwards, the cursor goes to
// the end.
bool Cursor::seekNearestKey(const KeyPieces& pieces) {
    const KeyRange wanted = state_->requireKey().range(pieces);
    const bool descending = state_->view().isDescending();
    Scan onwards(state_->sharedView(),
                 {.range = descending ? KeyRange{.before = wanted.before} : KeyRange{.from = wanted.from}});
    std::optional<StoredRow> row = onwards.next(*state_);
    if (!row) {
        goToEnd();
        return false;
    }
    // Must be settled before the next line moves the row away.
    const Found found = wanted.contains(row->key) ? Found::Yes : Found::No;
    state_->moveTo({std::move(*row), onwards.version()}, &onwards.view(), found);
    return true;
}

bool Cursor::seekValue(const Value& value) {
    return moveToFirst(*state_, {.range = state_->keysFor(value)}, Found::Yes);
}

bool Cursor::locate(const RowTest& test) {
    View narrowed = state_->view();
    // `own` is a copy because narrowed.test is being replaced. It is asked first, so `test` sees
    // only rows that the view's own test lets through.
    narrowed.test = [&, own = narrowed.test](const Record& row) { return (!own || own(row)) && test(row); };
    return search(*state_, std::move(narrowed));
}

bool Cursor::locateFor(const Formula& condition) {
    View narrowed = state_->view();
    // The condition goes into `sought`, which leaves the view's filter in force beside it.
    narrowed.sought = RowFormula(condition, *state_);
    return search(*state_, std::move(narrowed));
}

// Walking

Walk Cursor::all() {
    return Walk(state_, {});
}

// Takes the start of the first key's range and the end of the last one's, so between 10 and 20
// rows with key 20 are included. An empty side stays open and needs no key; with both empty this
// is the same walk as all().
Walk Cursor::between(const KeyPieces& first, const KeyPieces& last) {
    KeyRange keys;
    if (!first.empty())
        keys.from = state_->requireKey().range(first).from;
    if (!last.empty())
        keys.before = state_->requireKey().range(last).before;
    return Walk(state_, std::move(keys));
}

// Order and visibility

Cursor& Cursor::orderBy(const QString& tag, Direction direction) {
    state_->changeView([&](View& view) {
        view.order = {upper(tag.trimmed()), direction};
        view.index = state_->indexes().value(view.order.tag);
        view.leading.clear();
        view.range = {};
        if (!view.order.tag.isEmpty() && !hasTag(view.order.tag))
            table()->catchUp();      // another process may have added it
        view.key(*shape(), *state_); // refuses an unknown tag
    });
    return *this;
}

Cursor& Cursor::orderBy(const Order& order) {
    return orderBy(order.tag, order.direction);
}

Order Cursor::order() const {
    return state_->view().order;
}

const KeyFormula* Cursor::key() const {
    return order().tag.isEmpty() ? nullptr : &state_->requireKey();
}

// The name is trimmed and raised just as orderBy() does it, so the call at the end finds the new
// index and makes it the current order.
Cursor& Cursor::addIndex(const QString& name, const Formula& key, const Formula& condition) {
    if (isBlank(name))
        throw Error("Index musí mít jméno.");
    state_->indexes().insert(upper(name.trimmed()), std::make_shared<PrivateIndex>(*state_, key, condition));
    return orderBy(name);
}

// An unknown name changes nothing. If the view reads by the removed index, the cursor falls back
// to stored order, which also lifts its range.
void Cursor::removeIndex(const QString& name) {
    const std::shared_ptr<PrivateIndex> removed = state_->indexes().take(upper(name.trimmed()));
    if (removed && state_->view().index == removed)
        orderBy(Order());
}

Cursor& Cursor::setRange(const KeyPieces& pieces) {
    // Worked out before changeView(), so a failure here leaves the view as it was. Empty pieces
    // lift the range.
    const KeyRange range = pieces.empty() ? KeyRange() : state_->requireKey().range(pieces);
    state_->changeView([&](View& view) {
        view.leading = pieces;
        view.range = range;
    });
    return *this;
}

Cursor& Cursor::setKeyRange(const KeyRange& range) {
    state_->changeView([&](View& view) {
        view.leading.clear();
        view.range = range;
    });
    return *this;
}

Cursor& Cursor::setFilter(const Formula& condition) {
    state_->changeView([&](View& view) { view.filter = RowFormula(condition, *state_); });
    return *this;
}

Cursor& Cursor::setTest(RowTest test) {
    state_->changeView([&](View& view) { view.test = std::move(test); });
    return *this;
}

const Formula& Cursor::filter() const {
    return state_->view().filter.formula();
}

Cursor& Cursor::showDeleted(bool shown) {
    state_->changeView([&](View& view) { view.withDeleted = shown; });
    return *this;
}

// The caller shares ownership, so while it holds this pointer no other view can come to have the
// same address.
std::shared_ptr<const void> Cursor::viewIdentity() const {
    return state_->sharedView();
}

// Writing

const Record& Cursor::insert(const Record& values, const WriteFlags& flags) {
    return insertRow(
        *state_, [&](Record& row) { takeFields(row, values); }, flags);
}

const Record& Cursor::insert(const Changes& values, const WriteFlags& flags) {
    return insertRow(
        *state_, [&](Record& row) { row.set(values); }, flags);
}

const Record& Cursor::update(const Changes& changes, const WriteFlags& flags) {
    return modify([&](Record& row) { row.set(changes); }, flags);
}

const Record& Cursor::update(const Record& values, const WriteFlags& flags) {
    return modify([&](Record& row) { takeFields(row, values); }, flags);
}

const Record& Cursor::modify(const std::function<void(Record&)>& change, const WriteFlags& flags) {
    state_->rewrite([&](StoredRow& row) { change(row.record); }, flags);
    return record();
}

// The test sees each row before the changes are set, and a row that fails it is left unaltered by
// the edit.
std::vector<Record> Cursor::updateRows(std::span<const RecordNumber> numbers, const Changes& changes,
                                       const RowTest& test, const WriteFlags& flags) {
    return updateRows(
        numbers,
        [&](Record& row) {
            if (!test(row))
                return false;
            row.set(changes);
            return true;
        },
        flags);
}

std::vector<Record> Cursor::updateRows(std::span<const RecordNumber> numbers, const RowEdit& edit,
                                       const WriteFlags& flags) {
    state_->requireMovable();
    std::vector<Record> changed = writeRows(*state_->table(), numbers, edit, flags);
    // The current row may be among those written, so the cursor is refreshed after them.
    state_->refresh();
    return changed;
}

std::vector<Record> Cursor::updateRows(std::span<const StoredRow> asStored, const RowEdit& edit,
                                       const WriteFlags& flags) {
    state_->requireMovable();
    std::vector<Record> changed = writeRows(*state_->table(), asStored, edit, flags);
    state_->refresh();
    return changed;
}

// Only marks the row as deleted; its fields stay, and recall() clears the mark.
void Cursor::remove(const WriteFlags& flags) {
    state_->rewrite([](StoredRow& row) { row.deleted = true; }, flags);
}

void Cursor::recall(const WriteFlags& flags) {
    state_->rewrite([](StoredRow& row) { row.deleted = false; }, flags);
}

// Owns a share of the state, so the place can still be restored after the Cursor itself is gone.
struct KeepPlace::Place {
    std::shared_ptr<CursorState> cursor;
    CursorState::Marks marks;
};

KeepPlace::KeepPlace(Cursor& cursor) : place_(new Place{cursor.state(), cursor.state()->marks()}) {}

KeepPlace::~KeepPlace() {
    // Runs when the scope is left, by an exception too, so the marks are put back on each way out.
    place_->cursor->restore(place_->marks);
}

} // namespace tavelorn
