/*
 * Gathers the journal entries that were not sent yet into staged table files, packs them into one
 * framed .EXD file and marks the entries as sent. exportJournal settles the file name, then lets
 * JournalWalk read the journal and copy each changed row as it stands now. The order carries the
 * guarantees: the copies are written to the staging folder before the entries are marked, and the
 * folder is emptied only after packing succeeds. A run that fails to pack therefore leaves its
 * copies there, and the next walk starts from them.
 */
#include "exchange/journal/journal_export.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/writes/write_context.h"
#include "exchange/codelists/eci_files.h"
#include "exchange/documents/document_export.h"
#include "exchange/journal/journal_files.h"
#include "exchange/journal/journaled_tables.h"
#include "handles/sydeni.h"
#include "handles/syexci.h"
#include "handles/symain.h"
#include "handles/syuexp.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/text.h"
#include "ui/windows/progress.h"

#include <map>

namespace tavelorn {
namespace {

// Must be the same name as in the import, which looks for the journal under it in the unpacked
// folder.
const QString journalFile = "SYDENI00.DBF";

/// The copies of one table's changed rows, as the staging folder holds them.
struct Copies {
    // Opened with deleted rows shown and kept open for the whole walk, being moved to each changed
    // row in turn.
    Cursor rows;
    const JournaledTable& table;
    DbfTable file;
    // From fileKey's text to the index of the row in file.rows and file.deleted, which run in
    // parallel.
    std::map<QString, std::size_t> byKey;
};

/// A key of a row of a table file, each of its fields filled to its width as the journal writes it.
QString fileKey(const DbfTable& file, const std::vector<Value>& values, const JournaledTable& table) {
    // The parts follow the order of table.keyFields, not that of the file's columns, and the
    // filling keeps parts from running together: fields 2 and 5 wide holding "A" and "17" give "A
    // 17   ". The values must be in the order of file.fields.
    QString key;
    for (const QString& name : table.keyFields) {
        for (std::size_t i = 0; i < file.fields.size(); ++i) {
            if (file.fields[i].name == name)
                key += values[i].text().leftJustified(file.fields[i].width, u' ');
        }
    }
    return key;
}

/// The name and folder of a new file: the main export setting's prefix and counter, else the firm's code and
/// its counter of exchange files.
std::optional<QString> numberedFile(Database& firm) {
    const std::optional<QString> folder = exportFolder(firm);
    if (!folder)
        return std::nullopt;
    Cursor settings = Unit(firm, Sets{}).open(syuexp::table, "expkod");
    if (settings.seek(QString("MAINEXPORT"))) {
        // The number used is the stored one plus one, and it is stored at once: a setting at 41
        // becomes 42 and the name ends in 0042. It is spent even when the export fails later.
        int counter = 0;
        settings.modify(
            [&](Record& row) {
                counter = row[syuexp::expident].toInt() + 1;
                row.set(syuexp::expident, Decimal(counter));
            },
            asSupplied());
        return *folder + settings[syuexp::exppred].trimmed() + zeroPadded(counter, 4);
    }
    // With the firm code AB and the counter at 7 the name is EAB-007.
    const int counter = advanceExportCounter();
    return *folder + "E" + workAreas::get("main")[symain::ackod].trimmed() + "-" + zeroPadded(counter, 3);
}

// Call walk before write: until write runs, the new copies and journal rows exist only in memory.
class JournalWalk {
public:
    JournalWalk(Database& firm, const QString& staging) : firm_(firm), staging_(staging) {
        Cursor journal = firm.open(sydeni::table.inSet("00"));
        // Journal rows left by a stopped run are loaded and kept. The firm's journal is opened
        // here just for the structure of a new file.
        copy_ = readOrStart(staging + journalFile, tableLike(journal.newRecord().structure()));
    }

    /// Walks the journal in stored order; answers the numbers of the rows that the batch sends.
    std::vector<RecordNumber> walk(const QString& batch) {
        std::vector<RecordNumber> sent;
        Cursor journal = firm_.open(sydeni::table.inSet("00"));
        journal.showDeleted();
        // The batch key of the last sent entry passed so far. It goes out as a row without a table
        // name, just before the next new row, and the import checks its sequence by it. A sent
        // entry of batch K1 followed by new entries for rows A and B gives three rows: K1 alone,
        // A, B.
        QString predecessor;
        for (const Record& entry : journal.all()) {
            if (entry[sydeni::soubor].trimmed().isEmpty() || entry[sydeni::idvety].trimmed().isEmpty())
                continue;
            // A filled type means the entry went out in an earlier batch, so only its key is of
            // use here.
            if (!entry[sydeni::typ].trimmed().isEmpty()) {
                predecessor = entry[sydeni::klic];
                continue;
            }
            Copies* copies = copiesOf(entry[sydeni::soubor].trimmed());
            const QString key = entry.padded(sydeni::idvety);
            if (!copies || !seekJournalKey(copies->rows, copies->table, key))
                continue; // it stays new and is tried again by the next export
            std::vector<Value> values = rowValues(copies->file, copies->rows.record());
            const QString stored = fileKey(copies->file, values, copies->table);
            if (const auto known = copies->byKey.find(stored); known != copies->byKey.end()) {
                // Left by an export that stopped: the row goes as it is now.
                copies->file.rows[known->second] = std::move(values);
                copies->file.deleted[known->second] = copies->rows.isDeleted();
            } else {
                copies->byKey[stored] = copies->file.rows.size();
                copies->file.rows.push_back(std::move(values));
                copies->file.deleted.push_back(copies->rows.isDeleted());
                if (!predecessor.isEmpty())
                    appendJournalRow({}, {}, {}, predecessor);
                predecessor.clear();
                appendJournalRow(entry[sydeni::soubor].trimmed(), key, "1", batch);
            }
            // Counted even when the row was already copied: three entries for one row give one
            // copy and one journal row, but three numbers, so that all three get marked and none
            // goes out again.
            sent.push_back(journal.recordNumber());
        }
        return sent;
    }

    // Rewrites each touched table whole, with the rows of an earlier run. The journal file is
    // written even when there was nothing new.
    void write() {
        for (auto& [name, copies] : copies_)
            writeTable(staging_ + name + ".DBF", copies->file);
        writeTable(staging_ + journalFile, copy_);
    }

private:
    // Opens a table at its first entry and reuses it afterwards. Null means a table that is not
    // journaled or that the firm does not have; walk then skips the entry without marking it.
    Copies* copiesOf(const QString& soubor) {
        const QString name = soubor.toUpper();
        if (const auto known = copies_.find(name); known != copies_.end())
            return known->second.get();
        const JournaledTable* table = journaledTable(name);
        if (!table || !firm_.has(name))
            return nullptr;
        Cursor rows = firm_.open(name);
        // A deleted row must still be found, since its deletion mark is part of what travels.
        rows.showDeleted();
        DbfTable file = readOrStart(staging_ + name + ".DBF", tableLike(rows.newRecord().structure()));
        file.deleted.resize(file.rows.size(), false);
        auto copies = std::make_unique<Copies>(Copies{std::move(rows), *table, std::move(file), {}});
        // Rows of a stopped run are indexed too, so a row changed again replaces its old copy
        // instead of standing there twice.
        for (std::size_t i = 0; i < copies->file.rows.size(); ++i)
            copies->byKey[fileKey(copies->file, copies->file.rows[i], *table)] = i;
        return copies_.emplace(name, std::move(copies)).first->second.get();
    }

    void appendJournalRow(const QString& soubor, const QString& idvety, const QString& typ,
                          const QString& klic) {
        std::vector<Value> values;
        for (const DbfField& field : copy_.fields) {
            // Columns are matched by name; the journal's other columns go out blank.
            values.push_back(field.name == u"SOUBOR"   ? Value(soubor)
                             : field.name == u"IDVETY" ? Value(idvety)
                             : field.name == u"TYP"    ? Value(typ)
                             : field.name == u"KLIC"   ? Value(klic)
                                                       : Value(QString()));
        }
        copy_.rows.push_back(std::move(values));
        copy_.deleted.push_back(false);
    }

    Database& firm_;
    QString staging_;
    DbfTable copy_;
    std::map<QString, std::unique_ptr<Copies>> copies_;
};

} // namespace

JournalExportResult exportJournal(Database& firm, const JournalExport& request) {
    JournalExportResult result;
    const std::optional<QString> name =
        request.file.trimmed().isEmpty() ? numberedFile(firm) : std::optional(request.file.trimmed());
    if (!name)
        return result;
    result.file = *name + ".EXD";
    // The target is created empty before any entry is read or marked; packFramed writes the real
    // content over it at the end.
    writeBytes(result.file, {});
    if (!firm.has(sydeni::table.inSet("00"))) {
        Chyba("DENIK", 1);
        return result;
    }
    const QString staging = stagingFolder(firm, "DEEXP");
    {
        sybott progress("Export deníku");
        // One key for the whole run. It stands both in the sent rows and in the firm's own
        // entries, and importConfirmation matches the two by it.
        const QString batch = JEDINE();
        JournalWalk walk(firm, staging);
        const std::vector<RecordNumber> sent = walk.walk(batch);
        walk.write();
        // Marked only once their copies are kept, so that a failure sends the rows again rather than never.
        Cursor journal = firm.open(sydeni::table.inSet("00"));
        // The walk takes deleted entries as well, so the cursor that marks them has to see them
        // too.
        journal.showDeleted();
        for (const RecordNumber number : sent) {
            journal.goTo(number);
            journal.update({{sydeni::typ, "1"}, {sydeni::klic, batch}}, asSupplied());
        }
        // Counts journal entries, not copied rows, so it may exceed the number of rows in the
        // file.
        result.entries = int(sent.size());
        if (request.withCodeLists) {
            for (const Record& setting : Unit(firm, Sets{}).open(syexci::table).all()) {
                const QString table = setting[syexci::soubor].trimmed();
                // A journaled list travels whole with the journal, under the same file name.
                if (setting[syexci::expkod1].trimmed().isEmpty() || !firm.has(table) || journaledTable(table))
                    continue;
                progress.setText("Exportuji soubor " + asFolder(firm.folder()) + table);
                writeJournalCodeList(firm, setting, staging + table.toUpper() + ".DBF");
            }
        }
    }
    // On failure the staging folder stays filled although the entries are already marked, and the
    // next export sends those copies.
    result.packed = packFramed(staging, result.file, "EXD");
    if (result.packed) {
        for (const QString& file : listFiles(staging))
            removeFile(staging + file);
    }
    return result;
}

void EXPDENIK(const QString& file, bool withCodeLists) {
    Database& firm = session().firm();
    const JournalExportResult done = exportJournal(firm, {.file = file, .withCodeLists = withCodeLists});
    if (!done.packed)
        return;
    // An "eagent" work area suppresses the message but not the offer of mail.
    if (!workAreas::find("eagent"))
        prompter().ask({.text = "Export byl dokončen.\n\nByl vytvořen exportní soubor \n" + done.file,
                        .title = "Informace",
                        .icon = MessageIcon::Information});
    offerMail(firm, done.file, "Export dat ");
}

} // namespace tavelorn
