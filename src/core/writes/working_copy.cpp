/*
 * Builds private scratch tables shaped like a source table, and fills one with the rows under a
 * key when asked.
 */
#include "core/writes/working_copy.h"

#include "platform/tables/database.h"

namespace tavelorn {

std::vector<TagDefinition> tagsForCopy(const Cursor& source) {
    std::vector<TagDefinition> tags = source.shape()->definition().tags;
    for (TagDefinition& tag : tags)
        tag.kind = TagKind::Regular;
    return tags;
}

Cursor MkDoc(const Cursor& source, const Order& order) {
    Cursor copy = makeScratchTable(source.shape()->definition().fields, tagsForCopy(source));
    copy.orderBy(order);
    return copy;
}

Cursor MkDoc(const Cursor& source, const QString& tag, const KeyPieces& key) {
    Cursor copy = MkDoc(source, {tag});
    // The same key at both ends limits the walk to rows that begin with its pieces.
    for (const Record& row : source.openAgain(tag).between(key, key))
        copy.insert(row);
    copy.top();
    return copy;
}

} // namespace tavelorn
