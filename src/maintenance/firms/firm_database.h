#pragma once

#include "maintenance/firms/units.h"
#include "maintenance/structure/upgrade_log.h"

#include <functional>

namespace tavelorn {

/// Brings sets 00 and 01 of a firm to the structure of the database in `modelFolder`, and creates that one's
/// other tables, empty, where the firm lacks them. The rows of the other sets are that firm's year, which the
/// carry-overs bring as far as they belong to the next one.
void takeOverTables(const QString& modelFolder, Database& firm, UpgradeLog& log);

/// The database of a firm that is being created. It is removed at the end of the scope unless it is kept. It
/// is built in one transaction, so a process that dies leaves an empty database, which the next attempt takes
/// over.
class NewFirmDatabase {
public:
    /// For a row of SYMAIN whose folder holds no tables.
    explicit NewFirmDatabase(const Record& firmRow);
    NewFirmDatabase(const NewFirmDatabase&) = delete;
    NewFirmDatabase& operator=(const NewFirmDatabase&) = delete;
    ~NewFirmDatabase();

    /// The tables of VZOR\ with units and rights, their stock codes as wide as KODLEN of the firm's row says.
    /// Their rows come from `rowsFolder` where it has the table.
    void buildFromTemplate(const QString& rowsFolder);
    /// The tables of another firm, empty, in a store of the kind that firm has: on its server, or in a file.
    /// `complete` fills them further in the same transaction, so that a failure leaves nothing half made.
    void buildLike(const QString& firmFolder, const std::function<void(Database& firm)>& complete = {});

    void keep() { kept_ = true; }

private:
    QString folder_;
    QString name_;
    FirmPeriod period_;
    int codeWidth_;
    bool folderExisted_;
    bool kept_ = false;
    UpgradeLog log_;
};

} // namespace tavelorn
