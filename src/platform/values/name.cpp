#include "platform/values/name.h"

#include <QRandomGenerator>

#include <atomic>

namespace tavelorn {

NameId nameId(QStringView name) {
    std::uint64_t hash = detail::nameSeed;
    for (QChar c : name)
        hash = detail::mixName(hash, c.unicode());
    return NameId{hash};
}

QString uniqueName(int length) {
    // Counting on from a random start never repeats within the process, and keeps processes apart.
    static std::atomic<std::uint64_t> next = QRandomGenerator::system()->generate64() / 2;

    const int digits = std::max(length - 1, 1);
    return u'_' + QString::number(next++, 36).toUpper().rightJustified(digits, u'0').right(digits);
}

} // namespace tavelorn
