#include "platform/tables/engine/scan.h"

#include "platform/tables/engine/cursor_state.h"
#include "platform/tables/engine/private_index.h"

namespace tavelorn {
namespace {

constexpr int largestBatch = 256;
/// Another process's commit is noticed only by asking the store, so this is how late a step may show it.
constexpr std::chrono::milliseconds batchLife(50);

} // namespace

Scan::Scan(SharedView view, Plan plan)
    : view_(std::move(view)),
      range_(std::move(plan.range)), request_{.tag = view_->order.tag,
                                              .backwards = plan.backwards != view_->isDescending(),
                                              .after = std::move(plan.after),
                                              .limit = plan.firstBatch,
                                              .withDeleted = view_->withDeleted},
      counted_(plan.counted) {
    if (!view_->testsRows())
        request_.fields = std::move(plan.fields);
    if (plan.storedOrder && !view_->index && !view_->order.tag.isEmpty())
        request_.storedOrder = true;
}

std::optional<StoredRow> Scan::next(CursorState& reader) {
    while (true) {
        if (!shape_) {
            // In stored order the store says how many rows a read should take.
            readBatch(request_.storedOrder ? std::max(request_.limit, reader.table()->storedOrderBatch())
                                           : request_.limit,
                      reader);
        } else if (isStale(reader)) {
            // No more than was of use, so that a loop that writes each row reads each row once.
            readBatch(request_.storedOrder ? request_.limit : std::max(used_, 1), reader);
        } else if (used_ == std::ssize(batch_)) {
            if (hasReachedEnd(reader))
                return std::nullopt;
            readBatch(request_.storedOrder ? request_.limit : std::min(2 * request_.limit, largestBatch),
                      reader);
        }
        if (batch_.empty())
            return std::nullopt;

        StoredRow& row = batch_[used_];
        const bool shown = view_->shows(row, reader);
        ++used_;
        request_.after = RowPosition{row.key, row.number};
        if (shown)
            return std::move(row);
    }
}

/// The table's version tells of this process's writes at once, and of another process's commits once the store
/// has looked for them; so a batch that has grown old is kept while the store, asked now, has seen none. A slow
/// walk of a long range would otherwise read its batches again and again, the more the longer the range.
bool Scan::isStale(CursorState& reader) {
    Table& table = *reader.table();
    if (table.version() != version_)
        return true;
    const auto now = std::chrono::steady_clock::now();
    if (now - readAt_ <= batchLife)
        return false;
    table.catchUp();
    readAt_ = now;
    return table.version() != version_;
}

/// A variable that the filter uses may have let more keys in since the batch was read.
bool Scan::hasReachedEnd(CursorState& reader) const {
    if (std::ssize(batch_) == request_.limit)
        return false;
    const KeyRange keys = view_->keysToRead(*shape_, reader);
    return keys.from == viewKeys_.from && keys.before == viewKeys_.before;
}

void Scan::readBatch(int rows, CursorState& reader) {
    Table& table = *reader.table();
    SharedShape shape = table.shape();
    if (shape_ && shape != shape_)
        checkKeyIsUnchanged(*shape, reader);
    shape_ = std::move(shape);
    viewKeys_ = view_->keysToRead(*shape_, reader);
    request_.range = range_.intersected(viewKeys_);
    request_.limit = rows;
    batch_.clear();
    used_ = 0;
    if (counted_ && !rowCount_) {
        int count = 0;
        if (view_->index) {
            count = table.rowCount();
            batch_ = view_->index->read(request_, reader);
        } else {
            batch_ = table.readCounted(request_, count);
        }
        rowCount_ = count;
    } else {
        batch_ = view_->index ? view_->index->read(request_, reader) : table.read(request_);
    }
    version_ = table.version();
    readAt_ = std::chrono::steady_clock::now();
}

/// The place and the range are bytes, which mean nothing once the key is put together differently.
void Scan::checkKeyIsUnchanged(const TableShape& now, CursorState& reader) const {
    const KeyFormula* before = view_->key(*shape_, reader);
    const KeyFormula* after = view_->key(now, reader);
    if (!before)
        return;
    constexpr auto width = &KeyFormula::Piece::width;
    if (before->formula().text() != after->formula().text() ||
        !std::ranges::equal(before->pieces(), after->pieces(), {}, width, width))
        throw Error(QString("Index %1 tabulky %2 se během čtení změnil.").arg(view_->order.tag, now.name()));
}

} // namespace tavelorn
