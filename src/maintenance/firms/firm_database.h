#pragma once

#include "maintenance/firms/units.h"
#include "maintenance/structure/upgrade_log.h"

namespace tavelorn {

/// Brings sets 00 and 01 of a firm to the structure of the database in `modelFolder`, and copies that one's
/// other tables, with their rows, where the firm lacks them.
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

    /// The tables of VZOR\ with units and rights. Their rows come from `rowsFolder` where it has the table.
    void buildFromTemplate(const QString& rowsFolder);
    /// The tables of another firm: sets 00 and 01 empty, the others with their rows.
    void buildLike(const QString& firmFolder);

    void keep() { kept_ = true; }

private:
    QString folder_;
    QString name_;
    FirmPeriod period_;
    bool folderExisted_;
    bool kept_ = false;
    UpgradeLog log_;
};

} // namespace tavelorn
