#pragma once

#include "maintenance/structure/upgrade_log.h"

#include <QStringList>

namespace tavelorn {

class Database;

/// Whether a table's name begins as the mask says, where "?" stands for any character. Case counts.
bool oversoub(const QString& mask, const QString& name);

/// The tables of a database that have the stem of `table`, whatever their set.
QStringList setsOf(Database& database, const QString& table);

/// Creates the table when it is missing, and alters it and its other sets where they differ from `model`.
/// Fields and tags that the model does not know stay, and so does the firm's code width (codeWidthOf()).
/// Throws StorageError when the rows do not fit.
void upgradeEverySet(Database& target, const TableDefinition& model, UpgradeLog& log);

/// Makes the empty database of a firm, or takes over the one that an interrupted attempt has left. With a
/// `model` folder the store is of the kind that one holds (Database::createLike).
Database& createFirmDatabase(const QString& folder, const QString& name, UpgradeLog& log,
                             const QString& model = {});

struct Upgrade {
    QString templateFolder;
    QString templateName = "YKSYSTEM";
    QString targetFolder;
    QString targetName = "YKSYSTEM";
    /// Which tables of the template take part.
    QString mask;
    /// The set that a missing table is created in. With none, no table is created.
    QString suffix;
    /// A missing target database is created without asking.
    bool withoutQuestions = false;
    /// At the end, every table that the target still lacks is copied with its rows.
    bool copyRemaining = false;
};

enum class UpgradeResult { Done = 0, NoTemplate = -1, NoTarget = -2 };

/// Brings a database to the structure of a template and rebuilds its tags, wholly or not at all; its stock
/// codes keep the target's width where that is wider. Throws Error when another process has the target open,
/// and StorageError, which the log tells too, when a row does not fit the new structure: a text too long, a
/// number too large or one that fewer decimals would round.
[[nodiscard]] UpgradeResult aktdb(const Upgrade& upgrade, UpgradeLog& log);

} // namespace tavelorn
