// The signs of life of a store on a server: session advisory locks of the connection, which the server frees
// when it ends, however it ends. The README of this folder tells their numbers.

#include "platform/storage/postgres/postgres_store.h"

#include "platform/storage/store_support.h"

namespace tavelorn::postgres {
namespace {

/// Two names may come to one number. Each then shows the other alive, which costs at worst a login another
/// try, but never passes a live one for dead.
Parameters signKey(const QString& schema, const QString& name) {
    return Parameters().add(std::int64_t{lockKeyOf(schema, "$life")}).add(std::int64_t{lockKeyOf(name)});
}

} // namespace

bool PostgresStore::takeSign(const QString& name) {
    return connection_->run("SELECT pg_try_advisory_lock($1::integer, $2::integer)", signKey(schema_, name))
        .logical(0, 0);
}

bool PostgresStore::tryHoldSign(const QString& name) {
    checkSignName(name);
    if (held_.signs.contains(name))
        return false;
    checkTransactionAlive();
    // Others who ask whether it lives hold it shared for a moment.
    const bool taken = carryingBegin(
        [&] { return reconnecting([&] { return withinGrace([&] { return takeSign(name); }); }); });
    if (taken)
        held_.signs.insert(name);
    return taken;
}

void PostgresStore::releaseSign(const QString& name) noexcept {
    if (held_.signs.erase(name) == 0)
        return;
    try {
        carryingBegin([&] {
            return connection_->run("SELECT pg_advisory_unlock($1::integer, $2::integer)",
                                    signKey(schema_, name));
        });
    } catch (const StorageError&) {
    }
}

/// This connection never conflicts with itself, so it answers for its own signs from memory. One that it
/// holds under the same number as another name keeps that name from everybody else, and so tells rightly
/// that it is dead.
bool PostgresStore::signLives(const QString& name) {
    checkSignName(name);
    if (held_.signs.contains(name))
        return true;
    checkTransactionAlive();
    const auto isFree = [&] {
        return connection_
            ->run(R"(SELECT CASE WHEN pg_try_advisory_lock_shared($1::integer, $2::integer)
                                 THEN pg_advisory_unlock_shared($1::integer, $2::integer) ELSE false END)",
                  signKey(schema_, name))
            .logical(0, 0);
    };
    // The server frees the sign of a connection that has just gone only a moment later.
    return !carryingBegin([&] { return reconnecting([&] { return withinGrace(isFree); }); });
}

} // namespace tavelorn::postgres
