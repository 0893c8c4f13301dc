/*
 * Turns the settings of a code list into a cursor, either the table in its tag's order or a sorted
 * query over it, and gives the combos their rules for the chosen row, the highlight and Delete.
 */
#include "ui/combos/code_combos.h"

#include "platform/forms/keys.h"
#include "platform/query/query.h"

namespace tavelorn {

Cursor CodeList::rows() const {
    Cursor table = open();
    if (const Formula condition = filter.get(); !condition.isEmpty())
        table.setFilter(condition);
    if (test)
        table.setTest(test);
    return table;
}

Cursor CodeList::listed(const QString& prefix) const {
    Cursor table = rows();
    if (order.isEmpty()) {
        if (!prefix.isEmpty())
            table.setRange({Prefix{prefix}});
        return table;
    }
    Query sorted("SELECT * FROM ciselnik ORDER BY " + order);
    sorted.from("ciselnik", table).where(table.filter());
    if (!prefix.isEmpty())
        sorted.where(Formula(table.key()->formula().text() + " = _prefix").with("_prefix", prefix));
    // The formula filter went into the query, but the C++ test cannot, so the result gets it here.
    Cursor result = sorted.view();
    result.setTest(test);
    return result;
}

std::optional<Record> maincombo::chosenRow() const {
    // For an empty value only a row that the user has picked counts.
    const Item* item = value().isEmpty() ? pickedItem() : chosenItem();
    return item ? std::optional(item->record) : std::nullopt;
}

int maincombo::indexToHighlight() const {
    return value().isEmpty() ? -1 : chosenIndex();
}

bool polecombo::onKey(QKeyCombination key) {
    if (!isKey(key, "DEL") || isReadOnly())
        return maincombo::onKey(key);
    setValue(Value::blank(value().type()));
    return true;
}

} // namespace tavelorn
