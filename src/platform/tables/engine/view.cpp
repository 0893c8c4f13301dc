/*
 * Works out which keys a walk has to read and which of the rows read it shows. The key formula
 * comes from the private index if there is one, else from the table's tag; keysToRead() narrows
 * the range by it, and shows() tests each row.
 */
#include "platform/tables/engine/view.h"

#include "platform/tables/engine/cursor_state.h"
#include "platform/tables/engine/private_index.h"

namespace tavelorn {

const KeyFormula* View::key(const TableShape& shape, CursorState& reader) const {
    if (index)
        return &index->key(reader);
    if (order.tag.isEmpty())
        return nullptr;
    const int tag = shape.tagIndex(order.tag);
    if (tag < 0)
        throw Error(QString("Tabulka %1 nemá index %2.").arg(shape.name(), order.tag));
    return &shape.key(tag);
}

Key View::keyOf(const StoredRow& row, CursorState& reader) const {
    if (index)
        return index->keyOf(row, reader);
    if (order.tag.isEmpty())
        return {};
    const SharedShape shape = reader.table()->shape();
    const int tag = shape->tagIndex(order.tag);
    return tag < 0 ? Key() : shape->key(tag).of(row.record);
}

KeyRange View::keysToRead(const TableShape& shape, CursorState& reader) const {
    const KeyFormula* formula = key(shape, reader);
    // In stored order no key can narrow the read, so shows() alone sorts out the rows.
    if (!formula)
        return {};
    // `leading`, when set, takes the place of `range`.
    KeyRange keys = leading.empty() ? range : formula->range(leading);
    for (const RowFormula* condition : {&filter, &sought}) {
        if (!condition->formula().isEmpty())
            keys = keys.intersected(condition->allowedKeys(*formula, *shape.structure(), reader));
    }
    return keys;
}

bool View::shows(const StoredRow& row, CursorState& reader) const {
    // The filter goes first, so `test` sees only rows that pass it.
    return filter.holds(row, reader) && (!test || test(row.record)) && sought.holds(row, reader);
}

} // namespace tavelorn
