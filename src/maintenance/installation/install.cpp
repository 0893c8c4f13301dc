/*
 * Runs the set-up under a lock: SetUp::run visits the template, the samples, the start folder,
 * MAIN and finally the firms listed in SYMAIN. A database whose stored fingerprint equals that of
 * the data folder is passed over; another goes through updateTables, which brings the table
 * structure up to date, merges the shipped rows and stores the new fingerprint in the same
 * transaction. The shipment is read at the first such need and shared by later databases. Firms
 * fail one by one, and their messages are gathered into one error.
 */
#include "maintenance/installation/install.h"

#include "codelists/users/spreading_rights.h"
#include "core/access/secrets.h"
#include "core/context/unit_tables.h"
#include "handles/sydoda.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "handles/syprav.h"
#include "maintenance/firms/data_folders.h"
#include "maintenance/firms/units.h"
#include "maintenance/installation/last_shipped.h"
#include "maintenance/installation/merging_rows.h"
#include "maintenance/installation/shipped_files.h"
#include "maintenance/structure/upgrade.h"
#include "maintenance/structure/whole_tables.h"
#include "platform/files/file_locks.h"
#include "platform/files/files.h"
#include "platform/files/group_files.h"
#include "platform/files/paths.h"
#include "platform/tables/transaction.h"
#include "platform/values/text.h"

#include <map>
#include <ranges>

namespace tavelorn {
namespace {

const QString mainFolder = "MAIN\\";
/// Below the start folder: one folder for each of data/samples, which MAIN\SYVZORY offers to a new firm.
const QString samplesFolder = "VZORY\\";

enum class Target { StartFolder, Main, Template, Sample, Firm };

bool belongsIn(Target target, const ShippedTable& table) {
    // SYDODA holds the fingerprint and the shipped rows that LastShipped reads and writes, so each
    // target needs it, whatever its home.
    if (table.definition.name == sydoda::table.inSet("00"))
        return true;
    switch (table.home) {
    case TableHome::Start: return target == Target::StartFolder;
    case TableHome::Main: return target == Target::Main;
    default: return target == Target::Template || target == Target::Sample || target == Target::Firm;
    }
}

/// A firm's documents may name any of its modules, units and code-list rows.
WithdrawnRows withdrawnRows(Target target, const ShippedTable& table) {
    // For example, a SYMODS row that is no longer shipped is removed from the template but kept in
    // a firm, while a row of another table with home Firm goes from both.
    const QString stem = table.definition.name.left(6);
    const bool mayBeNamed =
        table.home != TableHome::Firm || stem == symods::table.text() || stem == syjedn::table.text();
    return target == Target::Firm && mayBeNamed ? WithdrawnRows::Keep : WithdrawnRows::Remove;
}

/// One run of the set-up. Each database is updated in one transaction, together with its fingerprint.
class SetUp {
public:
    SetUp(const QString& dataFolder, const QStringList& classNames)
        : dataFolder_(asFolder(dataFolder)), classNames_(classNames),
          fingerprint_(fingerprintOf(dataFolder_, classNames)) {}

    bool run() {
        makeInstallationKey();
        update(Database::atOrCreate(templateFolder), Target::Template);
        for (const QString& sample : sampleFolders(dataFolder_)) {
            sample_ = asFolder(dataFolder_ + "samples/" + sample);
            const QString folder = asFolder(samplesFolder + upper(sample));
            update(Database::atOrCreate(folder), Target::Sample);
            installSourceFiles(sample_, folder);
            installStartFiles(sample_);
        }
        update(Database::atOrCreate(""), Target::StartFolder);
        update(Database::atOrCreate(mainFolder), Target::Main);
        installSettings(dataFolder_);
        updateFirms();
        // The shipment is read in updateTables and nowhere else, so having it means that at least
        // one database was out of date. Settings and a sample's files are installed without regard
        // to the fingerprint and do not count.
        return shipment_.has_value();
    }

private:
    bool isCurrent(Database& database) const { return LastShipped(database).fingerprint() == fingerprint_; }

    void update(Database& database, Target target) {
        // A database just created has no SYDODA, so its fingerprint reads as empty and cannot
        // equal the hash.
        if (isCurrent(database))
            return;
        Transaction transaction(database);
        updateTables(database, target);
        if (target == Target::Template) {
            database.setComment("SCROHB");
            // A unit that the template ships beside the first has the tables of its own that every firm made
            // from the template gets.
            for (const Record& module : database.open(symods::table.inSet("00")).all())
                createUnitTables(database, module[symods::kod]);
        }
        if (target == Target::Main)
            updateLayouts(database);
        transaction.commit();
    }

    void updateTables(Database& database, Target target) {
        if (!shipment_)
            shipment_ = readShipment(dataFolder_, classNames_);
        log_.write(UpgradeLog::OfDatabase,
                   "Aktualizace databáze " + database.folder() + "YKSYSTEM podle vzoru " + dataFolder_);

        // The sample's own list has just the tables that it brings rows for. SYDODA is copied from
        // the template's shipment, since without that table the fingerprint could not be stored.
        std::vector<ShippedTable> sample;
        if (target == Target::Sample) {
            sample = readSample(sample_, *shipment_);
            std::ranges::copy_if(*shipment_, std::back_inserter(sample), [](const ShippedTable& table) {
                return table.definition.name == sydoda::table.inSet("00");
            });
        }
        const std::vector<ShippedTable>& shipped =
            target == Target::Sample ? sample : target == Target::Firm ? shipmentOf(database) : *shipment_;
        auto tables =
            shipped | std::views::filter([&](const auto& table) { return belongsIn(target, table); });
        // The order of the passes matters: tables need their present structure before rows go in,
        // and the list of own sets must be complete before the first merge, or a table's general
        // rows would also go into a set with rows of its own.
        for (const ShippedTable& table : tables)
            upgradeEverySet(database, table.definition, log_);
        QStringList ownSets;
        for (const ShippedTable& table : tables) {
            if (table.ownSet)
                ownSets << table.definition.name;
        }
        for (const ShippedTable& table : tables)
            mergeRows(database, table, withdrawnRows(target, table), ownSets);
        // Stored after all merges, so an error on the way leaves the old fingerprint and the next
        // run takes the database up again.
        LastShipped(database).setFingerprint(fingerprint_);
    }

    /// A firm made from a sample remembers that sample's rows as shipped for the tables that it has rows
    /// for, so the firm follows the sample's present rows there and the template's elsewhere. Measured
    /// against the template's, every row that the sample adds or changes would look withdrawn or outdated.
    const std::vector<ShippedTable>& shipmentOf(Database& firm) {
        const QString origin = LastShipped(firm).rowsFolder();
        if (origin.isEmpty())
            return *shipment_;
        for (const QString& sample : sampleFolders(dataFolder_)) {
            if (!isSameFolder(samplesFolder + upper(sample), origin))
                continue;
            // Put together once per sample and reused for its other firms. Adding to a std::map
            // leaves references to its other entries valid, so the returned one stays good while
            // further samples are read.
            auto [known, isNew] = samples_.try_emplace(sample);
            if (isNew) {
                const std::vector<ShippedTable> own =
                    readSample(asFolder(dataFolder_ + "samples/" + sample), *shipment_);
                for (const ShippedTable& table : *shipment_) {
                    const auto same = std::ranges::find(own, table.definition.name,
                                                        [](const auto& each) { return each.definition.name; });
                    known->second.push_back(same == own.end() ? table : *same);
                }
                std::ranges::copy_if(own, std::back_inserter(known->second),
                                     [](const ShippedTable& table) { return table.ownSet; });
            }
            return known->second;
        }
        // The sample is no longer in the data folder, so the firm follows the template.
        return *shipment_;
    }

    void updateLayouts(Database& main) {
        QStringList folders{templateFolder + "OKNA\\", "OKNA\\"};
        for (const Record& firm : openTable(symain::table).all()) {
            if (!firm[symain::pathw].isEmpty() && folderExists(firm[symain::pathw]))
                folders << firm[symain::pathw];
        }
        // installLayouts gets the record of the last installation and returns the one to keep for
        // the next. SYDODA exists by now, since updateTables has run.
        LastShipped last(main);
        last.write("OKNA", installLayouts(dataFolder_, folders, last.read("OKNA")));
    }

    void updateFirms() {
        QStringList failures;
        for (const Record& firm : openTable(symain::table).all()) {
            try {
                updateIfAtHand(firm);
            } catch (const Error& failure) {
                failures << "Firmu " + firm[symain::nazev] +
                                " se nepodařilo aktualizovat: " + failure.message();
                log_.write(UpgradeLog::OfDatabase, failures.back());
            }
        }
        if (!failures.isEmpty())
            throw Error(failures.join(u'\n'));
    }

    /// A firm whose folder is away, or that someone is using exclusively, gets its turn on a later run.
    void updateIfAtHand(const Record& row) {
        const QString folder = asFolder(row[symain::pathf]);
        if (folder.isEmpty() || !Database::existsAt(folder))
            return;
        try {
            // Opened on its own first, so that a Busy error here passes the firm over as being in
            // use, while one raised during the update itself still counts as a failure.
            Database::at(folder);
        } catch (const StorageError& failure) {
            if (failure.reason == StorageError::Reason::Busy)
                return;
            throw;
        }
        Database& firm = Database::at(folder);
        if (firm.has(syjedn::table.inSet("00")) && !isCurrent(firm))
            updateFirm(firm, FirmPeriod::of(row));
        Database::close(folder);
    }

    void updateFirm(Database& firm, const FirmPeriod& period) {
        Transaction transaction(firm);
        // Taken before the merge, these counts separate old rows from new. With 3 units before and
        // 5 after, the loop below starts the counters of records 4 and 5, and the first 3 keep
        // theirs. This relies on withdrawnRows keeping SYJEDN rows in a firm, so that the merge
        // removes none.
        const RecordNumber knownUnits = firm.open(syjedn::table.inSet("00")).rowCount();
        const RecordNumber knownRights = firm.open(syprav::table.inSet("00")).rowCount();
        updateTables(firm, Target::Firm);

        Cursor units = firm.open(syjedn::table.inSet("00"));
        for (RecordNumber added = knownUnits + 1; added <= units.rowCount(); ++added) {
            units.goTo(added);
            units.update(startOfUnit(period), asSupplied());
        }
        for (const Record& module : firm.open(symods::table.inSet("00")).all())
            createUnitTables(firm, module[symods::kod]);
        aktpris(firm, knownRights);
        transaction.commit();
    }

    QString dataFolder_;
    QStringList classNames_;
    // Computed from dataFolder_, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    QString fingerprint_;
    std::optional<std::vector<ShippedTable>> shipment_; // read only when something is out of date
    QString sample_;                                    // the folder of data/samples being installed
    std::map<QString, std::vector<ShippedTable>> samples_; // the shipment as firms made from a sample have it
    UpgradeLog log_;
};

} // namespace

bool install(const QString& dataFolder, const QStringList& classNames) {
    // The lock file lies in this folder, so the folder has to exist first.
    makeGroupFolder(mainFolder);
    FileLocks turn(mainFolder + "INSTAL.LCK");
    if (!turn.lock(0, std::chrono::minutes(10)))
        throw Error("Instalaci právě aktualizuje někdo jiný.");
    // The fingerprints are looked at once the lock is held, so a run that had to wait passes over
    // the databases that its predecessor has brought up to date from the same data.
    return SetUp(dataFolder, classNames).run();
}

} // namespace tavelorn
