/*
 * Answers for the signs this store holds from held_, without testing their files; for other names
 * it asks the file, removing an abandoned one only when the caller allows it.
 */
#include "platform/storage/sqlite/store_signs.h"

namespace tavelorn::sqlite {

bool StoreSigns::tryHold(const QString& name) {
    if (held_.contains(name))
        return false;
    std::unique_ptr<LifeSign> sign = LifeSign::tryHold(pathOf(name));
    if (!sign)
        return false;
    held_.emplace(name, std::move(sign));
    return true;
}

bool StoreSigns::lives(const QString& name, bool mayClear) {
    if (held_.contains(name))
        return true;
    if (mayClear)
        return !LifeSign::removeIfAbandoned(pathOf(name));
    return LifeSign::test(pathOf(name)) == LifeSign::State::Held;
}

} // namespace tavelorn::sqlite
