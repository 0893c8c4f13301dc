/*
 * Builds value lists for combos and finds how much of a typed text agrees with the keys of a
 * table, by comparing it with the two rows around the cursor.
 */
#include "core/look_ups/value_lists.h"

#include "platform/query/query.h"
#include "platform/tables/database.h"

namespace tavelorn {

Array GENPOLE(const QString& table, const QString& fields, const QString& condition, const QString& order) {
    // The three clauses are formulas of the caller's, not values.
    QString statement = "SELECT " + (isBlank(fields) ? "*" : fields) + " FROM listed";
    if (!isBlank(condition))
        statement += " WHERE " + condition;
    if (!isBlank(order))
        statement += " ORDER BY " + order;
    Cursor rows = Query(statement).from("listed", openTable(table)).run();

    // Taken from the result and not from `fields`, so that "*" works too. Three rows of two
    // columns become six cells, row after row.
    const int columns = rows.shape()->structure()->size();
    std::vector<Value> cells;
    for (const Record& row : rows.all()) {
        for (int column = 0; column < columns; ++column)
            cells.push_back(row.paddedAt(column));
    }
    return cells.empty() ? Array(std::vector<Value>{""}) : Array(std::move(cells), columns);
}

QString CompKey(const QString& typed, const QString& key) {
    // "ABX" against "ABC" gives "AB", while "ABCD" against "ABC" is returned whole. The comparison
    // is case-sensitive.
    const auto [inTyped, inKey] = std::ranges::mismatch(typed, key);
    return inKey == key.end() ? typed : typed.left(inTyped - typed.begin());
}

// Two rows suffice only if the cursor stands where `typed` would belong in the order of `key`.
// With "115" typed, the current key "120" agrees in "1" and the previous "113" in "11", so "11" is
// returned. A blank text, or a cursor at the beginning, leaves the cursor where it was.
QString RetKey(const QString& typed, Cursor& table, const Formula& key) {
    if (isBlank(typed))
        return {};
    const QString here = CompKey(typed, table.evaluate(key).text());
    if (table.atBeginning())
        return here;
    table.previous();
    const QString before = CompKey(typed, table.evaluate(key).text());
    return before.size() > here.size() ? before : here;
}

} // namespace tavelorn
