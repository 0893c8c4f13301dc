#include "vending/statements/statement_lines.h"

#include "core/access/edit_lock.h"
#include "core/context/session.h"
#include "core/context/working_date_scope.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "stock/internal/internal_document.h"
#include "stock/transfers/transfer.h"
#include "ui/controls/statement_cells.h"
#include "vending/statements/statement_documents.h"

namespace tavelorn {
namespace {

using namespace statement_lines;

/// The machine's register keeps the counter of its latest visit: a statement older than the reading that it
/// holds leaves it alone.
void recordReading(Database& firm, const Record& line) {
    const QString serial = lineText(line, "AUTOMAT").trimmed();
    const Date date = line.value("DATUM").as<Date>();
    if (serial.isEmpty() || date.isEmpty())
        return;
    Cursor machines = Unit(firm, "SZ", "01").open(szcisl::table, "vcislo");
    if (!machines.seek(serial))
        return;
    const Date read = machines[szcisl::infdat];
    if (!read.isEmpty() && read > date)
        return;
    machines.update({{szcisl::infdat, date}, {szcisl::pocitadlo, line.value("POCITADLO").as<Decimal>()}});
}

/// How a line's document is saved. A machine's counter is written before the items, in the transaction of
/// the document's header, so that the visit is stored with its counter or neither is.
DocumentSaving lineSaving(const Record& line) {
    const QString doklad = lineText(line, "DOKLAD");
    if (isTransfer(doklad))
        return spdoklad01::transferSaving();
    DocumentSaving saving = iddoklad01::internalSaving();
    if (doklad.startsWith(machine))
        saving.addStepAfter("stav", {"pocitadlo", [line](EditedDocument& document, SaveOutcome&) {
                                         recordReading(document.unit().firm(), line);
                                     }});
    return saving;
}

struct LineSave {
    /// Once the header is stored, so that the next save of the line goes on with the same document.
    DocumentNumber number;
    bool complete = false;
};

/// Saves one line, with its twin.
LineSave saveLine(const Unit& unit, const Record& line, const std::optional<Record>& twin) {
    // A stored document is edited under its lock, as in its own window, so that two users never write it at
    // once.
    std::optional<EditHold> lock;
    if (const QString stored = lineText(line, "ULOZENO"); !stored.trimmed().isEmpty()) {
        lock.emplace(openHeaders(unit), KeyPieces{DocumentNumber(stored)});
        if (!lock->held())
            return {};
    }
    const DocumentSaving saving = lineSaving(line);
    // The document is dated by the line's date, or today for a user who keeps to today, as the making of any
    // document dates it; the user works on his own date again afterwards.
    const Date dated = line.value("DATUM").as<Date>();
    const WorkingDateScope working(dated.isEmpty() ? session().gdatum : dated);
    keepWorkingDateToday();
    std::optional<EditedDocument> document = openLineDocument(unit, line);
    if (!document)
        return {};
    // A document open only to be read is saved only where its window would still offer its save; else it
    // stays as stored, and the line is done with.
    if (document->jencist && !savesReadOnly(*document))
        return {document->number(), true};
    fillLineHeader(*document, line, twin);
    if (!putLineItems(*document, line, twin))
        return {};
    const SaveOutcome outcome = saving.save(*document);
    if (!outcome.saved())
        return {};
    return {document->number(), outcome.complete()};
}

/// The first number of the line's kind that neither the documents nor the lines have, in its statement;
/// empty when none is left.
QString freeNumber(const StatementUnits& units, const std::vector<Record>& all, const Record& line) {
    const QString doklad = lineText(line, "DOKLAD");
    const auto used = [&](const QString& number) {
        return std::ranges::any_of(all,
                                   [&](const Record& row) { return lineText(row, "DOKLAD") == number; }) ||
               isTaken(units, number);
    };
    if (isTransfer(doklad)) {
        const bool back = line.value("ZPET").as<bool>();
        const int statement = statementOf(doklad, back);
        for (int attempt = 1; attempt <= lastAttempt; ++attempt) {
            const QString number = transferNumber(back, attempt, statement);
            if (back && number == transferNumber(false, attempt + 1, statement))
                continue;
            if (!used(number))
                return number;
        }
        return {};
    }
    // A machine's line and its components share the sequence, and its twin goes with it.
    const int statement = statementOf(doklad);
    for (int sequence = 1; sequence <= lastSequence; ++sequence) {
        if (!used(sequenceNumber(machine, statement, sequence)) &&
            !used(sequenceNumber(components, statement, sequence)) &&
            !used(sequenceNumber(twin, statement, sequence)))
            return sequenceNumber(doklad.left(4), statement, sequence);
    }
    return {};
}

/// A new line whose number another user has saved meanwhile, in a statement that both had open, takes the
/// first number of its kind that neither the documents nor the lines have, and its twin with it. The lines
/// for which the statement has no number left are returned; they cannot be saved.
QStringList renumberTaken(const StatementUnits& units, Cursor& lines, std::vector<Record>& all) {
    QStringList full;
    for (Record& line : all) {
        const QString doklad = lineText(line, "DOKLAD");
        if (doklad.startsWith(twin) || !lineText(line, "ULOZENO").trimmed().isEmpty() ||
            !isTaken(units, doklad))
            continue;
        const QString renumbered = freeNumber(units, all, line);
        if (renumbered.isEmpty()) {
            full << doklad;
            continue;
        }
        for (Record& row : all) {
            const QString old = lineText(row, "DOKLAD");
            if (old != doklad && old != pairOf(doklad))
                continue;
            const QString number = old == doklad ? renumbered : pairOf(renumbered);
            Cursor edited = lines.clone();
            if (edited.locate([&](const Record& stored) { return lineText(stored, "DOKLAD") == old; }))
                edited.update({Change::named("DOKLAD", number)});
            row.set(Changes{Change::named("DOKLAD", number)});
        }
    }
    return full;
}

} // namespace

StatementSave saveStatement(const StatementUnits& units, Cursor& lines, SavedLines which) {
    StatementSave result;
    std::vector<Record> all = lines.clone().all().records();
    const QStringList full = renumberTaken(units, lines, all);
    const auto find = [&](const QString& doklad) -> std::optional<Record> {
        for (const Record& line : all) {
            if (lineText(line, "DOKLAD") == doklad)
                return line;
        }
        return std::nullopt;
    };
    for (const Record& line : all) {
        const QString doklad = lineText(line, "DOKLAD");
        if (doklad.startsWith(twin))
            continue; // it is saved with its machine's line
        if (which == SavedLines::Transfers && !isTransfer(doklad))
            continue;
        const std::optional<Record> pair = doklad.startsWith(machine) ? find(pairOf(doklad)) : std::nullopt;
        if (!line.value("ZMENA").as<bool>() && !(pair && pair->value("ZMENA").as<bool>()))
            continue;
        const Unit& unit = isTransfer(doklad) ? units.transfers : units.statements;
        // A transfer that takes nothing is no document.
        if (isTransfer(doklad) && lineText(line, "ULOZENO").trimmed().isEmpty() && takesNothing(line))
            continue;
        if (full.contains(doklad)) {
            result.failed << doklad;
            continue;
        }
        const LineSave saved = saveLine(unit, line, pair);
        if (saved.complete)
            ++result.saved;
        else
            result.failed << doklad;
        if (saved.number.isEmpty())
            continue;
        for (const QString& number : {doklad, pairOf(doklad)}) {
            Cursor edited = lines.clone();
            if (!number.isEmpty() &&
                edited.locate([&](const Record& row) { return lineText(row, "DOKLAD") == number; }))
                edited.update(
                    {Change::named("ULOZENO", saved.number.text()), Change::named("ZMENA", !saved.complete)});
        }
    }
    return result;
}

} // namespace tavelorn
