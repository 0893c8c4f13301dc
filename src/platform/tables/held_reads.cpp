#include "platform/tables/held_reads.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

thread_local HeldReads* innermost = nullptr;

/// Stops a seek of readAhead() at the read that it wants.
struct Wanted {};

} // namespace

HoldReads::HoldReads(HeldReads& held) : outer_(std::exchange(innermost, &held)) {}

HoldReads::~HoldReads() {
    innermost = outer_;
}

HeldReads* HoldReads::current() {
    return innermost;
}

HeldReads::Answers& HeldReads::answersOf(Store& store, const QString& table) {
    store.noticeCommits();
    const std::uint64_t version = store.version(table);
    Answers& answers = tables_[{&store, table}];
    if (answers.version != version)
        answers = {.version = version};
    return answers;
}

std::vector<StoredRow> HeldReads::read(Store& store, const QString& table, const RowRequest& request) {
    return held(store, table, request, nullptr);
}

std::vector<StoredRow> HeldReads::readCounted(Store& store, const QString& table, const RowRequest& request,
                                              int& rowCount) {
    return held(store, table, request, &rowCount);
}

std::vector<StoredRow> HeldReads::held(Store& store, const QString& table, const RowRequest& request,
                                       int* rowCount) {
    const auto fromStore = [&] {
        return rowCount ? store.readCounted(table, request, *rowCount) : store.read(table, request);
    };
    // Only the tables read ahead: a window that the work opens meanwhile, such as a picker of codes, reads
    // its own as always.
    if (store.transactionDepth() > 0 || (!wanted_ && !tables_.contains({&store, table})))
        return fromStore();
    Answers& answers = answersOf(store, table);
    const QByteArray key = requestKey(request);
    if (const auto known = answers.reads.constFind(key);
        known != answers.reads.cend() && (!rowCount || answers.rowCount)) {
        if (rowCount)
            *rowCount = *answers.rowCount;
        return *known;
    }
    if (wanted_) {
        wanted_->push_back({&store, {table, request, rowCount ? &counted_ : nullptr}});
        throw Wanted();
    }
    const std::uint64_t version = answers.version;
    std::vector<StoredRow> rows = fromStore();
    // Only what was read while the table stayed as it was; a read may notice a change of structure.
    if (store.version(table) == version) {
        Answers& now = tables_[{&store, table}];
        now.reads.insert(key, rows);
        if (rowCount)
            now.rowCount = *rowCount;
    }
    return rows;
}

void HeldReads::readAhead(const std::vector<std::function<void()>>& seeks) {
    std::vector<std::pair<Store*, TableRead>> wanted;
    {
        const HoldReads held(*this);
        wanted_ = &wanted;
        const auto done = qScopeGuard([this] { wanted_ = nullptr; });
        for (const std::function<void()>& seek : seeks) {
            try {
                seek();
            } catch (const Wanted&) {
            } catch (const Error&) {
                // Reading ahead only spares round trips: the seek itself tells of it once the work gets
                // there.
            }
        }
    }
    // Each store's reads go together, in the order asked.
    while (!wanted.empty()) {
        Store& store = *wanted.front().first;
        std::vector<TableRead> reads;
        std::vector<std::pair<Store*, TableRead>> others;
        for (auto& [of, read] : wanted)
            (of == &store ? reads.push_back(std::move(read)) : others.push_back({of, std::move(read)}));
        wanted = std::move(others);

        std::vector<std::uint64_t> versions;
        // Each counted read its own place for the count.
        std::vector<int> counts(reads.size(), 0);
        for (std::size_t read = 0; read < reads.size(); ++read) {
            versions.push_back(answersOf(store, reads[read].table).version);
            if (reads[read].rowCount)
                reads[read].rowCount = &counts[read];
        }
        const std::vector<std::vector<StoredRow>> answers = store.readTogether(reads);
        for (std::size_t read = 0; read < reads.size(); ++read) {
            if (store.version(reads[read].table) != versions[read])
                continue;
            Answers& held = tables_[{&store, reads[read].table}];
            held.reads.insert(requestKey(reads[read].request), answers[read]);
            if (reads[read].rowCount)
                held.rowCount = counts[read];
        }
    }
}

} // namespace tavelorn
