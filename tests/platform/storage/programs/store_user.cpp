// Another user of the store in DATA\ and its table ZBOZI. It takes one command a line, and answers each with
// "ok", "refused", a result, or "failed: " and the message.

#include "platform/storage/store.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <map>

namespace {

using namespace tavelorn;

constexpr Field<QString> kod{"KOD"};
constexpr Field<QString> popis{"POPIS"};
constexpr Field<Decimal> stav{"STAV"};

std::unique_ptr<Store> store;
QString answer;

void grant(bool granted) {
    answer = granted ? "ok" : "refused";
}

void append(const QString& code, int memoLength) {
    store->append("ZBOZI",
                  store->shape("ZBOZI")->newRecord().set(kod, code).set(popis, QString(memoLength, u'x')));
}

/// Each time reads the first row and writes it back one higher, in a transaction of its own.
void countUp(int times) {
    const auto addOne = [] {
        const StoredRow stored = store->fetch("ZBOZI", 1).value();
        StoredRow changed = stored;
        changed.record.add(stav, 1);
        store->update("ZBOZI", stored, changed);
    };
    for (int i = 0; i < times; ++i)
        inTransaction(*store, addOne, {.durable = false});
}

/// No file can grow past this size from now on; 0 lifts the limit.
void limitFiles(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes > 0 ? bytes : limit.rlim_max;
    grant(setrlimit(RLIMIT_FSIZE, &limit) == 0);
}

/// Permissions of files do not bind root.
void leaveRoot() {
    constexpr uid_t nobody = 65534;
    grant(geteuid() != 0 || (setgid(nobody) == 0 && setuid(nobody) == 0));
}

using Argument = const QString&;

const std::map<QString, void (*)(Argument)> commands = {
    {"open", [](Argument) { store = openStore("DATA\\"); }},
    {"create", [](Argument folder) { createStore(folder); }},
    {"begin", [](Argument) { store->begin(); }},
    {"commit", [](Argument) { store->commit(); }},
    {"rollback", [](Argument) { store->rollback(); }},
    {"append", [](Argument code) { append(code, 0); }},
    {"append-megabytes", [](Argument count) { append("VELKY", count.toInt() << 20); }},
    {"count-up", [](Argument times) { countUp(times.toInt()); }},
    {"rows", [](Argument) { answer = QString::number(store->rowCount("ZBOZI")); }},
    {"lock-row", [](Argument number) { grant(store->tryLock("ZBOZI", number.toInt())); }},
    {"lock-table", [](Argument) { grant(store->tryLockTable("ZBOZI")); }},
    {"lock-store", [](Argument) { grant(store->tryLockStore()); }},
    {"hold-sign", [](Argument name) { grant(store->tryHoldSign(name)); }},
    {"sign-lives", [](Argument name) { answer = store->signLives(name) ? "yes" : "no"; }},
    {"limit-files", [](Argument bytes) { limitFiles(bytes.toInt()); }},
    {"leave-root", [](Argument) { leaveRoot(); }},
};

} // namespace

int main() {
    for (std::string line; std::getline(std::cin, line);) {
        const QStringList words = QString::fromStdString(line).split(u' ');
        try {
            answer = "ok";
            commands.at(words[0])(words.value(1));
        } catch (const StorageError& error) {
            answer = "failed: " + error.message();
        } catch (const Error& error) { // a folder that this account may not read
            answer = "failed: " + error.message();
        }
        std::cout << answer.toStdString() << std::endl;
    }
    store.reset();
}
