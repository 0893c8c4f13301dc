/*
 * Imports an exchange file into the firm's documents, from choosing the file and checking rights
 * to walking its lines. IMPORT gathers the menu's arguments and importExchangeFile does the work:
 * it sets up the log, reads the whole file into memory, checks the frame and the sequence, and
 * only then lets walk store anything. The ImportRun carries the log path, the counters and the
 * progress window through all these steps and is returned as the result. receivingUnit decides
 * which unit takes a sender's documents, both in the sequence check and in the walk.
 */
#include "exchange/documents/document_import.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "exchange/documents/block_import.h"
#include "exchange/documents/codelist_rows.h"
#include "exchange/documents/export_log.h"
#include "exchange/documents/payment_transfers.h"
#include "exchange/files/frame.h"
#include "handles/syjedn.h"
#include "handles/sylusk.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

// Turns a loosely typed menu argument into a flag: a logical counts as it is, a number when it is
// not zero, anything else when it is not empty.
bool isSet(const Value& value) {
    if (value.is(ValueType::Logical))
        return value.logical();
    if (value.is(ValueType::Number))
        return !value.number().isZero();
    return !value.isEmpty();
}

// An open work area "eagent" marks a run with nobody at the screen; callers then refuse or log
// instead of opening a dialog.
bool unattended() {
    return workAreas::find("eagent") != nullptr;
}

/// Asks whether to go on against the sequence, or tells that it cannot, by the deciding right.
bool acceptProblem(const QString& problem, const RightPlace& deciding) {
    // With nobody to answer, a break in the sequence refuses the file.
    if (unattended())
        return false;
    const QString text = problem + "\nImportem můžete narušit posloupnost importovaných dokladů.\n"
                                   "Chcete přesto tento soubor naimportovat?";
    // Holding IMPRADU takes the choice away: the user is only told and the file is refused.
    // Without it the user decides, with Cancel preset.
    if (Ispris("IMPRADU", deciding)) {
        prompter().ask({.text = text, .title = "Chyba", .icon = MessageIcon::Stop});
        return false;
    }
    return prompter().ask({.text = text,
                           .title = "Dotaz",
                           .icon = MessageIcon::Question,
                           .buttons = {Answer::Ok, Answer::Cancel},
                           .defaultButton = Answer::Cancel}) == Answer::Ok;
}

// Hands each block to its reader. A reader gets the block's first line and answers the first line
// it did not use, so after one the loop continues without calling next(); reading on there would
// lose the start of the following block.
QString walk(ImportRun& run, const QByteArray& file, int start) {
    BodyLines lines(file, start);
    QString line = lines.next();
    // A blank line alone does not end the walk, since the body may contain some; it must also be
    // the last.
    while (!(line.isEmpty() && lines.atEnd())) {
        const QString type = line.mid(4, 4);
        if (!line.trimmed().isEmpty() && type == "0000" && receivingUnit(run.firm, line.mid(8, 4))) {
            line = ZPRACUJBLOK(run, line, lines);
            continue;
        }
        // A block that has a code list setting goes to that reader first, so the UHRA test below
        // sees only what no setting claims.
        const std::optional<Record> setting =
            type == "1000" ? codeListSetting(run.firm, line.left(4)) : std::nullopt;
        if (setting) {
            line = ZPRACUJCISLBLOK(run, *setting, line, lines);
            continue;
        }
        if (type == "1000" && line.startsWith("UHRA")) {
            line = ZPRACUJNOVEPREVODYUHRAD(run, line, lines);
            continue;
        }
        // Only the opening line of an untaken block is counted; its remaining lines have other
        // types and fall through to next() uncounted.
        if (type == "0000" || type == "1000")
            ++run.passedOver;
        line = lines.next();
    }
    return line;
}

} // namespace

std::optional<QString> chooseImportFile(const QString& given, const QString& title,
                                        const QString& extensions) {
    if (!given.isEmpty() && fileExists(given))
        return given;
    const QString folder = userRow()[sylusk::pathimp].trimmed();
    std::optional<QString> chosen =
        prompter().askPath({.title = title,
                            .path = folderExists(folder) ? asFolder(folder) : QString(),
                            .extensions = extensions});
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return chosen;
}

void ImportRun::log(const QString& line) const {
    appendText(logPath, line + "\r\n");
}

std::optional<Unit> receivingUnit(Database& firm, const QString& sender) {
    if (sender.trimmed().size() < 4)
        return std::nullopt;
    // Opened once and sought for each candidate; a unit whose module is not in this table is
    // skipped even when it names the sender.
    Cursor modules = firm.open(symods::table.inSet("00"), "kod");
    for (const Record& row : firm.open(syjedn::table.inSet("00"), "jednno").all()) {
        // IMPNO is a comma-separated list whose codes may have spaces around them: "AB01, AB02"
        // names both AB01 and AB02.
        const QStringList named = row[syjedn::impno].split(u',', Qt::SkipEmptyParts);
        const bool names =
            std::ranges::any_of(named, [&](const QString& code) { return code.trimmed() == sender; });
        if (names && modules.seek(row[syjedn::modul]))
            return Unit(firm, row[syjedn::modul], row[syjedn::jednno]);
    }
    return std::nullopt;
}

bool isOwnDocumentReturning(const Unit& unit, const DocumentNumber& number) {
    // The cheap comparison of the first four characters comes first, so foreign numbers never
    // reach the tables.
    if (number.isEmpty() || number.text().left(4) != unit.module() + unit.number())
        return false;
    return openHeaders(unit).seek(number) && latestExport(unit, number.text(), true).has_value();
}

// Reads only the header lines and stores nothing. The first document that breaks the sequence
// decides for the whole file through acceptProblem; later ones are not looked at.
bool OVERIMPORT(ImportRun& run, const QByteArray& file, int start) {
    const std::map<QString, int> identifications = run.layouts.sourceIdentifications();
    BodyLines lines(file, start);
    QString confirmed; // a sending unit whose run was found to continue
    while (!lines.atEnd()) {
        const QString line = lines.next();
        if (line.mid(4, 4) != "0000")
            continue;
        const QString sender = line.mid(8, 4), number = line.mid(8, 12);
        // Documents of this file are not stored yet, so of 124 and 125 sent together, 125 would
        // not find its predecessor. Once the first is found to continue, the sender's following
        // documents are let through.
        if (sender == confirmed)
            continue;
        const std::optional<Unit> unit = receivingUnit(run.firm, sender);
        if (!unit)
            continue;
        Cursor received = openHeaders(*unit);
        received.orderBy("exdoklad");
        if (!received.seek(Prefix{sender}) ||
            received.seek(number)) // nothing received from it yet, or this one
            continue;
        // The number is four characters of sender and eight digits of serial: for AB0100000124 the
        // predecessor sought is AB0100000123.
        const int serial = line.mid(12, 8).toInt();
        if (received.seek(sender + zeroPadded(serial - 1, 8))) {
            confirmed = sender;
            continue;
        }
        const auto code = identifications.find(padded(line.left(4), 4));
        QString problem;
        // Without a readable own number the right is asked for at SY 00; the last branch below
        // moves it to the unit named in that number.
        RightPlace deciding{.module = "SY", .unit = "00", .firm = &run.firm};
        if (code == identifications.end()) {
            problem = "V souboru se vyskytuje neznámý typ importu.";
        } else if (code->second == 0) {
            // The layout gives the position counted from one, and 0 means none is set. Position 21
            // therefore reads twelve characters from offset 20.
            problem = "V importu není nastavena importovaná identifikace dokladu.";
        } else if (const QString own = line.mid(code->second - 1, 12); own.trimmed().isEmpty()) {
            problem = "V souboru se vyskytl neidentifikovatelný doklad.";
        } else if (isOwnDocumentReturning(*unit, DocumentNumber(own.trimmed()))) {
            // One of our own documents coming back counts as continuing, although its predecessor
            // was not received.
            confirmed = sender;
            continue;
        } else {
            problem = "Soubor nesplňuje posloupnost importů v jednotce " + own.left(4) + ".";
            deciding = {.module = own.left(2), .unit = own.mid(2, 2), .firm = &run.firm};
        }
        return acceptProblem(problem, deciding);
    }
    return true;
}

ImportRun importExchangeFile(Database& firm, const ImportOptions& options) {
    std::optional<Layouts> layouts = Layouts::load();
    const QString firmFolder = asFolder(firm.folder());
    // The run holds a reference to the firm, so the firm must outlive it. Empty layouts stand in
    // when loading failed, only so that a run with read still false can be returned.
    ImportRun run{.firm = firm, .layouts = layouts ? std::move(*layouts) : Layouts(std::vector<Record>{}), .options = options};
    if (!layouts)
        return run;
    run.listPath = firmFolder + "IMPDOKL.TXT";
    // The default log starts anew with each import, while a log named by the caller keeps its
    // contents and gets a heading for this file.
    if (options.log.isEmpty()) {
        run.logPath = firmFolder + "IMPCHYBY.TXT";
        removeFile(run.logPath);
    } else {
        run.logPath = options.log;
        run.log("Import souboru " + options.file + " dne " + czech::dateTime(Clock::now()));
        run.log(QString(54, u'-'));
    }
    removeFile(run.listPath);
    QByteArray file;
    try {
        file = readBytes(options.file);
    } catch (const Error&) {
        run.log("Nepodařilo se otevřít importní soubor " + options.file);
        return run;
    }
    int start = bodyStart(file);
    // A file framed as it was written must be whole, asked for it or not: one cut short or missing a line
    // would store its documents in part, and be reported as imported.
    if (!options.verifyFrame && frameIsBroken(file)) {
        const Scope lent{{"soubor", options.file}};
        if (!unattended())
            Chyba("IMPDOKL", 1);
        run.log("Soubor " + options.file + " je poškozený nebo neúplný: jeho délka nebo kontrolní součet " +
                "nesouhlasí s hlavičkou. Nic z něj nebylo importováno.");
        return run;
    }
    // A caller that insists on the frame also refuses a file without one, and the body then starts
    // right behind the fixed-length frame.
    if (options.verifyFrame) {
        if (!OVERIMPSB(file, "EXP")) {
            if (!unattended())
                prompter().ask({.text = "Soubor neodpovídá formátu Tavelorn",
                                .title = "Chyba",
                                .icon = MessageIcon::Stop});
            run.log("Soubor " + options.file + " neodpovídá formátu Tavelorn.");
            return run;
        }
        start = frameLength;
    }
    // This must come before walk, because a refusal here has to leave the firm's documents
    // untouched.
    if (options.checkSequence && !OVERIMPORT(run, file, start)) {
        Chyba("IMPORT", 31);
        return run;
    }
    sybott progress("Import dokladů", Decimal(file.size() + 1));
    run.progress = &progress;
    walk(run, file, start);
    // Each early return above leaves this false, so storedWhole() denies a file that was never
    // walked even though its counters are all zero.
    run.read = true;
    // The progress window is local to this function while the run is returned, so the pointer must
    // not survive it.
    run.progress = nullptr;
    if (run.refused > 0 && fileExists(firmFolder + "IMPCHYBY.TXT"))
        prompter().editText(
            {.title = "Chyby importu", .text = readText(firmFolder + "IMPCHYBY.TXT"), .readOnly = true});
    // The list was removed before reading, so its presence now means that something was written to
    // it since.
    if (fileExists(run.listPath) && Ispris("SHOWIMPD", {.module = "SY", .firm = &firm}))
        prompter().editText(
            {.title = "Naimportované doklady", .text = readText(run.listPath), .readOnly = true});
    return run;
}

bool importDocuments(Database& firm, const ImportOptions& options) {
    return importExchangeFile(firm, options).succeeded();
}

bool SMIIMPDOKL() {
    Database& firm = session().firm();
    for (const Record& row : firm.open(syjedn::table.inSet("00"), "jednno").all()) {
        const RightPlace place = placeOf(Unit(firm, row[syjedn::modul], row[syjedn::jednno]));
        if (mayStore(place, false) || mayStore(place, true))
            return true;
    }
    return false;
}

bool IMPORT(const QString& file, const QString& log, const Value& verify, const Value& mail,
            const Value& check, const Value& keepNumbers) {
    if (!SMIIMPDOKL()) {
        Chyba("IMPORT", 41);
        return false;
    }
    const std::optional<QString> chosen = chooseImportFile(file.trimmed(), "Import dokladů", "EXP");
    if (!chosen)
        return false;
    // The sequence check is not among the arguments and keeps its default, so an import from the
    // menu is held to it.
    return importDocuments(session().firm(), {.file = *chosen,
                                              .log = log.trimmed(),
                                              .verifyFrame = isSet(verify),
                                              .confirmationMail = isSet(mail),
                                              .outsideCheck = isSet(check),
                                              .keepNumbers = isSet(keepNumbers)});
}

} // namespace tavelorn
