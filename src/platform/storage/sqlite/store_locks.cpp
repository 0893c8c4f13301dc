/*
 * Turns the store, its tables and their rows into numbers and locks these in a side file. held_
 * counts how often this connection holds each number in either mode, so a repeated request needs
 * no system call and a lock is given up only with its last hold. A row lock also shares its
 * table's number, which keeps an exclusive table lock of another connection out. The checks of
 * what others allow ask the file and leave held_ alone, and so does the turn of the writers.
 */
#include "platform/storage/sqlite/store_locks.h"

#include <QScopeGuard>

#include <algorithm>
#include <thread>

namespace tavelorn::sqlite {
namespace {

// Both numbers lie below 2^31, where the first table's region starts, so they never meet a table
// or row.
constexpr std::int64_t storeLock = 0;
constexpr std::int64_t turnLock = 1;

/// Each table has 2^31 numbers, found by a hash of its name: the first for itself, the others for its rows.
std::int64_t tableLock(const QString& table) {
    constexpr std::uint64_t regions = (1u << 31) - 1;
    // The remainder plus 1 runs from 1 to 2^31 - 1, so even the last row of the last region stays
    // below 2^62. An id of 5 gives 6 * 2^31 = 12884901888 for the table and 12884901895 for its
    // row 7.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(nameId(table)) % regions + 1) << 31;
}

} // namespace

bool StoreLocks::tryEnter() {
    return take(storeLock, Mode::Shared);
}

bool StoreLocks::tryLockStore() {
    return take(storeLock, Mode::Exclusive);
}

void StoreLocks::unlockStore() {
    // After tryEnter() a shared hold remains, so release() weakens the lock and the connection
    // still counts as present.
    release(storeLock, Mode::Exclusive);
}

bool StoreLocks::tryLockTable(const QString& table) {
    return take(tableLock(table), Mode::Exclusive);
}

void StoreLocks::unlockTable(const QString& table) {
    release(tableLock(table), Mode::Exclusive);
}

bool StoreLocks::tryLockRow(const QString& table, RecordNumber number) {
    const std::int64_t ofTable = tableLock(table);
    if (!take(ofTable, Mode::Shared))
        return false;
    if (take(ofTable + number, Mode::Exclusive))
        return true;
    // The table's share was taken for this row alone. Left behind, it would keep others from
    // locking the table.
    release(ofTable, Mode::Shared);
    return false;
}

void StoreLocks::unlockRow(const QString& table, RecordNumber number) {
    const std::int64_t ofTable = tableLock(table);
    // The table's share goes only if the row was really held; otherwise a stray unlock would use
    // up the share of another row.
    if (release(ofTable + number, Mode::Exclusive))
        release(ofTable, Mode::Shared);
}

bool StoreLocks::tryLockRows(const QString& table, std::span<const RecordNumber> numbers) {
    if (numbers.empty())
        return true;
    const std::int64_t ofTable = tableLock(table);
    if (!take(ofTable, Mode::Shared))
        return false;
    std::vector<std::int64_t> fresh;
    fresh.reserve(numbers.size());
    for (const RecordNumber number : numbers) {
        const auto found = held_.find(ofTable + number);
        // Rows this connection already holds need no new system lock, only a higher count.
        if (found == held_.end() || found->second.exclusive == 0)
            fresh.push_back(ofTable + number);
    }
    std::ranges::sort(fresh);
    fresh.erase(std::unique(fresh.begin(), fresh.end()), fresh.end());
    if (!takeExclusive(fresh)) {
        release(ofTable, Mode::Shared);
        return false;
    }
    // Counted as the rows' own locks are, so that either kind of unlock lets them go.
    held_[ofTable].shared += int(numbers.size()) - 1;
    // Repeated numbers count each time: {5, 5, 6} adds two holds to row 5, one to row 6 and three
    // shares to the table, which unlockRows() with the same list takes back.
    for (const RecordNumber number : numbers)
        ++held_[ofTable + number].exclusive;
    return true;
}

// Locks {10, 11, 12, 20} as two ranges, three numbers from 10 and one from 20. If the second is
// refused, the first is unlocked again. Does not touch held_, which the caller updates after
// success.
bool StoreLocks::takeExclusive(const std::vector<std::int64_t>& numbers) {
    std::vector<std::pair<std::int64_t, std::int64_t>> taken; // from and count
    for (std::size_t first = 0; first < numbers.size();) {
        std::size_t last = first;
        while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1)
            ++last;
        const std::int64_t count = std::int64_t(last - first) + 1;
        if (!file_.tryLockRange(numbers[first], count, Mode::Exclusive)) {
            for (const auto& [from, stretch] : taken)
                file_.unlockRange(from, stretch);
            return false;
        }
        taken.emplace_back(numbers[first], count);
        first = last + 1;
    }
    return true;
}

void StoreLocks::unlockRows(const QString& table, std::span<const RecordNumber> numbers) {
    const std::int64_t ofTable = tableLock(table);
    std::vector<std::int64_t> freed;
    freed.reserve(numbers.size());
    int released = 0;
    for (const RecordNumber number : numbers) {
        const auto found = held_.find(ofTable + number);
        if (found == held_.end() || found->second.exclusive == 0)
            continue;
        // Counts holds given back, not rows set free, because each hold brought one share of the
        // table.
        ++released;
        Holds& holds = found->second;
        if (--holds.exclusive > 0)
            continue;
        if (holds.shared == 0) {
            freed.push_back(found->first);
            held_.erase(found);
        } else {
            file_.tryLock(found->first, Mode::Shared); // a weaker mode is never refused
        }
    }
    // Neighbours can be joined into one range only when sorted, and the caller's order is
    // arbitrary.
    std::ranges::sort(freed);
    for (std::size_t first = 0; first < freed.size();) {
        std::size_t last = first;
        while (last + 1 < freed.size() && freed[last + 1] == freed[last] + 1)
            ++last;
        file_.unlockRange(freed[first], std::int64_t(last - first) + 1);
        first = last + 1;
    }
    // The table's shares go last, so no row stays locked in the file without its table being
    // shared.
    for (; released > 0; --released)
        release(ofTable, Mode::Shared);
}

bool StoreLocks::mayAppendTo(const QString& table) const {
    return !file_.isTaken(tableLock(table), Mode::Shared);
}

bool StoreLocks::mayChangeRow(const QString& table, RecordNumber number) const {
    // The first question settles the usual case in one call. Otherwise others hold something in
    // the table, and it must be neither the whole table nor this row.
    return mayChangeAllOf(table) || (mayAppendTo(table) && !file_.isTaken(tableLock(table) + number));
}

bool StoreLocks::mayChangeAllOf(const QString& table) const {
    // Asking for the exclusive mode makes even a shared hold count, and every row lock of another
    // connection brings one.
    return !file_.isTaken(tableLock(table), Mode::Exclusive);
}

bool StoreLocks::inTurn(Deadline deadline, const std::function<void()>& action) {
    // All poll at one even pace. Backing off would favour newcomers over those who have waited long.
    while (!file_.tryLock(turnLock)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Ends the turn also when the action throws; otherwise all other writers would wait in vain.
    const auto endTurn = qScopeGuard([this] { file_.unlock(turnLock); });
    action();
    return true;
}

bool StoreLocks::take(std::int64_t number, Mode mode) {
    const auto found = held_.find(number);
    // An exclusive hold covers both modes, a shared one only further shared requests. Going from
    // shared to exclusive therefore asks the system, and a refusal leaves the counts as they were.
    const bool isCovered = found != held_.end() && (found->second.exclusive > 0 || mode == Mode::Shared);
    if (!isCovered && !file_.tryLock(number, mode))
        return false;
    ++held_[number].in(mode);
    return true;
}

/// False when it was not held.
bool StoreLocks::release(std::int64_t number, Mode mode) {
    const auto found = held_.find(number);
    if (found == held_.end() || found->second.in(mode) == 0)
        return false;
    Holds& holds = found->second;
    --holds.in(mode);
    if (holds.exclusive == 0 && holds.shared == 0) {
        file_.unlock(number);
        // Must come last, as `holds` refers into the erased entry.
        held_.erase(found);
    } else if (holds.exclusive == 0 && mode == Mode::Exclusive) {
        file_.tryLock(number, Mode::Shared); // a weaker mode is never refused
    }
    return true;
}

} // namespace tavelorn::sqlite
