#include "platform/storage/rows.h"

#include <cstring>

namespace tavelorn {

// Asked for at every cached read, so it is written straight into one buffer: numbers take eight bytes as
// they lie in memory and texts follow their length, which keeps every piece's end plain without a separator.
QByteArray requestKey(const RowRequest& request) {
    const std::size_t fields = request.fields ? request.fields->size() : 0;
    QByteArray key;
    key.reserve(qsizetype(96 + 2 * request.tag.size() + 8 * fields));
    const auto addNumber = [&](qint64 number) {
        char bytes[sizeof number];
        std::memcpy(bytes, &number, sizeof number);
        key.append(bytes, sizeof number);
    };
    const auto addBytes = [&](QByteArrayView piece) {
        addNumber(piece.size());
        key.append(piece);
    };
    // An absent key is told from an empty one by a length that no key has.
    const auto addKey = [&](const Key* part) { part ? addBytes(*part) : addNumber(-1); };
    addBytes(QByteArrayView(reinterpret_cast<const char*>(request.tag.constData()),
                            request.tag.size() * qsizetype(sizeof(QChar))));
    addKey(request.range.from ? &*request.range.from : nullptr);
    addKey(request.range.before ? &*request.range.before : nullptr);
    addNumber(request.limit);
    key.append(request.backwards ? 'b' : 'f').append(request.withDeleted ? 'd' : 'l');
    key.append(request.storedOrder ? 's' : 'k');
    addKey(request.after ? &request.after->key : nullptr);
    addNumber(request.after ? request.after->number : -1);
    if (request.fields) {
        addNumber(qint64(fields));
        for (const NameId field : *request.fields)
            addNumber(qint64(field));
    } else {
        addNumber(-1);
    }
    return key;
}

} // namespace tavelorn
