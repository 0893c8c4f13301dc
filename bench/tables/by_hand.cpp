/*
 * Reads and writes the sample table through plain SQLite calls, with statements prepared once in
 * the constructor and used again for each call. seek() and scan() decode rows into one shared set
 * of cells, and readRow() also keeps the row's number, by which write() then updates the row.
 * Every call therefore overwrites what the last one read, and an object serves one thread at a
 * time.
 */
#include "by_hand.h"

#include "platform/files/paths.h"
#include "sample_table.h"

#include <sqlite3.h>

namespace tavelorn::bench {
namespace {

std::string_view textAt(sqlite3_stmt* statement, int column) {
    // The text is asked for before its length, so that the length is that of the UTF-8 form. The
    // view points into SQLite's memory and ends with the next step or reset of the statement.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

Date dateOf(std::string_view iso) {
    // Two digits as a number. From "2024-03-15" the pairs at 0 and 2 make 20 * 100 + 24, those at
    // 5 and 8 the month 3 and the day 15.
    const auto pair = [&](int at) { return (iso[at] - '0') * 10 + iso[at + 1] - '0'; };
    return iso.empty() ? Date() : Date(pair(0) * 100 + pair(2), pair(5), pair(8));
}

void bindText(sqlite3_stmt* statement, int place, const QString& text) {
    // SQLITE_TRANSIENT has SQLite copy the bytes, since the converted text is gone at the end of
    // this statement.
    sqlite3_bind_text(statement, place, text.toUtf8(), -1, SQLITE_TRANSIENT);
}

void bindKey(sqlite3_stmt* statement, int place, const QString& key) {
    // Latin-1 has one byte for each character, so the key's size is also its length in bytes. It
    // is bound as a blob because SQLite never finds a text equal to a blob.
    sqlite3_bind_blob(statement, place, key.toLatin1(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

} // namespace

ByHand::ByHand(Database& database)
    : structure_(database.open(sample::table).shape()->structure()),
      quantity_(structure_->indexOf(sample::mnoz.id())), cells_(structure_->size()) {
    sqlite3_open_v2(resolvePath(database.folder() + "YKSYSTEM.DBC").toUtf8(), &connection_,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    run(prepare("PRAGMA synchronous = FULL"));
    // A negative size counts in KiB, so this is a page cache of 8 MiB.
    run(prepare("PRAGMA cache_size = -8192"));

    // The row number is column 0, which puts field n into column n + 1; readRow() relies on it.
    QString select = "SELECT row$";
    for (const FieldDefinition& field : structure_->fields())
        select += ", " + field.name;
    select += " FROM POLOZKY WHERE NOT deleted$";
    seek_ = prepare(select + " AND key$CISLOPZ = ?");
    scan_ = prepare(select + " ORDER BY key$CISLOPZ");
    // Takes the write lock at once, so no other connection can change the row between the seek and
    // the update.
    begin_ = prepare("BEGIN IMMEDIATE");
    update_ = prepare("UPDATE POLOZKY SET MNOZ = ?, DATUM = ?, key$DATUM = ? WHERE row$ = ?");
    commit_ = prepare("COMMIT");
}

ByHand::~ByHand() {
    // Asked with null, SQLite gives the connection's first remaining statement, so the loop ends
    // when all are finalized. sqlite3_close() refuses to close a connection that still has some.
    while (sqlite3_stmt* statement = sqlite3_next_stmt(connection_, nullptr))
        sqlite3_finalize(statement);
    sqlite3_close(connection_);
}

Decimal ByHand::seek(const QString& key) {
    bindKey(seek_, 1, key);
    if (!step(seek_))
        throw Error("no row has the key " + key);
    readRow(seek_);
    // Only after readRow(), whose texts a reset would invalidate. It also lets the statement be
    // bound again.
    sqlite3_reset(seek_);
    return cells_[quantity_].number;
}

Decimal ByHand::scan() {
    Decimal total;
    while (step(scan_)) {
        readRow(scan_);
        total += cells_[quantity_].number;
    }
    sqlite3_reset(scan_);
    return total;
}

void ByHand::write(const QString& key, Decimal quantity, Date date) {
    run(begin_);
    // Called for its side effect: readRow() leaves in `number_` the row that the update is bound
    // to.
    seek(key);
    bindText(update_, 1, quantity.toString());
    // The later hyphen goes in first, so that position 4 still holds: "20240315" becomes
    // "202403-15" and then "2024-03-15".
    bindText(update_, 2, date.toKey().insert(6, u'-').insert(4, u'-'));
    bindKey(update_, 3, date.toKey() + key);
    sqlite3_bind_int64(update_, 4, number_);
    run(update_);
    run(commit_);
}

sqlite3_stmt* ByHand::prepare(const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(connection_, sql.toUtf8(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr))
        throw Error(sqlite3_errmsg(connection_));
    return statement;
}

bool ByHand::step(sqlite3_stmt* statement) {
    // A row and the end of the rows are both normal results; anything else is thrown with SQLite's
    // message.
    const int result = sqlite3_step(statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        throw Error(sqlite3_errmsg(connection_));
    return result == SQLITE_ROW;
}

void ByHand::run(sqlite3_stmt* statement) {
    step(statement);
    sqlite3_reset(statement);
}

void ByHand::readRow(sqlite3_stmt* statement) {
    number_ = sqlite3_column_int64(statement, 0);
    for (int field = 0; field < structure_->size(); ++field) {
        const int column = field + 1;
        Cell& cell = cells_[field];
        // Sets only the member of the cell that fits the field's type; the others keep what they
        // held.
        switch ((*structure_)[field].type) {
        case FieldType::Logical: cell.logical = sqlite3_column_int(statement, column); break;
        case FieldType::Integer: cell.number = sqlite3_column_int(statement, column); break;
        case FieldType::Number: cell.number = Decimal::parse(textAt(statement, column)).value(); break;
        case FieldType::Date: cell.date = dateOf(textAt(statement, column)); break;
        default: cell.text = QString::fromUtf8(textAt(statement, column));
        }
    }
}

} // namespace tavelorn::bench
