#include "platform/tables/engine/cursor_state.h"

#include <bitset>
#include <limits>

namespace tavelorn {
namespace {

/// Small both for a few rows of a large table and for all of them.
class RecordNumberSet {
public:
    /// False when the number was there already.
    bool insert(RecordNumber number) {
        std::bitset<pageSize>& page = pages_[number / pageSize];
        const bool isNew = !page[number % pageSize];
        page.set(number % pageSize);
        return isNew;
    }

private:
    static constexpr int pageSize = 256;
    std::unordered_map<int, std::bitset<pageSize>> pages_;
};

} // namespace

struct Walk::Progress {
    std::shared_ptr<CursorState> cursor;
    SharedView view;
    KeyRange range;
    bool storedOrder = false;

    std::optional<Scan> scan;
    RecordNumberSet met;
    std::optional<Record> current;

    /// `whole` when the caller keeps every row anyway, which in stored order are then read at once.
    void start(std::optional<std::vector<NameId>> fields = {}, bool whole = false) {
        Table& table = *cursor->table();
        scan.emplace(view, Scan::Plan{.range = range,
                                      .firstBatch =
                                          whole && storedOrder ? std::numeric_limits<int>::max() : table.firstWalkBatch(),
                                      .storedOrder = storedOrder,
                                      .fields = std::move(fields),
                                      // A result that can only be read gets no new rows, and counting it
                                      // would work all of it out.
                                      .counted = table.database() != nullptr});
        met = {};
    }

    /// Past the last one it leaves the cursor at the end. The rows appended since the walk began, which a
    /// loop that writes may add ahead of itself, are passed over.
    std::optional<StoredRow> next() {
        while (std::optional<StoredRow> row = scan->next(*cursor)) {
            const RecordNumber lastNumber =
                scan->rowCountAtStart().value_or(std::numeric_limits<RecordNumber>::max());
            if (row->number <= lastNumber && met.insert(row->number))
                return row;
        }
        cursor->moveToEnd();
        return std::nullopt;
    }
};

Walk::Walk(std::shared_ptr<CursorState> cursor, KeyRange range)
    : progress_(new Progress{cursor, cursor->sharedView(), std::move(range)}) {}

Walk::Walk(Walk&&) noexcept = default;
Walk::~Walk() = default;

Walk& Walk::inStoredOrder() & {
    progress_->storedOrder = true;
    return *this;
}

Walk::Iterator Walk::begin() {
    progress_->start();
    advance();
    return Iterator(*this);
}

const Record& Walk::current() const {
    return *progress_->current;
}

void Walk::advance() {
    Progress& walk = *progress_;
    if (std::optional<StoredRow> row = walk.next()) {
        walk.current = row->record;
        walk.cursor->moveTo({std::move(*row), walk.scan->version()}, walk.view.get());
    } else {
        walk.current.reset();
    }
}

bool Walk::isOver() const {
    return !progress_->current;
}

std::vector<Record> Walk::records() {
    std::vector<Record> all;
    progress_->start({}, true);
    while (std::optional<StoredRow> row = progress_->next())
        all.push_back(std::move(row->record));
    return all;
}

std::vector<Record> Walk::records(std::vector<NameId> fields) {
    std::vector<Record> all;
    progress_->start(std::move(fields), true);
    while (std::optional<StoredRow> row = progress_->next())
        all.push_back(std::move(row->record));
    return all;
}

void Walk::forEach(std::vector<NameId> fields, const std::function<void(const Record&)>& visit) {
    progress_->start(std::move(fields));
    while (const std::optional<StoredRow> row = progress_->next())
        visit(row->record);
}

int Walk::count() {
    int rows = 0;
    progress_->start(std::vector<NameId>());
    while (progress_->next())
        ++rows;
    return rows;
}

Decimal Walk::sum(Field<Decimal> field) {
    Decimal total;
    progress_->start(std::vector{field.id()});
    while (const std::optional<StoredRow> row = progress_->next())
        total += row->record[field];
    return total;
}

} // namespace tavelorn
