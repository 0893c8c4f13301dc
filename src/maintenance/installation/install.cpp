#include "maintenance/installation/install.h"

#include "maintenance/installation/shipped_rows.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/tables/definitions.h"
#include "platform/tables/transaction.h"

namespace tavelorn {
namespace {

struct Destination {
    QString folder;
    QString table;
    QString rowsFolder;
};

Destination destinationOf(const TableTemplate& table) {
    switch (table.home) {
    case TableHome::Start: return {"", table.stem, "main"};
    case TableHome::Main: return {"MAIN\\", table.stem.size() == 6 ? table.stem + "00" : table.stem, "main"};
    case TableHome::Firm: return {"VZOR\\", table.stem + "00", "template"};
    default: return {"VZOR\\", table.stem + "01", "template"};
    }
}

void installTable(const TableTemplate& table, const QString& dataFolder) {
    const Destination to = destinationOf(table);
    Database& database = Database::atOrCreate(to.folder);
    Transaction transaction(database, {.durable = false});
    database.create(table.definition.named(to.table));

    Cursor rows = database.open(to.table);
    for (Record row : readShippedRows(dataFolder + to.rowsFolder, table.stem, rows.newRecord()).rows) {
        if (row.has("NRREC"))
            row.setValue("NRREC", rows.rowCount() + 1);
        rows.insert(row);
    }
    transaction.commit();
}

} // namespace

void install(const QString& dataFolder) {
    for (const TableTemplate& table : readTableTemplates(asFolder(dataFolder) + "tables")) {
        if (table.home != TableHome::None)
            installTable(table, asFolder(dataFolder));
    }
    Database::at("VZOR\\").setComment("SCROHB");
    copyFile(asFolder(dataFolder) + "tavelorn.ini", "tavelorn.ini");
}

} // namespace tavelorn
