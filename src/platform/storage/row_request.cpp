#include "platform/storage/rows.h"

namespace tavelorn {

QByteArray requestKey(const RowRequest& request) {
    QByteArray key;
    const auto add = [&](const QByteArray& piece) { key += QByteArray::number(piece.size()) + ':' + piece; };
    const auto addKey = [&](const std::optional<Key>& part) { add(part ? 'k' + *part : QByteArray()); };
    add(request.tag.toUtf8());
    addKey(request.range.from);
    addKey(request.range.before);
    add(QByteArray::number(request.limit) + (request.backwards ? 'b' : 'f') +
        (request.withDeleted ? 'd' : 'l'));
    addKey(request.after ? std::optional(request.after->key) : std::nullopt);
    add(request.after ? QByteArray::number(request.after->number) : QByteArray());
    if (request.fields) {
        key += 'F';
        for (const NameId field : *request.fields)
            add(QByteArray::number(quint64(field)));
    }
    return key;
}

} // namespace tavelorn
