/*
 * Applies a received .EXD journal to the firm's tables, and takes back the .EXR confirmation that
 * the receiving side returns. importJournal unpacks into the staging folder, refuses a file with
 * foreign tables before writing anything, checks the order of batches against the unit's list of
 * loaded ones, and lets JournalApplication write row by row. Applied rows get type "2" in the
 * journal held in memory; that journal is then packed as the confirmation, and importConfirmation
 * on the sending side marks its own entries from it. Both directions share one staging folder, so
 * each step clears it before the next uses it.
 */
#include "exchange/journal/journal_import.h"

#include "core/access/edit_lock.h"
#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/writes/write_context.h"
#include "exchange/codelists/eci_files.h"
#include "exchange/codelists/row_rights.h"
#include "exchange/documents/document_export.h"
#include "exchange/journal/journal_files.h"
#include "exchange/journal/journaled_tables.h"
#include "exchange/journal/sequence.h"
#include "handles/sydeni.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"
#include "ui/windows/progress.h"

#include <map>
#include <set>

namespace tavelorn {
namespace {

const QString journalFile = "SYDENI00.DBF";
/// Fields that each installation keeps for itself: the record's number and the session editing the row.
const QStringList ownFields{"NRREC", "AJMENO"};

/// The places of a journal table's fields in a table file.
struct JournalColumns {
    // The value -1 stands for a column that the file lacks; textAt reads such a column as empty
    // text.
    int soubor = -1, idvety = -1, typ = -1, klic = -1;

    explicit JournalColumns(const DbfTable& file) {
        for (int i = 0; i < int(file.fields.size()); ++i) {
            const QString& name = file.fields[i].name;
            if (name == u"SOUBOR")
                soubor = i;
            else if (name == u"IDVETY")
                idvety = i;
            else if (name == u"TYP")
                typ = i;
            else if (name == u"KLIC")
                klic = i;
        }
    }
    // Must hold before apply runs, which writes to row[typ] directly by this index.
    bool isWhole() const { return soubor >= 0 && idvety >= 0 && typ >= 0 && klic >= 0; }
};

QString textAt(const std::vector<Value>& row, int column) {
    return column >= 0 && column < int(row.size()) ? row[column].text() : QString();
}

std::optional<QString> chooseFile(const QString& given, const QString& title, const QString& extension) {
    // A given path counts only when the file exists; otherwise the user is asked, just as for an
    // empty one. Cancelling gives nullopt.
    if (!given.trimmed().isEmpty() && fileExists(given.trimmed()))
        return given.trimmed();
    const QString folder = userRow()[sylusk::pathimp].trimmed();
    std::optional<QString> chosen =
        prompter().askPath({.title = title,
                            .path = folderExists(folder) ? asFolder(folder) : QString(),
                            .extensions = extension});
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return chosen;
}

void clear(const QString& folder) {
    for (const QString& name : listFiles(folder))
        removeFile(folder + name);
}

/// Says why a file was not unpacked; a file of another kind is only logged.
bool unpacked(Unpacked result, const QString& file, const QString& log) {
    if (result == Unpacked::Whole)
        return true;
    // Unsafe has its own text and message number; a wrong kind and a damaged archive share the
    // other.
    const bool unsafe = result == Unpacked::Unsafe;
    appendText(
        log, "\r\nSoubor " + file +
                 (unsafe ? " obsahuje jiné soubory než tabulky." : " není deníkem změn nebo je poškozený."));
    Chyba("DENIK", unsafe ? 7 : 8);
    return false;
}

/// The received copies of one table and the firm's table they are applied to.
struct Target {
    const JournaledTable& table;
    Cursor rows;
    DbfTable received;
    // From the key without trailing blanks to the index in received.rows. If a key occurs twice,
    // the later row wins.
    std::map<QString, std::size_t> byKey;
};

// Holds the state of one import: the opened tables, the verdicts reached per document and the
// scopes for the closing tests. namesOnlyOwnTables has to succeed before apply, because targetOf
// uses the journaled table's description without a check.
class JournalApplication {
public:
    JournalApplication(Database& firm, const QString& staging, const JournalImport& request,
                       const QString& log)
        : firm_(firm), staging_(staging), request_(request), log_(log), context_(asSupplied()) {}

    /// Checks that the journal names only tables that this installation journals and has; false when not.
    bool namesOnlyOwnTables(const DbfTable& journal, const JournalColumns& at) {
        for (const std::vector<Value>& row : journal.rows) {
            const QString soubor = textAt(row, at.soubor).trimmed().toUpper();
            // A row without a table name carries a predecessor's batch key, not a change.
            if (soubor.isEmpty())
                continue;
            // The name is used both to open the firm's table and to build a file name in the
            // staging folder, so it has to pass for both.
            if (!journaledTable(soubor) || !firm_.has(soubor) || !isPlainTableFile(soubor + ".DBF"))
                return false;
            journalTables_.insert(soubor + ".DBF");
        }
        return true;
    }

    // Takes the rows in file order. Each obstacle costs only its own row, which is logged and
    // keeps its type, so the sender gets no confirmation for it. A break in the sequence, by
    // contrast, ends the run; what was applied before it stays, and so do the batches already
    // added to `impno`.
    void apply(DbfTable& journal, const JournalColumns& at, QString& impno, JournalImportResult& result) {
        // A firm without its own journal has nothing to compare with, so the check for local
        // changes falls away.
        const bool keepsOwn = firm_.has(sydeni::table.inSet("00"));
        std::optional<Cursor> own;
        if (keepsOwn)
            own.emplace(firm_.open(sydeni::table.inSet("00"), "idvety"));
        QString predecessor;
        sybott progress("Import deníku", int(journal.rows.size()));
        for (std::size_t i = 0; i < journal.rows.size(); ++i) {
            progress.advance();
            std::vector<Value>& row = journal.rows[i];
            const QString soubor = textAt(row, at.soubor).trimmed().toUpper();
            const QString klic = textAt(row, at.klic);
            if (soubor.isEmpty()) {
                predecessor = klic;
                if (!followsList(journal, at, i, impno)) {
                    Chyba("DENIK", 6);
                    appendText(log_, "\r\nTento soubor nesplňuje posloupnost importovaných souborů.");
                    result.refused = true;
                    return;
                }
                continue;
            }
            // Filled to 20 characters for the searches; the lookup in byKey trims it again, as
            // targetOf did with its keys.
            const QString idvety = padded(textAt(row, at.idvety), 20);
            if (own && changedHere(*own, soubor, idvety)) {
                appendText(
                    log_,
                    "\r\n" + soubor + " " + idvety.trimmed() +
                        " U tohoto záznamu došlo od posledního exportu ke změně. Záznam nebyl přepsán.");
                ++result.conflicts;
                continue;
            }
            Target& target = targetOf(soubor);
            const auto copy = target.byKey.find(trimmedRight(idvety));
            // The journal names a row whose copy is not in the file. It is passed over without a
            // log line or a count, and stays unconfirmed.
            if (copy == target.byKey.end())
                continue;
            // Checked before rights and before writing, so a document open elsewhere is not
            // touched at all.
            if (isBeingEdited(target, copy->second)) {
                appendText(log_, "\r\n" + soubor + " " + idvety.trimmed() +
                                     " Doklad má právě otevřený jiný uživatel. Záznam nebyl přepsán, "
                                     "soubor lze načíst znovu.");
                ++result.conflicts;
                continue;
            }
            if (!mayWrite(target, idvety, copy->second)) {
                appendText(log_, "\r\n" + soubor + " " + idvety.trimmed() + " K zápisu tohoto záznamu nemá " +
                                     "uživatel " + session().gaktjmeno.trimmed() +
                                     " právo. Záznam nebyl přepsán.");
                ++result.forbidden;
                continue;
            }
            if (!applyRow(target, idvety, copy->second)) {
                appendText(log_, "\r\n" + soubor + " " + idvety.trimmed() +
                                     " Záznam se stejným klíčem vznikl v této instalaci samostatně. Záznam "
                                     "nebyl přepsán.");
                ++result.conflicts;
                continue;
            }
            // Changes the caller's journal in memory; writeConfirmation sends it back, and
            // importConfirmation reacts to "2" alone.
            row[at.typ] = Value(QString("2"));
            ++result.applied;
            note(target, copy->second);
            // Reached only for an applied row, so a file whose rows were all held back leaves the
            // unit's list of batches as it was and can be read again.
            impno = withBatch(impno, predecessor, klic);
        }
    }

    /// The files of the tables that the journal names, applied or not, which are never merged as code lists.
    const std::set<QString>& journalTables() const { return journalTables_; }

    void runTests() {
        const Session& now = session();
        // A test that is not registered is skipped. The scope goes as one text, sorted and without
        // duplicates because it comes from a set: "02" and "01" arrive as "01,02".
        const auto run = [&](const char* test, const std::set<QString>& scope) {
            if (registry().hasRoutine(test))
                registry().call(test, {asFolder(firm_.folder()), now.gskakt, true,
                                       QStringList(scope.begin(), scope.end()).join(",")});
        };
        run("TESTSKPZ", requestLocations_);
        run("TESTSKZB", deliveryLocations_);
        run("TESTSCHB", deliveryLocations_);
        run("TESTJEDN", modules_);
        run("TESTUHRA", modules_);
        run("TESTZAUC", modules_);
    }

private:
    /// Whether the latest entry of the row in this installation's own journal was not sent yet.
    static bool changedHere(Cursor& own, const QString& soubor, const QString& idvety) {
        // Only the last entry counts. Once an export fills its batch key, the row no longer counts
        // as changed here, and a received version may overwrite it.
        return own.seekLast(soubor, idvety) && own[sydeni::klic].trimmed().isEmpty();
    }

    /// A predecessor that the list does not know is checked against the predecessors that follow it.
    static bool followsList(const DbfTable& journal, const JournalColumns& at, std::size_t index,
                            const QString& impno) {
        const QString key = textAt(journal.rows[index], at.klic);
        const QStringList keys = sequenceKeys(impno);
        // The row after a predecessor normally carries the batch that was built on it; at the end
        // of the file there is none.
        const QString nextBatch =
            index + 1 < journal.rows.size() ? textAt(journal.rows[index + 1], at.klic) : QString();
        // Passes when there is nothing to compare, when the predecessor is already loaded, or when
        // the batch that follows it is. With K1 loaded, a file holding K1 and then batch K2 passes
        // by its predecessor; read once more, it passes as well, so held-back rows get another
        // chance.
        if (key.isEmpty() || keys.isEmpty() || keys.contains(key) || keys.contains(nextBatch))
            return true;
        // Otherwise the predecessors further down the file, in their order, decide whether it
        // links up with the loaded batches.
        QStringList later;
        for (std::size_t i = index + 1; i < journal.rows.size(); ++i) {
            if (textAt(journal.rows[i], at.soubor).trimmed().isEmpty())
                later << textAt(journal.rows[i], at.klic);
        }
        return leadsBack(impno, later);
    }

    // Opens a table and indexes its received copies at first use. The target is held by pointer,
    // so the reference stays valid while more tables are added.
    Target& targetOf(const QString& soubor) {
        if (const auto known = targets_.find(soubor); known != targets_.end())
            return *known->second;
        Cursor rows = firm_.open(soubor);
        // Rows deleted here have to be found too, or applyRow would insert a second row under the
        // same key instead of recalling the first.
        rows.showDeleted();
        const QString path = staging_ + soubor + ".DBF";
        auto target =
            std::make_unique<Target>(Target{*journaledTable(soubor),
                                            std::move(rows),
                                            fileExists(path) ? readDbf(readBytes(path)) : DbfTable(),
                                            {}});
        target->received.deleted.resize(target->received.rows.size(), false);
        Record blank = target->rows.newRecord();
        for (std::size_t i = 0; i < target->received.rows.size(); ++i) {
            takeValues(blank, target->received, target->received.rows[i]);
            target->byKey[trimmedRight(journalKey(target->table, blank))] = i;
            // One record serves all rows, so it is emptied each time; otherwise a field that one
            // row lacks would keep the value of the row before and could give a wrong key.
            blank.clear();
        }
        return *targets_.emplace(soubor, std::move(target)).first->second;
    }

    /// Writes the received row over the local one of its key; false when the local one is another row, made
    /// here under the same key, which is kept.
    bool applyRow(Target& target, const QString& idvety, std::size_t index) {
        const std::vector<Value>& values = target.received.rows[index];
        const bool deleted = target.received.deleted[index];
        Cursor& rows = target.rows;
        // Filled with the received values in full, own fields included, as it serves only for
        // comparison; what gets written is taken again without them.
        Record received = rows.newRecord();
        takeValues(received, target.received, values);
        // The first 12 characters of a key name the document. Its texts are refused once its
        // header was, which works because the refused header was noted earlier in the same run.
        if (target.table.stem == u"SYDESC" && foreignDocuments_.contains(idvety.left(12)))
            return false;
        // A row cancelled there has its key in lower case, while here it may still stand uncancelled.
        bool found = seekJournalKey(rows, target.table, idvety);
        // A received key "ab0001" marked as cancelled is looked for again as "AB0001", so the
        // local row gets cancelled rather than doubled.
        if (!found && received.has("ZRUSENO") && received.value("ZRUSENO").logical())
            found = seekJournalKey(rows, target.table, idvety.toUpper());
        // The key alone does not prove it is the same row, as two installations can give out the
        // same number.
        if (found && !isSameRow(rows.record(), received)) {
            if (target.table.stem == u"SYPOHB")
                foreignDocuments_.insert(idvety.left(12));
            return false;
        }
        if (!found) {
            Record row = rows.newRecord();
            takeValues(row, target.received, values, ownFields);
            rows.insert(row, context_);
        } else {
            // A row deleted here but living there is brought back before its values are written.
            if (rows.isDeleted() && !deleted)
                rows.recall(context_);
            rows.modify([&](Record& row) { takeValues(row, target.received, values, ownFields); }, context_);
        }
        // Deletion comes last, so a deleted row still gets the final values. A row that was
        // missing here is inserted first and then deleted, which leaves it in the same state as at
        // the sender.
        if (deleted && !rows.isDeleted())
            rows.remove(context_);
        return true;
    }

    /// Whether the user may write the received row as the windows would let them.
    bool mayWrite(const Target& target, const QString& idvety, std::size_t index) {
        // The rights are judged on the row as it would look after the import, together with the
        // stored one it would replace.
        Record row = target.rows.newRecord();
        takeValues(row, target.received, target.received.rows[index]);
        // A clone does the searching, so the position of the shared cursor does not change.
        Cursor stored = target.rows.clone();
        // A row that is deleted here counts as absent, so writing it is judged as making a new
        // one.
        const bool found = seekJournalKey(stored, target.table, idvety) && !stored.isDeleted();
        return rights_.allow(stored, row, found, target.received.deleted[index]);
    }

    /// Whether the document that the received row belongs to is open for editing in another live session,
    /// whose save would write its working copies over what the journal brings.
    bool isBeingEdited(const Target& target, std::size_t index) {
        Record row = target.rows.newRecord();
        takeValues(row, target.received, target.received.rows[index]);
        const QString document = documentOfRow(row);
        // A row that belongs to no document cannot be held by an open one.
        if (document.isEmpty())
            return false;
        // The first answer for a document holds for the whole import, so its rows are treated
        // alike even if the document is opened or closed meanwhile.
        if (const auto known = edited_.find(document); known != edited_.end())
            return known->second;
        bool edited = false;
        // The document number does not tell which header table holds it, so each of the firm's
        // sets is tried; after a hit the rest are no longer searched.
        for (const QString& headers : firm_.tables("SYPOHB??.DBF")) {
            Cursor header = firm_.open(headers, "doklad");
            edited = edited || (header.seek(DocumentNumber(document)) && isEditedByOther(header.record()));
        }
        return edited_[document] = edited;
    }

    /// A row keeps who made it and when at both ends, so a row that differs there was made apart.
    static bool isSameRow(const Record& local, const Record& received) {
        for (const QString& field : {QString("ZADAVAL"), QString("DATZADA")}) {
            // Only two filled values can disagree: "A1" against "B2" means another row, "A1"
            // against a blank does not. Rows lacking both fields pass as the same.
            if (local.has(field) && !local.value(field).isEmpty() && !received.value(field).isEmpty() &&
                !(local.value(field) == received.value(field)))
                return false;
        }
        return true;
    }

    // Collects what runTests will cover, and only for rows that were really written. Without
    // testStock the sets stay empty.
    void note(const Target& target, std::size_t index) {
        if (!request_.testStock)
            return;
        Record row = target.rows.newRecord();
        takeValues(row, target.received, target.received.rows[index]);
        if (target.table.stem == u"SKPZHB")
            requestLocations_.insert(row.value("LOKACE").text().trimmed());
        else if (target.table.stem == u"SKZBHB")
            deliveryLocations_.insert(row.value("LOKACE").text().trimmed());
        else if (target.table.stem == u"SYPOHB")
            modules_.insert(row.value("DOKLAD").text().left(2));
    }

    Database& firm_;
    QString staging_;
    // A reference, so the request must outlive this object.
    const JournalImport& request_;
    QString log_;
    WriteContext context_;
    std::map<QString, std::unique_ptr<Target>> targets_;
    std::set<QString> requestLocations_, deliveryLocations_, modules_;
    /// Documents of this installation that have the number of a received one, whose texts stay as they are.
    std::set<QString> foreignDocuments_;
    std::map<QString, bool> edited_;
    // Built from firm_, which therefore has to be declared above it.
    ReceivedRowRights rights_{firm_};
    std::set<QString> journalTables_;
};

/// The newest batch key of the file's entries.
QString newestBatch(const DbfTable& journal, const JournalColumns& at) {
    // The keys are compared by what CASJEDINE gets out of them, not as text. Predecessor rows do
    // not count, since they name batches from before this file; without other rows the result is
    // empty.
    QString newest;
    for (const std::vector<Value>& row : journal.rows) {
        const QString klic = textAt(row, at.klic);
        if (!textAt(row, at.soubor).trimmed().isEmpty() && CASJEDINE(klic) > CASJEDINE(newest))
            newest = klic;
    }
    return newest;
}

void writeConfirmation(Database& firm, const DbfTable& journal, const QString& file,
                       JournalImportResult& result) {
    const QString staging = stagingFolder(firm, "DEIMP");
    // Emptied first, so that the confirmation holds the journal alone and no copies of rows.
    clear(staging);
    writeTable(staging + journalFile, journal);
    // The ending is cut from an upper-case copy, so ".exd" is recognised too: eab-007.exd gives
    // EAB-007.EXR in the same folder, whose path keeps its case.
    QString name = file.toUpper();
    if (name.endsWith(".EXD"))
        name.chop(4);
    const QString confirmation = folderOf(file) + fileNameOf(name) + ".EXR";
    // A failed packing has already shown its message; the path stays empty, and IMPDENIK offers no
    // mail.
    if (packFramed(staging, confirmation, "EXR"))
        result.confirmation = confirmation;
    clear(staging);
}

} // namespace

JournalImportResult importJournal(Database& firm, const JournalImport& request) {
    JournalImportResult result;
    const QString log =
        request.log.trimmed().isEmpty() ? asFolder(firm.folder()) + "IMPLOG.TXT" : request.log;
    appendText(log, "\r\n\tImport deníku dne " + czech::dateTime(Clock::now()) + "\r\n" + QString(54, u'-'));
    const std::optional<QString> file = chooseFile(request.file, "Import deníku změn", "EXD");
    if (!file)
        return result;
    const QString staging = stagingFolder(firm, "DEIMP");
    if (!unpacked(unpackFramed(*file, "EXD", staging), *file, log)) {
        clear(staging);
        result.refused = true;
        return result;
    }
    // An archive without a journal ends here with nothing applied, but it does not count as
    // refused.
    if (!fileExists(staging + journalFile)) {
        clear(staging);
        return result;
    }
    // Read into memory as a whole, because the folder is cleared before the confirmation is
    // written from this same table.
    DbfTable journal = readDbf(readBytes(staging + journalFile));
    journal.deleted.resize(journal.rows.size(), false);
    const JournalColumns at(journal);
    JournalApplication application(firm, staging, request, log);
    // Both checks cover the entire file before the first write, so a foreign table near the end
    // cannot leave the firm with half of the changes.
    if (!at.isWhole() || !application.namesOnlyOwnTables(journal, at)) {
        appendText(log, "\r\nSoubor " + *file + " obsahuje tabulky, které tato instalace nepřijímá.");
        Chyba("DENIK", 7);
        clear(staging);
        result.refused = true;
        return result;
    }
    Cursor units = firm.open(syjedn::table.inSet("00"), "jednno");
    // The list of loaded batches belongs to the current unit's row; without that row no journal
    // change is applied.
    if (units.seek(QString("UC"), session().gucakt)) {
        QString impno = units[syjedn::impno].trimmed();
        if (isOlderBatch(impno, newestBatch(journal, at))) {
            appendText(log, "\r\nTento soubor nesplňuje posloupnost importovaných souborů: je starší než "
                            "soubor již načtený.");
            Chyba("DENIK", 6);
            result.refused = true;
        } else {
            application.apply(journal, at, impno, result);
            // Stored also when apply stopped at a break in the sequence, because the rows applied
            // before it are in the tables and their batches have to be known.
            units.update({{syjedn::impno, impno}}, asSupplied());
        }
    }
    // Includes tables whose rows were all held back. Merging their files as code lists would bring
    // in the very rows that were refused.
    const std::set<QString>& applied = application.journalTables();
    sybott progress("Import deníku");
    for (const QString& name : listFiles(staging)) {
        if (name.toUpper() == journalFile || applied.contains(name.toUpper()))
            continue;
        progress.setText("Importuji data do souboru " + asFolder(firm.folder()) + name.toUpper());
        // A list that fails is logged and the next one is tried; the changes already applied stay.
        try {
            QStringList left;
            mergeReceivedCodeList(firm, baseNameOf(name).toUpper(), readDbf(readBytes(staging + name)),
                                  &left);
            for (const QString& row : left)
                appendText(log, "\r\nČíselník " + name + ", věta " + row + ". Věta nebyla načtena.");
        } catch (const Error& failure) {
            appendText(log, "\r\nČíselník " + name + " nebyl načten: " + failure.message());
        }
    }
    // Has to come before writeConfirmation, which fills the same folder.
    clear(staging);
    if (request.confirm && !result.refused)
        writeConfirmation(firm, journal, *file, result);
    // Run last and only when something was written, since the tests take their scopes from the
    // applied rows.
    if (request.testStock && result.applied > 0)
        application.runTests();
    return result;
}

void IMPDENIK(const QString& file, const QString& log, bool confirm, bool testStock) {
    Database& firm = session().firm();
    const JournalImportResult done =
        importJournal(firm, {.file = file, .log = log, .confirm = confirm, .testStock = testStock});
    // With an "eagent" work area the outcome is left to the log, and no message or mail offer
    // appears.
    if (workAreas::find("eagent"))
        return;
    if (done.forbidden > 0) {
        // The count is lent under a name for the message, so it has to live until Chyba returns.
        const Scope lent{{"zakazano", done.forbidden}};
        Chyba("DENIK", 10);
    }
    if (!done.confirmation.isEmpty()) {
        prompter().ask(
            {.text = "Import byl dokončen.\n\nBylo vytvořeno potvrzení importu \n" + done.confirmation,
             .title = "Informace",
             .icon = MessageIcon::Information});
        // A confirmation takes the place of the summary of counts; the user sees one or the other.
        offerMail(firm, done.confirmation, "Potvrzení ");
    } else if (!done.refused && (done.applied > 0 || done.conflicts > 0)) {
        const Scope lent{{"pouzito", done.applied}, {"konflikty", done.conflicts}};
        Chyba("DENIK", 9);
    }
}

int importConfirmation(Database& firm, const QString& file) {
    const QString staging = stagingFolder(firm, "DEIMP");
    const bool whole = unpackFramed(file, "EXR", staging) == Unpacked::Whole;
    if (!whole || !fileExists(staging + journalFile) || !firm.has(sydeni::table.inSet("00"))) {
        // Message 8 is for a file that could not be unpacked; a missing journal, in the file or in
        // the firm, ends quietly with 0.
        clear(staging);
        if (!whole)
            Chyba("DENIK", 8);
        return 0;
    }
    const DbfTable received = readDbf(readBytes(staging + journalFile));
    clear(staging);
    const JournalColumns at(received);
    if (!at.isWhole())
        return 0;
    int marked = 0;
    Cursor own = firm.open(sydeni::table.inSet("00"), "idvety");
    sybott progress("Import potvrzení", int(received.rows.size()));
    for (const std::vector<Value>& row : received.rows) {
        progress.advance();
        // Rows that the other side held back came home with their old type and stay merely sent
        // here.
        if (textAt(row, at.typ) != u"2")
            continue;
        const QString soubor = textAt(row, at.soubor), idvety = textAt(row, at.idvety),
                      klic = textAt(row, at.klic);
        // The numbers are collected first and updated afterwards, because goTo and the update work
        // on the very cursor that the loop walks with.
        std::vector<RecordNumber> confirmed;
        for (const Record& entry : own.startingWith(soubor, idvety)) {
            // The batch key ties the confirmation to one export. If a row went out in K1 and again
            // in K2, a confirmation of K1 leaves the K2 entry at "1". Three entries sent in one
            // batch are all marked by its single returned row, and the result counts three.
            if (entry[sydeni::typ] == u"1" && entry[sydeni::klic] == klic)
                confirmed.push_back(own.recordNumber());
        }
        for (const RecordNumber number : confirmed) {
            own.goTo(number);
            own.update({{sydeni::typ, "2"}}, asSupplied());
            ++marked;
        }
    }
    return marked;
}

void IMPPOTVRZENI(const QString& file) {
    if (const std::optional<QString> chosen = chooseFile(file, "Import potvrzení", "EXR"))
        importConfirmation(session().firm(), *chosen);
}

} // namespace tavelorn
