#include "platform/files/life_sign.h"

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/values/error.h"

#include <QFile>

namespace tavelorn {
namespace {

/// Held for as long as the owner lives.
constexpr std::int64_t life = 0;
/// Held for a moment by whoever takes the sign or clears it away, so that the two never overlap.
constexpr std::int64_t gate = 1;

[[noreturn]] void inUse(const QString& path) {
    throw Error(QString("Soubor %1 používá jiný program.").arg(path));
}

/// False when the file was removed before the gate opened.
bool passGate(FileLocks& locks, const QString& path) {
    if (!locks.lock(gate, std::chrono::seconds(10)))
        inUse(path);
    return !locks.isRemoved();
}

} // namespace

LifeSign::LifeSign(const QString& path) : path_(resolvePath(path)) {
    if (!take())
        inUse(path);
}

std::unique_ptr<LifeSign> LifeSign::tryHold(const QString& path) {
    std::unique_ptr<LifeSign> sign(new LifeSign(resolvePath(path), Unheld{}));
    return sign->take() ? std::move(sign) : nullptr;
}

bool LifeSign::take() {
    // An owner removes its file before it lets go, so only a look after the lock is taken is final.
    do {
        locks_ = std::make_unique<FileLocks>(path_);
        if (!passGate(*locks_, path_))
            continue;
        const bool taken = locks_->tryLock(life);
        locks_->unlock(gate);
        if (!taken) {
            locks_.reset();
            return false;
        }
    } while (locks_->isRemoved());
    return true;
}

LifeSign::~LifeSign() {
    if (locks_)
        QFile::remove(path_); // one that stays behind is merely abandoned
}

LifeSign::State LifeSign::test(const QString& path) {
    const std::unique_ptr<FileLocks> locks = FileLocks::ofExisting(path);
    if (!locks)
        return State::Missing;
    return locks->isTaken(life) ? State::Held : State::Abandoned;
}

bool LifeSign::removeIfAbandoned(const QString& path) {
    while (const std::unique_ptr<FileLocks> locks = FileLocks::ofExisting(path)) {
        if (!passGate(*locks, path))
            continue;
        if (locks->isTaken(life))
            return false;
        if (!locks->isRemoved())
            removeFile(path);
        break;
    }
    return true;
}

} // namespace tavelorn
