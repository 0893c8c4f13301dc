/*
 * Builds the SQL text for one table; running a statement and binding its values is left to the
 * caller. The constructor works out the quoted names once, and the methods then find a column by
 * its place in that list. Whoever binds values must follow the question marks from left to right,
 * and their order differs between the methods.
 */
#include "platform/storage/sqlite/table_sql.h"

#include "platform/storage/sqlite/columns.h"

namespace tavelorn::sqlite {

// With three fields and two tags, the fields stand at 0 to 2, the keys at 3 and 4 and the mark at
// 5. keyColumn(1) is then 3 + 1 = 4, which holds only while types_ has one entry per field and
// none for a key.
TableSql::TableSql(const TableDefinition& definition, const QString& name) : table_(quoted(name)) {
    for (const FieldDefinition& field : definition.fields) {
        columns_ << quoted(field.name);
        types_ << columnType(field);
    }
    for (const TagDefinition& tag : definition.tags) {
        columns_ << quoted("key$" + tag.name);
        // SQLite keeps index names in one namespace for the whole database, so the table's name
        // has to be part of them.
        indexes_ << quoted("index$" + name + u'$' + tag.name);
    }
    columns_ << "deleted$";
}

QString TableSql::create() const {
    QString sql = "CREATE TABLE " + table_ + " (row$ INTEGER PRIMARY KEY, deleted$ INTEGER NOT NULL";
    for (int i = 0; i < columnCount() - 1; ++i)
        sql += QString(", %1 %2 NOT NULL").arg(columns_[i], types_.value(i, "BLOB"));
    sql += ");";
    // The indexes are not unique, since a deleted row may share its key with a live one;
    // selectRival() looks for live duplicates instead.
    for (int tag = 0; tag < indexes_.size(); ++tag)
        sql += QString("CREATE INDEX %1 ON %2 (%3);").arg(indexes_[tag], table_, keyColumn(tag));
    return sql;
}

QString TableSql::moveAside(const QString& newName) const {
    // Renaming would be shorter, but SQLite then goes through the definitions of all the store's tables.
    const QString columns = (QStringList("deleted$") + columns_.first(types_.size())).join(", ");
    // The fields are declared without a type, so SQLite converts no value on the way. Dropping the
    // old table takes its indexes along, which frees their names.
    return QString(
               "CREATE TABLE %1 (row$ INTEGER PRIMARY KEY, %2); INSERT INTO %1 SELECT row$, %2 FROM %3; %4")
        .arg(quoted(newName), columns, table_, drop());
}

QString TableSql::empty() const {
    return "DELETE FROM " + table_;
}

QString TableSql::drop() const {
    return "DROP TABLE " + table_;
}

QString TableSql::highestNumber() const {
    return "SELECT max(row$) FROM " + table_;
}

QString TableSql::select(const Scan& scan, const std::vector<int>& fields) const {
    const bool byTag = scan.tag >= 0;
    const QString key = byTag ? keyColumn(scan.tag) : QString();
    const QString beyondNumber = scan.backwards ? "row$ < ?" : "row$ > ?";
    const QString direction = scan.backwards ? " DESC" : "";

    // With these bounds row$ leads and a key is at most a filter, so NOT INDEXED bars the tag's
    // index while the lookup by row$ still works. For the others, INDEXED BY makes preparing the
    // statement fail if the index cannot be used, rather than fall back to a scan.
    const bool inStoredOrder = scan.bounds == Scan::Bounds::NumberRange ||
                               scan.bounds == Scan::Bounds::StoredFromKey ||
                               scan.bounds == Scan::Bounds::StoredKeyRange;

    QString sql = "SELECT row$, deleted$";
    for (const int field : fields)
        sql += ", " + columns_[field];
    if (byTag)
        sql += ", " + key;
    sql += " FROM " + table_;
    if (byTag)
        sql += inStoredOrder ? " NOT INDEXED" : " INDEXED BY " + indexes_[scan.tag];
    sql += scan.withDeleted ? " WHERE " : " WHERE NOT deleted$ AND ";

    const QString byNumber = " ORDER BY row$" + direction;
    // SQLite orders index entries of equal keys by row$, so turning both directions together lets
    // the index give this order without a sort.
    const QString byKey = " ORDER BY " + key + direction + ", row$" + direction;
    const QString numbers = "row$ >= ? AND row$ <= ?";
    switch (scan.bounds) {
    case Scan::Bounds::Number: return sql + "row$ = ?";
    case Scan::Bounds::BeyondNumber: return sql + beyondNumber + byNumber;
    case Scan::Bounds::WithinKey: return sql + key + " = ? AND " + beyondNumber + byNumber;
    case Scan::Bounds::FromKey: return sql + key + " >= ?" + byKey;
    case Scan::Bounds::KeyRange: return sql + key + " >= ? AND " + key + " < ?" + byKey;
    case Scan::Bounds::NumberRange: return sql + numbers + byNumber;
    case Scan::Bounds::StoredFromKey: return sql + key + " >= ? AND " + numbers + byNumber;
    case Scan::Bounds::StoredKeyRange:
        return sql + key + " >= ? AND " + key + " < ? AND " + numbers + byNumber;
    }
    // A new bound needs its own case above, and a place in inStoredOrder if it walks by row$.
    Q_UNREACHABLE();
}

// Deleted rows are included. The index holds both the key and row$, so it can answer without the
// table.
QString TableSql::numbersOfKeys(int tag, bool bounded) const {
    return QString("SELECT row$ FROM %1 INDEXED BY %2 WHERE %3 >= ?%4")
        .arg(table_, indexes_[tag], keyColumn(tag), bounded ? " AND " + keyColumn(tag) + " < ?" : QString());
}

QString TableSql::selectRival(int tag) const {
    return QString("SELECT 1 FROM %1 INDEXED BY %2 WHERE %3 = ? AND row$ <> ? AND NOT deleted$")
        .arg(table_, indexes_[tag], keyColumn(tag));
}

QString TableSql::insert() const {
    return QString("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table_, columns_.join(", "), QStringList(columns_.size(), "?").join(", "));
}

QString TableSql::update(const std::vector<int>& columns) const {
    QStringList assignments;
    for (const int column : columns)
        assignments << columns_[column] + " = ?";
    return QString("UPDATE %1 SET %2 WHERE row$ = ?").arg(table_, assignments.join(", "));
}

// SQLite names the columns of VALUES column1, column2 and so on, and column1 is the row number,
// hence at + 2. Two columns and two rows give (?, ?, ?), (?, ?, ?), with the values taken from
// v.column2 and v.column3.
QString TableSql::updateRows(const std::vector<int>& columns, int rows) const {
    QStringList assignments;
    for (int at = 0; at < std::ssize(columns); ++at)
        assignments << QString("%1 = v.column%2").arg(columns_[columns[at]]).arg(at + 2);
    const QString row = '(' + QStringList(int(columns.size()) + 1, "?").join(", ") + ')';
    return QString("UPDATE %1 SET %2 FROM (VALUES %3) AS v WHERE %1.row$ = v.column1")
        .arg(table_, assignments.join(", "), QStringList(rows, row).join(", "));
}

/// A stretch is put into the stored key in place, so that rows whose keys differ elsewhere share the
/// statement. SQLite joins blobs as text, byte for byte, and the cast makes the key a blob again.
QString TableSql::updateAlike(const std::vector<int>& columns,
                              const std::vector<std::vector<Splice>>& splices, int rows) const {
    QStringList assignments;
    for (std::size_t at = 0; at < columns.size(); ++at) {
        const QString& column = columns_[columns[at]];
        if (splices[at].empty()) {
            assignments << column + " = ?";
            continue;
        }
        QStringList parts;
        int kept = 0; // the bytes of the stored key before the next stretch
        // Stretches must come in rising order without overlap. One at offset 4 with width 2 gives
        // substr(c, 1, 4) || ? || substr(c, 7), as SQL counts from 1. A stretch that begins at 0,
        // or where the last one ended, has no kept piece before it.
        for (const Splice& splice : splices[at]) {
            if (splice.offset > kept)
                parts << QString("substr(%1, %2, %3)").arg(column).arg(kept + 1).arg(splice.offset - kept);
            parts << "?";
            kept = splice.offset + splice.width;
        }
        parts << QString("substr(%1, %2)").arg(column).arg(kept + 1);
        assignments << QString("%1 = CAST(%2 AS BLOB)").arg(column, parts.join(" || "));
    }
    return QString("UPDATE %1 SET %2 WHERE row$ IN (%3)")
        .arg(table_, assignments.join(", "), QStringList(rows, "?").join(", "));
}

} // namespace tavelorn::sqlite
