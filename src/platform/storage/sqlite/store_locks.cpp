#include "platform/storage/sqlite/store_locks.h"

#include <QScopeGuard>

#include <thread>

namespace tavelorn::sqlite {
namespace {

constexpr std::int64_t storeLock = 0;
constexpr std::int64_t turnLock = 1;

/// Each table has 2^31 numbers, found by a hash of its name: the first for itself, the others for its rows.
std::int64_t tableLock(const QString& table) {
    constexpr std::uint64_t regions = (1u << 31) - 1;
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
    release(ofTable, Mode::Shared);
    return false;
}

void StoreLocks::unlockRow(const QString& table, RecordNumber number) {
    const std::int64_t ofTable = tableLock(table);
    if (release(ofTable + number, Mode::Exclusive))
        release(ofTable, Mode::Shared);
}

bool StoreLocks::mayAppendTo(const QString& table) const {
    return !file_.isTaken(tableLock(table), Mode::Shared);
}

bool StoreLocks::mayChangeRow(const QString& table, RecordNumber number) const {
    return mayChangeAllOf(table) || (mayAppendTo(table) && !file_.isTaken(tableLock(table) + number));
}

bool StoreLocks::mayChangeAllOf(const QString& table) const {
    return !file_.isTaken(tableLock(table), Mode::Exclusive);
}

bool StoreLocks::inTurn(Deadline deadline, const std::function<void()>& action) {
    // All poll at one even pace. Backing off would favour newcomers over those who have waited long.
    while (!file_.tryLock(turnLock)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto endTurn = qScopeGuard([this] { file_.unlock(turnLock); });
    action();
    return true;
}

bool StoreLocks::take(std::int64_t number, Mode mode) {
    const auto found = held_.find(number);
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
        held_.erase(found);
    } else if (holds.exclusive == 0 && mode == Mode::Exclusive) {
        file_.tryLock(number, Mode::Shared); // a weaker mode is never refused
    }
    return true;
}

} // namespace tavelorn::sqlite
