#pragma once

#include "platform/tables/database.h"
#include "platform/tables/table.h"

namespace tavelorn {

/// A table of a database. It holds only the name, so it follows whatever is done to the table.
class StoredTable final : public Table {
public:
    StoredTable(std::shared_ptr<Database> database, QString name)
        : database_(std::move(database)), name_(std::move(name)) {}

    /// Throws StorageError when there is no such table.
    SharedShape shape() override;
    std::vector<StoredRow> read(const RowRequest& request) override;
    std::optional<StoredRow> fetch(RecordNumber number) override;
    int rowCount() override;
    std::vector<StoredRow> readCounted(const RowRequest& request, int& rowCount) override;
    std::uint64_t version() override { return store().version(name_); }
    void catchUp() override { store().catchUp(); }
    int storedOrderBatch() override { return store().storedOrderBatch(); }
    int firstWalkBatch() override { return store().firstWalkBatch(); }
    Database* database() override { return database_.get(); }

private:
    Store& store() { return database_->store(); }

    std::shared_ptr<Database> database_;
    QString name_;
};

} // namespace tavelorn
