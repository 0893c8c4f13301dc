#include "maintenance/firms/firm_database.h"

#include "codelists/users/spreading_rights.h"
#include "core/context/stock_code_width.h"
#include "core/failures.h"
#include "handles/sydoda.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sysprs.h"
#include "maintenance/firms/opening_stock.h"
#include "maintenance/firms/sample_dates.h"
#include "maintenance/installation/last_shipped.h"
#include "maintenance/structure/upgrade.h"
#include "maintenance/structure/whole_tables.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/tables/transaction.h"
#include "ui/windows/progress.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace tavelorn {
namespace {

/// What was shipped into the firm is what came into the template folder of each table, so that later
/// updates of the template reach every table of a firm made from a sample too. The firm remembers the sample,
/// whose rows its updates are then measured against.
void fillLastShipped(Database& firm, Database& rows, Database& templates) {
    const QString shipped = sydoda::table.inSet("00");
    Cursor into = firm.open(shipped);
    const bool recorded = rows.has(shipped); // a folder that the set-up did not make has no record
    Cursor sample = (recorded ? rows : templates).open(shipped, "predmet");
    Cursor known = templates.open(shipped, "predmet");
    for (const Record& subject : templates.open(shipped).all()) {
        const QString& name = subject[sydoda::predmet];
        const bool ownTable = recorded && rows.has(name) && sample.seek(name);
        into.insert(ownTable ? sample.record() : subject);
    }
    // The tables of a unit's own set that only the sample ships.
    if (!recorded)
        return;
    LastShipped(firm).setRowsFolder(rows.folder());
    for (const Record& subject : rows.open(shipped).all()) {
        if (rows.has(subject[sydoda::predmet]) && !known.seek(subject[sydoda::predmet]))
            into.insert(subject);
    }
}

/// The rows of a sample's table, its dated rows moved into the firm's first month. A row that the template
/// has as it stands is the template's, and keeps its dates.
void appendSampleRows(Database& rows, const QString& table, Database& firm, const SampleDateShift& shift) {
    Database& templates = Database::at(templateFolder);
    if (shift.movesNothing() || &rows == &templates) {
        appendAllRows(rows, table, firm);
        return;
    }
    std::optional<std::vector<Record>> templateRows; // read only when a row would move
    const auto isTemplates = [&](const Record& row) {
        if (!templateRows) {
            templateRows.emplace();
            if (templates.has(table)) {
                for (const Record& shipped : templates.open(table).all())
                    templateRows->push_back(shipped);
            }
        }
        return std::ranges::find(*templateRows, row) != templateRows->end();
    };
    Transaction transaction(firm);
    Cursor source = rows.open(table);
    const Record blank = firm.open(table).newRecord();
    for (const Record& row : source.showDeleted().all()) {
        Record moved = shift.moved(row);
        if (moved != row && isTemplates(row))
            moved = row;
        firm.store().append(table, Record(blank).copyFrom(moved), source.isDeleted());
    }
    transaction.commit();
}

void fill(Database& firm, const QString& set, Database& rows, const SampleDateShift& shift,
          const QString& caption) {
    Database& templates = Database::at(templateFolder);
    const QStringList tables = firm.tables("??????" + set + ".DBF");
    sybott progress(caption, tables.size());
    for (const QString& table : tables) {
        if (table == sydoda::table.inSet("00") && &rows != &templates)
            fillLastShipped(firm, rows, templates);
        else if (!firm.definition(table).free) // a free table came with its rows
            appendSampleRows(rows.has(table) ? rows : templates, table, firm, shift);
        progress.advance();
    }
}

/// The tables of the shared-tables folder keep their bare names, which no set follows.
void fillShared(Database& firm, Database& rows, const SampleDateShift& shift) {
    static const QRegularExpression ofASet("^[A-Z0-9_]{6}[0-9]{2}$",
                                           QRegularExpression::CaseInsensitiveOption);
    for (const QString& table : firm.tables()) {
        if (!ofASet.match(table).hasMatch() && rows.has(table) && !firm.definition(table).free)
            appendSampleRows(rows, table, firm, shift);
    }
}

/// Before any row comes in, so that no code of the rows is cut.
void widenStockCodes(Database& firm, int width) {
    for (const QString& table : firm.tables("*.DBF")) {
        const TableDefinition present = firm.definition(table);
        if (const TableDefinition wide = withCodeWidth(present, width); wide != present)
            firm.alter(wide);
    }
}

/// The administrator's source files of the template, which the firm's settings may name; a file that the
/// folder has already is the firm's own.
void takeSourceFiles(const QString& rowsFolder, const QString& folder) {
    for (const QString& file : rowsFolder.isEmpty() ? QStringList() : listFiles(rowsFolder, "*.PRG")) {
        if (!fileExists(folder + file))
            copyFile(rowsFolder + file, folder + file);
    }
}

/// A unit that the rows bring beside the first one of its module starts with the rows of its own tables that
/// they bring, else with the first unit's states, routes and the other rows of those tables; a table that
/// already has rows keeps them. A unit whose orders keep no states (BEZSTAVU) takes none of them.
void startLikeFirstUnits(Database& firm, Database& rows) {
    Cursor registered = firm.open(sysprs::table.inSet("00"), "modul");
    for (const Record& unit : firm.open(syjedn::table.inSet("00")).all()) {
        if (unit[syjedn::jednno] == "01" || unit[syjedn::bezstavu])
            continue;
        for (const Record& table : registered.startingWith(unit[syjedn::modul])) {
            const QString stem = table[sysprs::prefix] + table[sysprs::soubor];
            const QString own = stem + unit[syjedn::jednno], first = stem + "01";
            if (!firm.has(own) || !firm.has(first) || firm.open(own).rowCount() > 0)
                continue;
            Cursor into = firm.open(own);
            const bool brought = &rows != &firm && rows.has(own) && rows.open(own).rowCount() > 0;
            for (const Record& row : (brought ? rows.open(own) : firm.open(first)).all())
                into.insert(Record(into.newRecord()).copyFrom(row), asSupplied());
        }
    }
}

} // namespace

void takeOverTables(const QString& modelFolder, Database& firm, UpgradeLog& log) {
    const sybott progress;
    Transaction transaction(firm);
    for (const QString set : {"00", "01"}) {
        const Upgrade pass{.templateFolder = modelFolder,
                           .targetFolder = firm.folder(),
                           .targetName = storeNameIn(firm.folder()).value(),
                           .mask = "??????" + set,
                           .suffix = set};
        if (aktdb(pass, log) != UpgradeResult::Done)
            throw Error("Vzorová databáze " + modelFolder + "YKSYSTEM.DBC nebyla nalezena.");
    }
    Database& model = Database::at(modelFolder);
    for (const QString& table : model.tables("*.DBF")) {
        if (!firm.has(table))
            firm.create(model.definition(table));
    }
    transaction.commit();
}

NewFirmDatabase::NewFirmDatabase(const Record& firmRow)
    : folder_(asFolder(firmRow[symain::pathf].trimmed())),
      name_(firmRow[symain::dataname].isEmpty() ? "YKSYSTEM" : firmRow[symain::dataname]),
      period_(FirmPeriod::of(firmRow)), codeWidth_(std::max<int>(firmRow[symain::kodlen], shippedCodeWidth)),
      folderExisted_(folderExists(folder_)) {}

NewFirmDatabase::~NewFirmDatabase() {
    if (kept_)
        return;
    try {
        Database::close(folder_);
        if (storeNameIn(folder_))
            removeStore(folder_);
        if (!folderExisted_ && folderExists(folder_))
            removeFolder(folder_);
    } catch (const std::exception& failure) {
        logFailure(failure);
    }
}

void NewFirmDatabase::buildFromTemplate(const QString& rowsFolder) {
    const sybott progress;
    Database& firm = createFirmDatabase(folder_, name_, log_);
    Transaction transaction(firm);
    takeOverTables(templateFolder, firm, log_);
    widenStockCodes(firm, codeWidth_);

    Database& rows = Database::at(rowsFolder.isEmpty() ? templateFolder : rowsFolder);
    // One shift for every row of the sample, so that what its documents say of each other still holds.
    const SampleDateShift shift(sampleMonthOf(rowsFolder), period_.first.firstOfMonth());
    fill(firm, "00", rows, shift, "Plním systémová data");
    fill(firm, "01", rows, shift, "Plním vzorová data");
    fillShared(firm, rows, shift);
    // Every unit that the template brings starts the firm's year, not only the first one of each module.
    Cursor units = firm.open(syjedn::table.inSet("00"));
    for (bool more = units.top(); more; more = units.next())
        units.update(startOfUnit(period_), asSupplied());
    aktjedn(firm, period_);
    startLikeFirstUnits(firm, rows);
    aktpris(firm);
    transaction.commit();
    takeSourceFiles(asFolder(rowsFolder), folder_);
    receiveOpeningStock(firm, period_);
    saveSampleOrders(firm, period_);
}

void NewFirmDatabase::buildLike(const QString& firmFolder,
                                const std::function<void(Database& firm)>& complete) {
    const sybott progress;
    Database& firm = createFirmDatabase(folder_, name_, log_, firmFolder);
    Transaction transaction(firm);
    takeOverTables(firmFolder, firm, log_);

    // The rows will be carried over from that firm, so they have the same shipped version behind them.
    if (const QString shipped = sydoda::table.inSet("00"); firm.has(shipped))
        appendAllRows(Database::at(firmFolder), shipped, firm);
    if (complete)
        complete(firm);
    transaction.commit();
}

} // namespace tavelorn
