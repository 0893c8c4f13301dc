#include "core/writes/guarded_transaction.h"

#include "core/context/unit.h"
#include "core/failures.h"
#include "core/writes/write_context.h"
#include "handles/symain.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/prompter.h"
#include "platform/values/czech.h"

#include <QScopeGuard>

#include <ranges>
#include <thread>

namespace tavelorn {
namespace {

using namespace std::chrono_literals;
using Deadline = std::chrono::steady_clock::time_point;

constexpr int sessionIdWidth = 8;
constexpr auto attemptLength = 100ms;

std::chrono::milliseconds timeUntil(Deadline deadline) {
    const auto left = deadline - std::chrono::steady_clock::now();
    return std::max(0ms, std::chrono::duration_cast<std::chrono::milliseconds>(left));
}

void askForPatience() {
    prompter().notify("Moment, prosím ...", attemptLength);
}

void takeWriteLock(std::optional<Transaction>& transaction, Database& database, Deadline deadline,
                   OnDisk onDisk) {
    for (;;) {
        const std::chrono::milliseconds left = timeUntil(deadline);
        try {
            // On a server the turn may be waited for with the first read, in its round trip.
            transaction.emplace(database, TransactionOptions{.patience = std::min(left, 5 * attemptLength),
                                                             .durable = onDisk == OnDisk::AtCommit,
                                                             .whileWaiting = askForPatience,
                                                             .deadline = deadline});
            return;
        } catch (const StorageError& failure) {
            if (failure.reason != StorageError::Reason::Busy || left == 0ms)
                throw;
        }
        askForPatience();
    }
}

/// The time comes from a file just written, so that workstations whose clocks differ still agree. Between
/// two writes of the file this machine's steady clock carries it on: the clocks drift apart by far less than
/// a second in that while, and a save that writes the firm many times over pays for the file once.
DateTime sharedTime(bool fresh) {
    constexpr auto carriedFor = 60s;
    static struct {
        QString path;
        DateTime written;
        std::chrono::steady_clock::time_point at;
    } last;

    const Session& now = session();
    const QString owner = now.columnFile.isEmpty() ? now.gaktzamek : baseNameOf(now.columnFile);
    const QString path = asFolder(now.gpatht) + owner + ".TSF";
    const auto since = std::chrono::steady_clock::now() - last.at;
    if (fresh || path != last.path || last.written.isEmpty() || since > carriedFor) {
        removeFile(path);
        appendBytes(path, {});
        last = {path, modifiedAt(path), std::chrono::steady_clock::now()};
        return last.written;
    }
    return last.written + std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

using Decision = std::function<std::optional<QString>(const QString& found)>;

/// Lets `decide` replace the stamp in the firm's row. The stamp only informs, so it need not reach the disk.
/// `decide` may run twice, when another writer wrote the row while it was read. Without `waiting` it returns
/// once the change is sent, and answered() of the store tells how it ended; gives the store.
Store& editStamp(const Decision& decide, bool waiting = true) {
    Cursor firms = openTable(symain::table, "fino");
    Store& store = firms.database().store();
    const auto send = waiting ? &Store::sendingWhole : &Store::sendingWholeAtOnce;
    (store.*send)([&] {
        Transaction transaction(firms.database(), {.patience = session().yk_max_tran, .durable = false});
        if (firms.seek(session().gfino)) {
            WriteContext unnoticed;
            unnoticed.replica = unnoticed.upd_db_denik = true;
            if (const std::optional<QString> stamp = decide(firms[symain::datazamek]))
                firms.update({{symain::datazamek, *stamp}}, unnoticed);
        }
        transaction.commit();
    });
    return store;
}

/// Clears the stamp where it is this session's.
std::optional<QString> clearedIfMine(const QString& found) {
    return found.startsWith(session().gaktzamek) ? std::optional(QString()) : std::nullopt;
}

bool tryStamp() {
    const Session& now = session();
    const auto mine = [&](DateTime time) {
        return padded(now.gaktzamek, sessionIdWidth) + czech::dateTime(time);
    };

    std::optional<QString> clash;
    editStamp([&](const QString& found) -> std::optional<QString> {
        clash.reset();
        const DateTime since = czech::parseDateTime(found.mid(sessionIdWidth)).value_or(DateTime());
        if (since.isEmpty() || found.startsWith(now.gaktzamek))
            return mine(sharedTime(false));
        // Another writer's stamp is judged by the shared clock as it is now.
        const DateTime time = sharedTime(true);
        if (std::abs(time - since) > now.yk_max_zamek.count())
            return mine(time);
        clash = QString("#%1# x #%2# - #%3#\r\n").arg(mine(time), found, QString::number(time - since));
        return std::nullopt;
    });
    if (clash)
        appendText("pomoc.lck", *clash); // once the stamp is known for sure
    return !clash;
}

/// `between` waits between two attempts.
void takeStamp(Deadline deadline, const std::function<void()>& between) {
    while (!tryStamp()) {
        if (timeUntil(deadline) == 0ms)
            throw StorageError(
                StorageError::Reason::Busy,
                "Do dat firmy právě zapisuje jiný uživatel. Nic nebylo uloženo, zkuste to znovu.");
        askForPatience();
        between();
    }
}

bool isOpenFirm(const Database& database) {
    const Session& now = session();
    return now.gfino != 0 && !now.gaktzamek.isEmpty() && &now.firm() == &database;
}

std::vector<std::unique_ptr<GuardedTransaction>> startedByName;

void rollBackAllBut(std::size_t kept) {
    while (startedByName.size() > kept)
        startedByName.pop_back();
}

void requireEndOfAllBut(std::size_t kept) {
    if (startedByName.size() <= kept)
        return;
    rollBackAllBut(kept);
    throw Error("Po START_TRAN chybí STOP_TRAN. Zápisy této transakce nebyly uloženy.");
}

} // namespace

void waitForDisk(Database& database) {
    database.store().waitForDisk(Database::patience());
}

GuardedTransaction::GuardedTransaction(Database& database, OnDisk onDisk) {
    const Deadline deadline = std::chrono::steady_clock::now() + session().yk_max_tran;
    const bool outermost = database.store().transactionDepth() == 0;
    takeWriteLock(transaction_, database, deadline, onDisk);
    if (!outermost || !isOpenFirm(database))
        return;
    // On a server the firm's begin goes meanwhile, in the stamp's round trip. Its turn is given back while
    // another holds the stamp, who may be waiting for it.
    if (database.store().sendBegin()) {
        takeStamp(deadline, [&] {
            transaction_.reset();
            std::this_thread::sleep_for(attemptLength);
            takeWriteLock(transaction_, database, deadline, onDisk);
            database.store().sendBegin();
        });
    } else {
        takeStamp(deadline, [] { std::this_thread::sleep_for(attemptLength); });
    }
    stamped_ = true;
}

GuardedTransaction::~GuardedTransaction() {
    if (!committed_)
        for (const auto& undo : std::views::reverse(undos_))
            undo();
    try {
        clearStamp();
    } catch (const std::exception& failure) {
        logFailure(failure); // the stamp goes stale by itself
    }
}

void GuardedTransaction::commit() {
    // Sent while the write lock is still ours, so that the next writer finds no stamp, and answered once the
    // commit is: the two round trips go together. Its failure leaves a stamp that goes stale by itself.
    Store* stamps = std::exchange(stamped_, false) ? &editStamp(clearedIfMine, false) : nullptr;
    const auto cleared = qScopeGuard([stamps] {
        try {
            if (stamps && !stamps->answered())
                editStamp(clearedIfMine);
        } catch (const std::exception& failure) {
            logFailure(failure);
        }
    });
    transaction_->commit();
    committed_ = true;
}

void GuardedTransaction::onRollback(std::function<void()> undo) {
    undos_.push_back(std::move(undo));
}

void GuardedTransaction::clearStamp() {
    if (!std::exchange(stamped_, false))
        return;
    editStamp(clearedIfMine);
}

void START_TRAN() {
    startedByName.push_back(std::make_unique<GuardedTransaction>(session().firm()));
    post([] { requireEndOfAllBut(0); });
}

void STOP_TRAN(bool rollBack) {
    if (startedByName.empty())
        throw Error("STOP_TRAN bez předchozího START_TRAN.");
    const std::unique_ptr<GuardedTransaction> transaction = std::move(startedByName.back());
    startedByName.pop_back();
    if (!rollBack)
        transaction->commit();
}

void abandonStartedTransactions() {
    rollBackAllBut(0);
}

void runClosingTransactions(const std::function<void()>& function) {
    const std::size_t callers = startedByName.size();
    const auto afterFailure = qScopeGuard([callers] { rollBackAllBut(callers); });
    function();
    requireEndOfAllBut(callers);
}

} // namespace tavelorn
