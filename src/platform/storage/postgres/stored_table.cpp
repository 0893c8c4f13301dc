/*
 * Turns reads and writes of one table's rows into PostgreSQL statements with parameters, and turns
 * the answers back into rows or errors. A read request is reduced to a form that decides the SQL
 * text, while its values travel as parameters; the answer is then decoded by column position.
 * Single-row appends and updates test advisory locks and unique keys in the same statement that
 * makes the change, so the answer tells what was refused. They either run at once or are queued
 * with a handler that judges the answer when it comes. SQL text and parameters are often built in
 * different methods, so a change to the order of columns or placeholders in one must be matched in
 * the other.
 */
#include "platform/storage/postgres/stored_table.h"

#include "platform/storage/postgres/columns.h"
#include "platform/storage/store_support.h"

#include <limits>
#include <ranges>
#include <span>

namespace tavelorn::postgres {
namespace {

/// The catalogue's counter comes first in every read, with the rows joined to it, so that one answer tells
/// both. A read that finds no rows still gives one line, whose other columns are null.
QString withStructure(const QString& select, const QString& also = {}) {
    // The text of `also` is pasted straight before r.*, so it must end with its own comma. Its
    // columns stand between the counter and the row, and push the row's columns to the right.
    return "SELECT s.structure, " + also + "r.* FROM \"catalogue$store\" s LEFT JOIN LATERAL (" + select +
           ") r ON true";
}

/// Requests come in any number of forms; past this many the statements kept for them are let go.
constexpr std::size_t mostKeptForms = 64;

/// Unlike ==, it minds the trailing blanks that a memo keeps.
bool isSame(const Value& a, const Value& b) {
    // The type is asked of `a` alone, so both values must come from the same field.
    return a.is(ValueType::Text) ? a.text() == b.text() : a == b;
}

// Names the parameter added last, so it has to be called right after the add: following the second
// one it gives "$2::boolean" for the type boolean.
QString placeholder(const Parameters& parameters, const char* type) {
    return QString("$%1::%2").arg(parameters.size()).arg(type);
}

/// A column of a write sent later: where `refused` holds, it notes in its transaction that a write was
/// refused, for the guard of a commit that is sent with it.
QString refusalNote(const QString& refused) {
    // With no ELSE the column is null when nothing was refused. The writes put it last, so the
    // columns that the handlers read by position stay where they are.
    return QString(", CASE WHEN %1 THEN set_config('%2', 'yes', true) END").arg(refused, refusedSetting);
}

} // namespace

// Gives the first half of the advisory lock's pair of numbers. Two tables whose names hash alike
// would share their locks, which can make a free table look busy but keeps a busy one from looking
// free.
std::int32_t lockKeyOf(const QString& schema, const QString& table) {
    std::uint32_t hash = 2166136261u; // FNV-1a, which every version of the program computes alike
    // The line break between the names keeps pairs such as "ab", "c" and "a", "bc" from giving the
    // same bytes.
    for (const char byte : (schema + u'\n' + table).toUtf8()) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // hash would differ between platforms.
        hash ^= static_cast<std::uint8_t>(byte);
        hash *= 16777619u;
    }
    // The bits are kept and read as signed, because the two-number advisory lock functions take
    // signed 32-bit integers.
    return static_cast<std::int32_t>(hash);
}

// sqlName() reads shape_ and generation_ while table_ is being initialised, so the class must
// declare both of them before table_; blanks_ needs shape_ in the same way.
StoredTable::StoredTable(SharedShape shape, std::int64_t generation, std::int32_t lockKey)
    : shape_(std::move(shape)), generation_(generation), lockKey_(lockKey), table_(quoted(sqlName())),
      blanks_(shape_->structure()->blanks().begin(), shape_->structure()->blanks().end()) {
    for (int field = 0; field < blanks_.size(); ++field)
        allFields_.push_back(field);
}

// The generation is part of the name, so two generations of one table can exist side by side:
// "orders" in generation 3 is orders$3.
QString StoredTable::sqlName() const {
    return shape_->name() + u'$' + QString::number(generation_);
}

// The prefix keeps the key of a tag apart from a field with the same name. `tag` must be a valid
// index, as it isn't checked here.
QString StoredTable::keyColumn(int tag) const {
    return quoted("key$" + shape_->definition().tags[tag].name);
}

// Gives several commands in one string, which PostgreSQL accepts only when they are sent without
// parameters.
QString StoredTable::createSql() const {
    QString sql = "CREATE TABLE " + table_ + " (row$ integer PRIMARY KEY, deleted$ boolean NOT NULL";
    for (const FieldDefinition& field : shape_->definition().fields)
        sql += QString(", %1 %2 NOT NULL").arg(quoted(field.name), columnType(field));
    const int tags = static_cast<int>(shape_->definition().tags.size());
    for (int tag = 0; tag < tags; ++tag)
        sql += ", " + keyColumn(tag) + " bytea NOT NULL";
    sql += ");";
    // row$ follows the key in the index because reads by tag order equal keys by row number. The
    // index isn't UNIQUE even for a unique tag, since deleted rows keep their keys and may share
    // them with a live row.
    for (int tag = 0; tag < tags; ++tag) {
        sql +=
            QString("CREATE INDEX %1 ON %2 (%3, row$);")
                .arg(quoted(sqlName() + u'$' + shape_->definition().tags[tag].name), table_, keyColumn(tag));
    }
    return sql;
}

// Tries the lock and gives it back at once, so true means that it could be had at that moment and
// nothing stays locked. The shared mode fails only against another session's exclusive lock.
// `second` is SQL text, not a value: "0" for the table as a whole, a placeholder or a column for a
// row.
QString StoredTable::isFree(const QString& second, bool exclusive) const {
    const QString mode = exclusive ? "" : "_shared";
    return QString(
               "CASE WHEN pg_try_advisory_lock%1(%2, %3) THEN pg_advisory_unlock%1(%2, %3) ELSE false END")
        .arg(mode)
        .arg(lockKey_)
        .arg(second);
}

// No list means all fields, while an empty list means none. Names that the structure doesn't have
// are passed over, and the rest keep the order in which they were asked for.
std::vector<int> StoredTable::selectedFields(const std::optional<std::vector<NameId>>& names) const {
    if (!names)
        return allFields_;
    std::vector<int> fields;
    for (const NameId name : *names) {
        if (const int field = shape_->structure()->indexOf(name); field >= 0)
            fields.push_back(field);
    }
    return fields;
}

// collect() reads these columns by position, so their order is fixed: number, deletion mark,
// fields as listed, and the key last if there is a tag.
QString StoredTable::selectedColumns(const std::vector<int>& fields, int tag) const {
    QString columns = "row$, deleted$";
    for (const int field : fields)
        columns += ", " + quoted(shape_->definition().fields[field].name);
    if (tag >= 0)
        columns += ", " + keyColumn(tag);
    return columns;
}

// Placeholders are numbered in the order in which next() is called, and prepareRead() must add its
// values in that order. A read by tag that continues after a row and has an upper bound uses $1
// for the key, $2 for the number, $3 for the bound and $4 for the limit.
QString StoredTable::readSql(const ReadForm& form) const {
    int parameter = 0;
    const auto next = [&](const char* type) { return QString("$%1::%2").arg(++parameter).arg(type); };
    const char* const beyond = form.backwards ? "<" : ">";
    const char* const direction = form.backwards ? " DESC" : "";

    QStringList conditions;
    if (!form.withDeleted)
        conditions << "NOT deleted$";
    QString order = QString("row$%1").arg(direction);
    // In row order this condition is present even for a read from the start, for which
    // prepareRead() supplies an edge value.
    if (form.tag < 0 || form.storedOrder)
        conditions << QString("row$ %1 %2").arg(beyond, next("integer"));
    if (form.tag >= 0) {
        const QString key = keyColumn(form.tag);
        if (form.after) {
            // Taken in a statement of its own, because the order in which a call's arguments are
            // evaluated isn't fixed and the key must get the lower number.
            const QString afterKey = next("bytea");
            // The pair is compared as a whole, so rows with equal keys are neither skipped nor
            // repeated: going forwards after key K in row 5, row 7 with K still comes and row 3
            // with K doesn't.
            conditions << QString("(%1, row$) %2 (%3, %4)").arg(key, beyond, afterKey, next("integer"));
        }
        // The range takes in `from` and leaves out `before`, whichever way the read goes.
        if (form.from)
            conditions << key + " >= " + next("bytea");
        if (form.before)
            conditions << key + " < " + next("bytea");
        // In stored order the tag still narrows the range and its key is still returned, but the
        // rows come by number.
        if (!form.storedOrder)
            order = QString("%1%2, row$%2").arg(key, direction);
    }
    const QString limit = next("bigint");
    return withStructure(QString("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT %5")
                             .arg(selectedColumns(form.fields, form.tag), table_,
                                  conditions.isEmpty() ? "true" : conditions.join(" AND "), order, limit),
                         form.counted ? QString("(SELECT coalesce(max(row$), 0) FROM %1), ").arg(table_)
                                      : QString());
}

// A null rowCount means that the count isn't asked for, which makes a different statement whose
// answer has one column fewer.
std::vector<StoredRow> StoredTable::read(Connection& connection, const RowRequest& request,
                                         std::int64_t& structure, int* rowCount) {
    const PreparedRead prepared = prepareRead(request, rowCount != nullptr);
    return rowsOf(prepared, connection.run(prepared.statement.sql, prepared.statement.parameters), structure,
                  rowCount);
}

// Whatever changes the SQL text must be part of the form, because the text is looked up by it; two
// requests that differ only in their values share one statement.
StoredTable::PreparedRead StoredTable::prepareRead(const RowRequest& request, bool counted) {
    const int tag = requestedTag(*shape_, request);
    const bool storedOrder = tag >= 0 && request.storedOrder;
    ReadForm form{tag,
                  request.backwards,
                  request.withDeleted,
                  storedOrder,
                  tag >= 0 && !storedOrder && request.after.has_value(),
                  tag >= 0 && request.range.from.has_value(),
                  tag >= 0 && request.range.before.has_value(),
                  counted,
                  selectedFields(request.fields)};

    // In the order of readSql()'s placeholders
    Parameters parameters;
    if (tag < 0 || storedOrder) {
        // A read without a starting row uses an edge instead, so the first page and later ones
        // share their SQL: forwards it asks for row$ > 0, and append() numbers rows from 1.
        const RecordNumber edge = request.backwards ? std::numeric_limits<RecordNumber>::max() : 0;
        parameters.add(std::int64_t{request.after ? request.after->number : edge});
    }
    if (tag >= 0) {
        if (form.after)
            parameters.addBytes(request.after->key).add(std::int64_t{request.after->number});
        if (form.from)
            parameters.addBytes(*request.range.from);
        if (form.before)
            parameters.addBytes(*request.range.before);
    }
    // PostgreSQL refuses a negative LIMIT, so it becomes 0, which brings no rows but still the
    // structure counter.
    parameters.add(std::int64_t{std::max(request.limit, 0)});

    auto known = reads_.find(form);
    if (known == reads_.end()) {
        // The whole store is emptied before the new text goes in, so `known` can't be left
        // pointing at an erased entry.
        if (reads_.size() >= mostKeptForms)
            reads_.clear();
        known = reads_.emplace(form, readSql(form)).first;
    }
    return {{known->second, std::move(parameters)}, form.fields, tag, counted};
}

// Column 0 holds the structure counter and, in a counted read, column 1 the count, so the row
// itself begins at column 2 or 1. Both are read from the first line, which is there even if no row
// was found.
std::vector<StoredRow> StoredTable::rowsOf(const PreparedRead& read, const Result& result,
                                           std::int64_t& structure, int* rowCount) const {
    structure = result.integer(0, 0);
    if (rowCount)
        *rowCount = static_cast<int>(result.integer(0, 1));
    std::vector<StoredRow> rows;
    collect(rows, result, read.fields, read.tag, read.counted ? 2 : 1);
    return rows;
}

// Finds a row by its number even if it is marked deleted. For an unknown number the single line
// has a null row$, collect() skips it, and the result is empty.
std::optional<StoredRow> StoredTable::fetch(Connection& connection, RecordNumber number,
                                            std::int64_t& structure) {
    if (fetchSql_.isEmpty()) {
        fetchSql_ = withStructure(QString("SELECT %1 FROM %2 WHERE row$ = $1::integer")
                                      .arg(selectedColumns(allFields_, -1), table_));
    }
    const Result result = connection.run(fetchSql_, Parameters().add(std::int64_t{number}));
    structure = result.integer(0, 0);
    std::vector<StoredRow> rows;
    collect(rows, result, allFields_, -1);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

// This is the highest row number, so rows marked deleted count too; an empty table gives 0.
int StoredTable::rowCount(Connection& connection, std::int64_t& structure) {
    const Result result = connection.run(
        QString("SELECT structure, (SELECT coalesce(max(row$), 0) FROM %1) FROM \"catalogue$store\"")
            .arg(table_));
    structure = result.integer(0, 0);
    return static_cast<int>(result.integer(0, 1));
}

// `first` is the column of row$. In a counted read of fields 4 and 1 by a tag it is 2: deleted$ is
// in column 3, the two fields in 4 and 5, and the key in 6.
void StoredTable::collect(std::vector<StoredRow>& rows, const Result& result, const std::vector<int>& fields,
                          int tag, int first) const {
    const Structure& structure = *shape_->structure();
    for (int line = 0; line < result.rows(); ++line) {
        // A null number marks the line that stands for a read without rows.
        if (result.isNull(line, first))
            continue;
        const auto number = static_cast<RecordNumber>(result.integer(line, first));
        // Fields that weren't read keep their blank values, so each record has the full structure
        // whatever was selected.
        QList<Value> values = blanks_;
        Value* const cells = values.data();
        int column = first + 2;
        for (const int field : fields) {
            // One unreadable field fails the whole read, so the caller doesn't get a value that
            // was made up.
            if (!readField(result, line, column++, structure[field], cells[field])) {
                throw StorageError(
                    StorageError::Reason::Damaged,
                    QString("Databáze obsahuje nečitelné pole %1 v záznamu číslo %2 tabulky %3.")
                        .arg(structure[field].name, QString::number(number), shape_->name()));
            }
        }
        // After the loop `column` stands just past the last field, which is where
        // selectedColumns() puts the key.
        rows.push_back({number, result.logical(line, first + 1),
                        Record(shape_->structure(), std::move(values)),
                        tag >= 0 ? result.binary(line, column) : Key()});
    }
}

// The checks in c and the insert in i are one statement, and the row goes in only if all checks
// pass. The parameters are the deletion mark, the fields, a key for each tag and, if `numbered`,
// the row number.
QString StoredTable::appendSql(bool numbered) const {
    const std::vector<TagDefinition>& tags = shape_->definition().tags;
    const std::vector<FieldDefinition>& definitions = shape_->definition().fields;
    int parameter = 0;
    const auto next = [&](const char* type) { return QString("$%1::%2").arg(++parameter).arg(type); };

    const QString isDeleted = next("boolean");
    QStringList columns{"row$", "deleted$"};
    // Deleted rows count towards the maximum, so a new row doesn't take over the number of one
    // that is merely marked deleted.
    QStringList values{QString("(SELECT coalesce(max(row$), 0) + 1 FROM %1)").arg(table_), isDeleted};
    for (const FieldDefinition& field : definitions) {
        columns << quoted(field.name);
        values << next(columnType(field));
    }
    QStringList checks{isFree("0") + " AS free"};
    QStringList passed{"free"};
    for (int tag = 0; tag < std::ssize(tags); ++tag) {
        columns << keyColumn(tag);
        values << next("bytea");
        // Each tag has its key stored, but only a unique one adds a check and so a column to the
        // answer.
        if (!tags[tag].isUnique())
            continue;
        // "free" is already in the list, so the size gives the next number: with a plain tag
        // followed by two unique ones, these get u1 and u2.
        passed << QString("u%1").arg(checks.size());
        // A row appended as deleted passes whatever its keys are, and the keys of deleted rows
        // don't stand in its way.
        checks << QString("(%1 OR NOT EXISTS (SELECT 1 FROM %2 WHERE %3 = %4 AND NOT deleted$)) AS %5")
                      .arg(isDeleted, table_, keyColumn(tag), values.back(), passed.back());
    }
    // The number takes the last placeholder although row$ is the first column, so
    // appendParameters() serves both forms and appendLater() adds the number at the end.
    if (numbered)
        values.front() = next("integer");
    const QString passes = passed.join(" AND ");
    // PostgreSQL works out c once, so the insert and the answer go by the same checks. A refused
    // insert leaves i empty, and row$ comes back null.
    return QString("WITH c AS (SELECT %1), i AS (INSERT INTO %2 (%3) SELECT %4 FROM c WHERE %5 "
                   "RETURNING row$) SELECT c.*, (SELECT row$ FROM i)%6 FROM c")
        .arg(checks.join(", "), table_, columns.join(", "), values.join(", "), passes,
             numbered ? refusalNote("NOT (" + passes + ")") : QString());
}

// Follows the placeholders of appendSql() up to the keys; the row number isn't included.
Parameters StoredTable::appendParameters(const Record& record, bool deleted) const {
    const std::vector<FieldDefinition>& definitions = shape_->definition().fields;
    Parameters parameters;
    parameters.add(QByteArray(deleted ? "t" : "f"));
    for (int field = 0; field < std::ssize(definitions); ++field)
        addField(parameters, definitions[field], record.at(field));
    for (const Key& key : keysOf(*shape_, record))
        parameters.addBytes(key);
    return parameters;
}

namespace {

/// Whether each key of the row that a unique tag has and `changes` is known to be free.
bool uniqueKeysFree(const TableShape& shape, const std::vector<Key>& keys, const std::vector<Key>* before,
                    const StoredTable::KeyTaken& taken) {
    const std::vector<TagDefinition>& tags = shape.definition().tags;
    for (int tag = 0; tag < std::ssize(tags); ++tag) {
        // Without `before` each unique key is asked about, otherwise only those that differ. Just
        // an answer equal to false lets a key pass, so not knowing counts as taken.
        if (tags[tag].isUnique() && (!before || (*before)[tag] != keys[tag]) &&
            taken(tag, keys[tag]) != false)
            return false;
    }
    return true;
}

} // namespace

// Tells whether the append can be queued rather than run at once. A deleted row, or a table
// without unique tags, has no key that could be refused, though the lock may still refuse it.
bool StoredTable::mayAppendLater(const Record& record, bool deleted, const KeyTaken& taken) const {
    if (record.sharedStructure() != shape_->structure())
        return false;
    if (deleted || std::ranges::none_of(shape_->definition().tags, &TagDefinition::isUnique))
        return true;
    return uniqueKeysFree(*shape_, keysOf(*shape_, record), nullptr, taken);
}

void StoredTable::appendLater(Connection& connection, const Record& record, bool deleted, RecordNumber number,
                              Refusal refusal) {
    if (numberedAppendSql_.isEmpty())
        numberedAppendSql_ = appendSql(true);
    Parameters parameters = appendParameters(record, deleted);
    parameters.add(std::int64_t{number});
    // The handler keeps its own shape and record instead of `this`, because it runs when the
    // answer arrives and not during this call.
    connection.sendLater({numberedAppendSql_, std::move(parameters)},
                         [refusal = std::move(refusal), shape = shape_, record](const Result& result) {
                             std::optional<StorageError> error;
                             if (!result.logical(0, 0))
                                 error = tableInUseError(shape->name());
                             const std::vector<TagDefinition>& tags = shape->definition().tags;
                             // `column` moves on only at a unique tag, since && stops before
                             // column++ at the others; this matches the checks that appendSql()
                             // makes.
                             for (int tag = 0, column = 1; !error && tag < std::ssize(tags); ++tag) {
                                 if (tags[tag].isUnique() && !result.logical(0, column++))
                                     error = duplicateKeyError(*shape, tag, record);
                             }
                             // The refusal is reported first, because the throw leaves the
                             // handler.
                             if (error) {
                                 refusal(*error);
                                 throw *error;
                             }
                         });
}

RecordNumber StoredTable::append(Connection& connection, const Record& record, bool deleted) {
    const std::vector<Key> keys = keysOf(*shape_, record);
    const std::vector<TagDefinition>& tags = shape_->definition().tags;

    const Parameters parameters = appendParameters(record, deleted);
    if (appendSql_.isEmpty())
        appendSql_ = appendSql();
    struct Answer {
        // The lock alone decides whether the answer counts as true for withinGrace(). A duplicate
        // key counts as an answer and is turned into an error below.
        Result result;
        explicit operator bool() const { return result.logical(0, 0); }
    };
    const Result result = withinGrace([&] { return Answer{connection.run(appendSql_, parameters)}; }).result;

    if (!result.logical(0, 0))
        throw tableInUseError(shape_->name());
    int column = 1;
    for (int tag = 0; tag < std::ssize(tags); ++tag) {
        if (tags[tag].isUnique() && !result.logical(0, column++))
            throw duplicateKeyError(*shape_, tag, record);
    }
    // The checks have moved `column` on to row$: with two unique tags, 0 is the lock, 1 and 2 are
    // the keys, and 3 is the new number.
    return static_cast<RecordNumber>(result.integer(0, column));
}

// Writes rows with the numbers and deletion marks they already have, without testing locks or
// unique keys. A number already in the table fails on the primary key.
void StoredTable::appendCopies(Connection& connection, const std::vector<StoredRow>& rows) {
    const std::vector<FieldDefinition>& definitions = shape_->definition().fields;
    const int tags = static_cast<int>(shape_->definition().tags.size());
    const int perRow = 2 + static_cast<int>(definitions.size()) + tags;
    // With 100 fields and 3 tags a row takes 105 parameters, so 285 rows go at once with 29925
    // parameters. The lower bound of 1 keeps the loop below moving.
    const int mostRows = std::clamp(30'000 / perRow, 1, 500); // the server takes at most 65535 parameters

    for (std::size_t first = 0; first < rows.size(); first += mostRows) {
        const int count = static_cast<int>(std::min<std::size_t>(mostRows, rows.size() - first));
        // The text depends only on the number of rows: 1200 rows in batches of 500 need one text
        // for 500 and one for 200.
        QString& sql = copiesSql_[count];
        if (sql.isEmpty()) {
            QStringList columns{"row$", "deleted$"};
            QStringList types{"integer", "boolean"};
            for (const FieldDefinition& field : definitions) {
                columns << quoted(field.name);
                types << columnType(field);
            }
            for (int tag = 0; tag < tags; ++tag) {
                columns << keyColumn(tag);
                types << "bytea";
            }
            QStringList tuples;
            // The parameter number runs on from row to row: with five columns the second row
            // starts at $6.
            for (int row = 0, parameter = 0; row < count; ++row) {
                QStringList values;
                for (const QString& type : std::as_const(types))
                    values << QString("$%1::%2").arg(++parameter).arg(type);
                tuples << '(' + values.join(", ") + ')';
            }
            sql = QString("INSERT INTO %1 (%2) VALUES %3").arg(table_, columns.join(", "), tuples.join(", "));
        }
        Parameters parameters;
        for (int row = 0; row < count; ++row) {
            const StoredRow& copied = rows[first + row];
            const std::vector<Key> keys = keysOf(*shape_, copied.record);
            // The values must follow the order of `columns` above: number, deletion mark, fields,
            // keys.
            parameters.add(std::int64_t{copied.number}).add(QByteArray(copied.deleted ? "t" : "f"));
            for (int field = 0; field < std::ssize(definitions); ++field)
                addField(parameters, definitions[field], copied.record.at(field));
            for (const Key& key : keys)
                parameters.addBytes(key);
        }
        connection.run(sql, parameters);
    }
}

// Builds the statement from what differs between the two rows. $1 is the row number and $2 the
// deletion mark; after them come the changed fields and then the keys that are moved or checked.
StoredTable::Update StoredTable::updateOf(const StoredRow& stored, const StoredRow& changed,
                                          bool later) const {
    const std::vector<Key> oldKeys = keysOf(*shape_, stored.record);
    const std::vector<Key> keys = keysOf(*shape_, changed.record);
    const std::vector<TagDefinition>& tags = shape_->definition().tags;
    const std::vector<FieldDefinition>& definitions = shape_->definition().fields;

    Update update;
    Parameters& parameters = update.statement.parameters;
    parameters.add(std::int64_t{stored.number});
    const QString number = placeholder(parameters, "integer");
    parameters.add(QByteArray(changed.deleted ? "t" : "f"));
    // Assigned even when it stays the same, so that SET has something to set if no field differs.
    QStringList assignments{"deleted$ = " + placeholder(parameters, "boolean")};
    for (int field = 0; field < std::ssize(definitions); ++field) {
        if (isSame(stored.record.at(field), changed.record.at(field)))
            continue;
        addField(parameters, definitions[field], changed.record.at(field));
        assignments << quoted(definitions[field].name) + " = " +
                           placeholder(parameters, columnType(definitions[field]));
    }
    // Both locks share column 0, so a held table and a held row are reported alike.
    QStringList checks{QString("%1 AND %2 AS free").arg(isFree("0"), isFree(number))};
    for (int tag = 0; tag < std::ssize(tags); ++tag) {
        const bool moves = keys[tag] != oldKeys[tag];
        // A key that stays put matters only when a deleted row comes back under a unique tag, as
        // another row may have taken the key meanwhile. It is then checked but not written.
        if (!moves && !(tags[tag].isUnique() && !changed.deleted && stored.deleted))
            continue;
        parameters.addBytes(keys[tag]);
        const QString key = placeholder(parameters, "bytea");
        if (moves)
            assignments << keyColumn(tag) + " = " + key;
        if (tags[tag].isUnique() && !changed.deleted) {
            checks
                << QString(
                       "NOT EXISTS (SELECT 1 FROM %1 WHERE %2 = %3 AND row$ <> %4 AND NOT deleted$) AS u%5")
                       .arg(table_, keyColumn(tag), key, number)
                       .arg(checks.size());
            // Kept in step with the checks: checkedTags[0] belongs to u1, checkedTags[1] to u2.
            update.checkedTags.push_back(tag);
        }
    }
    QStringList passed{"free"};
    for (int check = 1; check < checks.size(); ++check)
        passed << QString("u%1").arg(check);
    const QString passes = passed.join(" AND ");
    // No updated row can mean a failed check or a missing row. A statement sent later notes both
    // as refused.
    update.statement.sql =
        QString("WITH c AS (SELECT %1), u AS (UPDATE %2 SET %3 WHERE row$ = %4 AND (SELECT %5 FROM c) "
                "RETURNING 1) SELECT c.*, (SELECT count(*) FROM u)%6 FROM c")
            .arg(checks.join(", "), table_, assignments.join(", "), number, passes,
                 later ? refusalNote("NOT (" + passes + ") OR NOT EXISTS (SELECT 1 FROM u)") : QString());
    return update;
}

// The order of the tests matters: a held lock or a taken key also leaves the count at 0, so the
// missing row is looked for last. With two checked tags the count is in column 3.
void StoredTable::checkUpdate(const TableShape& shape, const Result& result, const Update& update,
                              const StoredRow& changed) {
    if (!result.logical(0, 0))
        throw rowInUseError(shape.name(), changed.number);
    for (int check = 1; check <= std::ssize(update.checkedTags); ++check) {
        if (!result.logical(0, check))
            throw duplicateKeyError(shape, update.checkedTags[check - 1], changed.record);
    }
    if (result.integer(0, 1 + std::ssize(update.checkedTags)) == 0)
        throw noRowError(shape.name(), changed.number);
}

void StoredTable::update(Connection& connection, const StoredRow& stored, const StoredRow& changed) {
    const Update update = updateOf(stored, changed);
    struct Answer {
        Result result;
        explicit operator bool() const { return result.logical(0, 0); }
    };
    const Result result =
        withinGrace([&] {
            return Answer{connection.run(update.statement.sql, update.statement.parameters)};
        }).result;
    // The statement finds the row by stored.number, so the errors name that number too.
    checkUpdate(*shape_, result, update, {stored.number, changed.deleted, changed.record, {}});
}

bool StoredTable::mayUpdateLater(const StoredRow& stored, const StoredRow& changed,
                                 const KeyTaken& taken) const {
    if (stored.record.sharedStructure() != shape_->structure() ||
        changed.record.sharedStructure() != shape_->structure())
        return false;
    // A row that ends up deleted claims no unique key, so there is nothing to ask about.
    if (changed.deleted || std::ranges::none_of(shape_->definition().tags, &TagDefinition::isUnique))
        return true;
    // A row that comes back to life takes all its keys again.
    const std::vector<Key> before = keysOf(*shape_, stored.record);
    return uniqueKeysFree(*shape_, keysOf(*shape_, changed.record), stored.deleted ? nullptr : &before,
                          taken);
}

void StoredTable::updateLater(Connection& connection, const StoredRow& stored, const StoredRow& changed,
                              Refusal refusal) {
    Update update = updateOf(stored, changed, true);
    // Moved out in a step of its own, because the call below also moves `update` into the handler
    // and the order of its arguments isn't fixed. The handler needs only checkedTags from what
    // remains.
    Connection::Statement statement = std::move(update.statement);
    connection.sendLater(
        std::move(statement),
        [shape = shape_, update = std::move(update), refusal = std::move(refusal),
         row = StoredRow{stored.number, changed.deleted, changed.record, {}}](const Result& result) {
            try {
                checkUpdate(*shape, result, update, row);
            } catch (const StorageError& error) {
                // The refusal is told first, then the same error goes on to whoever is handling
                // the answer.
                refusal(error);
                throw;
            }
        });
}

// Rows that change the same columns are gathered and written together. Those written alone go out
// during the first loop, ahead of all the groups, so the order of `updates` isn't kept.
void StoredTable::updateRows(Connection& connection, const std::vector<RowUpdate>& updates) {
    const std::vector<TagDefinition>& tags = shape_->definition().tags;
    std::map<std::vector<int>, std::vector<Written>> byColumns;
    for (const RowUpdate& each : updates) {
        if (each.stored.record.sharedStructure() != shape_->structure() ||
            each.changed.record.sharedStructure() != shape_->structure()) {
            update(connection, each.stored, each.changed); // which says what is wrong with it
            continue;
        }
        ColumnChange change = columnChangeOf(*shape_, each.stored.record, each.changed.record);
        // Such a row is written alone, so that the check of its key sees the rows written before it.
        const bool movesUniqueKey =
            std::ranges::any_of(change.tags, [&](int tag) { return tags[tag].isUnique(); });
        if (movesUniqueKey || each.stored.deleted != each.changed.deleted) {
            update(connection, each.stored, each.changed);
            continue;
        }
        // The fields that change, and after them the tags whose keys move.
        std::vector<int> columns = change.fields;
        // Tags are numbered on from the fields, so one list can hold both: with 10 fields, tag 2
        // becomes 12. updateTogether() undoes this by taking off the number of fields.
        for (const int tag : change.tags)
            columns.push_back(int(allFields_.size()) + tag);
        // The pointer leads into `updates`, which outlives the map.
        byColumns[std::move(columns)].push_back({&each, std::move(change.keys)});
    }
    for (const auto& [columns, rows] : byColumns) {
        // With 98 columns this gives 30000 / 100 = 300 rows at once. The list may be empty, for a
        // row in which nothing changed, and the added 2 keeps the divisor above zero.
        const int atOnce = std::clamp(30'000 / int(columns.size() + 2), 1, 500); // at most 65535 parameters
        for (std::size_t first = 0; first < rows.size(); first += atOnce)
            updateTogether(
                connection, columns,
                std::span(rows).subspan(first, std::min<std::size_t>(atOnce, rows.size() - first)));
    }
}

/// One statement for rows that change the same columns: the values come as a list, and the locks of all
/// the rows are tested before any of them changes.
void StoredTable::updateTogether(Connection& connection, const std::vector<int>& columns,
                                 std::span<const Written> rows) {
    const std::vector<FieldDefinition>& definitions = shape_->definition().fields;
    const int fieldCount = int(definitions.size());
    Parameters parameters;
    QStringList tuples;
    for (const Written& row : rows) {
        const StoredRow& changed = row.update->changed;
        // The row is found by changed.number here but by stored.number in update(), so the two
        // must be equal.
        parameters.add(std::int64_t{changed.number});
        QStringList values{placeholder(parameters, "integer")};
        for (const int column : columns) {
            if (column < fieldCount) {
                addField(parameters, definitions[column], changed.record.at(column));
                values << placeholder(parameters, columnType(definitions[column]));
            } else {
                // The keys are indexed by tag, not by their place among those that moved.
                parameters.addBytes(row.keys[column - fieldCount]);
                values << placeholder(parameters, "bytea");
            }
        }
        tuples << '(' + values.join(", ") + ')';
    }
    QStringList names{"n"};
    // Sets the mark to itself, which keeps SET valid when `columns` is empty; such rows still have
    // their locks and their presence tested.
    QStringList assignments{"deleted$ = " + table_ + ".deleted$"};
    for (int at = 0; at < std::ssize(columns); ++at) {
        names << QString("c%1").arg(at);
        const QString column = columns[at] < fieldCount ? quoted(definitions[columns[at]].name)
                                                        : keyColumn(columns[at] - fieldCount);
        assignments << QString("%1 = v.c%2").arg(column).arg(at);
    }
    // `held` is the lowest row number whose lock is taken, or null if all are free. One held row
    // stops the whole batch, since the update asks for free and a null `held`.
    const QString sql =
        QString("WITH v(%1) AS (VALUES %2), "
                "c AS (SELECT %3 AS free, (SELECT min(n) FROM v WHERE NOT %4) AS held), "
                "u AS (UPDATE %5 SET %6 FROM v WHERE %5.row$ = v.n AND (SELECT free AND held IS NULL FROM c) "
                "RETURNING 1) SELECT c.free AND c.held IS NULL, c.held, (SELECT count(*) FROM u) FROM c")
            .arg(names.join(", "), tuples.join(", "), isFree("0"), isFree("v.n"), table_,
                 assignments.join(", "));
    struct Answer {
        Result result;
        explicit operator bool() const { return result.logical(0, 0); }
    };
    const Result result = withinGrace([&] { return Answer{connection.run(sql, parameters)}; }).result;
    if (!result.logical(0, 0)) {
        // A null here means that the table's lock was the obstacle, and the first row of the batch
        // is named in its place.
        const bool rowHeld = !result.isNull(0, 1);
        throw rowInUseError(shape_->name(), rowHeld ? RecordNumber(result.integer(0, 1))
                                                    : rows.front().update->stored.number);
    }
    // The count doesn't tell which row is missing, so the first one is named. A number must not
    // occur twice in a batch, since PostgreSQL updates a row once per statement and the count
    // would fall short.
    if (result.integer(0, 2) != std::ssize(rows))
        throw noRowError(shape_->name(), rows.front().update->stored.number);
}

} // namespace tavelorn::postgres
