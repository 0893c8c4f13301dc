/*
 * Carries the user's column settings between the column file and a tab-separated text file. Saving
 * writes one line per row of the column file. Restoring parses the whole text into a map by view
 * and field code, then walks the column file and updates the rows whose view is in the map. It
 * adds and removes no rows, so a saved column that the column file lacks is passed over.
 */
#include "ui/grids/column_backup.h"

#include "handles/syfpol.h"
#include "platform/files/files.h"
#include "platform/forms/prompter.h"
#include "platform/tables/transaction.h"
#include "ui/grids/column_file.h"

namespace tavelorn {
namespace {

/// By view and then by field code.
using Backup = QHash<QString, QHash<QString, Changes>>;

/// A line is view, field code, position, "T" or "F" and width, with tabs between them.
Backup readBackup(const QString& path) {
    Backup backup;
    for (const QString& line : readText(path).remove(u'\r').split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = line.split(u'\t');
        if (cells.size() < 5)
            throw Error(QString("Soubor %1 není zálohou nastavení sloupců.").arg(path));
        // A later line for the same view and field replaces an earlier one, and a number that
        // cannot be read becomes 0.
        backup[cells[0].trimmed()][cells[1].trimmed()] = {{syfpol::poradi, cells[2].toInt()},
                                                          {syfpol::zobraz, cells[3].trimmed() == u"T"},
                                                          {syfpol::sirka, cells[4].toInt()}};
    }
    return backup;
}

} // namespace

void ZALOHA_UDF() {
    const auto path = prompter().askPath({FileRequest::Save, "Záloha nastavení sloupců", "Zaludf", "txt"});
    if (!path)
        return;
    QStringList lines;
    for (const Record& row : columnFile("zobrpol").all()) {
        lines << QStringList{row[syfpol::zobrazeni].trimmed(), row[syfpol::systpole].trimmed(),
                             QString::number(row[syfpol::poradi]), row[syfpol::zobraz] ? "T" : "F",
                             QString::number(row[syfpol::sirka])}
                     .join(u'\t');
    }
    writeText(*path, lines.join("\r\n"));
}

void OBNOVA_UDF() {
    const auto path = prompter().askPath({FileRequest::Open, "Obnova nastavení sloupců", {}, "txt"});
    if (!path)
        return;
    // Read in full before the transaction, so a malformed line throws while no row has been
    // changed yet.
    const Backup backup = readBackup(*path);
    // Touches the visibility alone, so a column missing from the backup keeps its position and
    // width.
    const Changes hidden{{syfpol::zobraz, false}};
    Cursor file = columnFile("zobrpol");
    Transaction whole(file.database());
    for (const Record& row : file.all()) {
        if (const auto view = backup.find(row[syfpol::zobrazeni].trimmed()); view != backup.end())
            file.update(view->value(row[syfpol::systpole].trimmed(), hidden));
    }
    whole.commit();
}

} // namespace tavelorn
