#pragma once

#include "platform/storage/store.h"

// What the implementations of Store share, so that they refuse the same things in the same words. All of it
// fails with StorageError.

namespace tavelorn {

/// A failure of the store as a whole. `detail` is for whoever has to mend it.
StorageError storeError(StorageError::Reason reason, const QString& store, const QString& detail = {});
StorageError storeInUseError(const QString& store);
StorageError tableInUseError(const QString& table);
StorageError rowInUseError(const QString& table, RecordNumber number);
StorageError noTableError(const QString& table);
StorageError tableExistsError(const QString& table);
StorageError noRowError(const QString& table, RecordNumber number);
StorageError duplicateKeyError(const TableShape& shape, int tag, const Record& row);
StorageError noTransactionError();
/// Throws unless the name of a sign of life is a plain one.
void checkSignName(const QString& name);

/// A store in an SQLite file, whatever the folders above keep.
std::unique_ptr<Store> createFileStore(const QString& folder, const QString& name);
/// Runs what setWriteFault() has set; a folder's store calls it first in each append and update.
void checkWriteFault(const QString& table);

SharedShape shapeOf(const TableDefinition& definition);

/// The index of the tag that the request reads by, or -1 for stored order.
int requestedTag(const TableShape& shape, const RowRequest& request);

/// The row's key in each tag. Fails when the record does not have the table's structure.
std::vector<Key> keysOf(const TableShape& shape, const Record& row);

/// What a change of a row does to its columns. Keys are worked out only for the tags whose formulas may read
/// a changed field, which for a change of one field is mostly none.
struct ColumnChange {
    /// The fields that differ; a memo's trailing blanks count.
    std::vector<int> fields;
    /// Whether each field differs, by field.
    std::vector<bool> differs;
    /// The tags whose keys move.
    std::vector<int> tags;
    /// The new keys of those tags, by tag; the others are empty. Left empty without `withKeys`, for a writer
    /// that may not need them whole.
    std::vector<Key> keys;
};
ColumnChange columnChangeOf(const TableShape& shape, const Record& stored, const Record& changed,
                            bool withKeys = true);

/// A row of a table that is being altered, in the new shape.
Record convertedRow(const StoredRow& row, const TableShape& shape);

/// Hands over every row of a table in stored order, deleted ones too, without holding them all at once.
void forEachRow(const std::function<std::vector<StoredRow>(const RowRequest&)>& read,
                const std::function<void(const StoredRow&)>& visit);

/// Reads a date (YYYY-MM-DD) or a moment (YYYY-MM-DD HH:MM:SS) as the stores write them; false when the text
/// is not one, or is the empty date.
bool readIsoDate(std::string_view text, Value& value);
bool readIsoDateTime(std::string_view text, Value& value);
/// Writes a date or a moment so; the empty date is empty text.
QString isoText(Date date);
QString isoText(DateTime moment);
/// Reads a number as the stores write it, as exact decimal text; a zero leaves the field's blank `value`.
bool readDecimalText(std::string_view text, Value& value);

/// Runs something of the files layer, whose failures are plain Errors, as a failure of the store `shown`.
template <class Action>
auto onFiles(const QString& shown, const Action& action) {
    try {
        return action();
    } catch (const StorageError&) {
        throw;
    } catch (const Error& error) {
        throw storeError(StorageError::Reason::Other, shown, error.message());
    }
}

} // namespace tavelorn
