/*
 * Drives the reading of a quoted file for the imports and tells the user about refusals.
 * readQuotedFile() tests each data line for length, quote count and control characters before
 * handing it to the caller's function, which can check rights with requireStoring() and write
 * through inTransaction(). An Error thrown there costs only that line: its message goes into the
 * report and reading continues. Showing the report is left to the caller.
 */
#include "codelists/transfer/text_import.h"

#include "codelists/lists/code_table.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "platform/files/files.h"
#include "platform/formula/variables.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

constexpr qsizetype headerLine = 254, dataLine = 8192;

bool fits(const QuotedLine& line, QuoteCount layout) {
    return layout.orMore ? line.quoteCount() >= layout.count : line.quoteCount() == layout.count;
}

} // namespace

void ImportReport::show(int message) const {
    if (isEmpty())
        return;
    constexpr int shown = 30;
    // With 42 entries the first 30 are listed and a closing line counts the other 12.
    QStringList lines = entries_.mid(0, shown);
    if (entries_.size() > shown)
        lines << QString("… a %1 dalších.").arg(entries_.size() - shown);
    const Scope lent{{"radky", lines.join("\r")}};
    Chyba("IMPORT", message);
}

bool readQuotedFile(const QString& path, const QString& caption, QuoteCount layout, ImportReport& report,
                    const std::function<void(const QuotedLine&)>& take) {
    // The constructor may throw, so the file is built inside the try block but declared outside
    // it, where the loops below can use it.
    std::optional<QuotedFile> file;
    try {
        file.emplace(path);
    } catch (const Error& fault) {
        // Ending quietly would look as if the file had been taken over.
        tellUnopened(path, fault);
        return false;
    }
    sybott progress(caption, Decimal(file->size()));
    for (int header = 0; header < 2 && !file->atEnd(); ++header) {
        file->nextLine(headerLine);
        progress.advance(Decimal(file->consumed()));
    }
    for (bool first = true; !file->atEnd();) {
        QByteArray bytes = file->nextLine(dataLine);
        // Progress is measured in bytes against the file's size, so each path through the loop
        // must advance by all it consumed, including the rest of an overlong line.
        qsizetype consumed = file->consumed();
        if (file->cut()) {
            // Its rest would be read as a line of its own, with fields in the wrong places.
            while (file->cut() && !file->atEnd()) {
                file->nextLine(dataLine);
                consumed += file->consumed();
            }
            report.note(file->lineNumber(),
                        QString("řádek je delší než %1 bajtů; nebyl převzat.").arg(dataLine));
            progress.advance(Decimal(consumed));
            continue;
        }
        const QuotedLine line(std::move(bytes), file->lineNumber(), report);
        // Only the first data line that is not overlong decides about the layout, and a mismatch
        // ends the import before anything is taken. The same mismatch further down loses just its
        // own line.
        if (first && !fits(line, layout)) {
            const Scope lent{
                {"radek", line.number()}, {"uvozovky", line.quoteCount()}, {"cekano", layout.count}};
            Chyba("IMPORT", 2);
            return false;
        }
        const bool firstLine = std::exchange(first, false);
        // A line cut short or run together would put its fields in the wrong places: zero prices, empty
        // dates.
        if (!firstLine && !fits(line, layout)) {
            // A line with no quotes at all, such as a blank one, is passed over without a note.
            if (line.quoteCount() > 0)
                report.note(line.number(), QString("počet uvozovek %1 místo %2%3; řádek nebyl převzat.")
                                               .arg(line.quoteCount())
                                               .arg(layout.orMore ? "nejméně " : "")
                                               .arg(layout.count));
            progress.advance(Decimal(consumed));
            continue;
        }
        if (const std::optional<char> control = line.controlCharacter()) {
            report.note(line.number(),
                        QString("řádek má znak s kódem %1, jaký text v kódové stránce 852 nemá; soubor je "
                                "nejspíš v jiném kódování. Řádek nebyl převzat.")
                            .arg(int(*control)));
            progress.advance(Decimal(consumed));
            continue;
        }
        try {
            take(line);
        } catch (const Error& refusal) {
            report.note(line.number(), refusal.message());
        }
        progress.advance(Decimal(consumed));
    }
    // inTransaction() commits with OnDisk::Later, so the wait for the disk comes once after the
    // last line instead of at every line.
    waitForDisk(session().firm());
    return true;
}

void requireStoring(const Cursor& rows, bool present, const QString& row) {
    if (!mayStoreListRow(rows, present))
        throw Error(row + (present ? ": větu číselníku nemáte právo opravit."
                                   : ": větu do číselníku nemáte právo přidat."));
}

void tellUnopened(const QString& path, const Error& fault) {
    const Scope lent{{"soubor", path.trimmed()}, {"duvod", fault.message()}};
    // Message 1 is for a missing file, 2 for one that exists but could not be read.
    Chyba("PRENOSCIS", fileExists(path) ? 2 : 1);
}

// An Error from write() leaves before the commit and reaches the caller, which can then report the
// line.
void inTransaction(const std::function<void()>& write) {
    GuardedTransaction transaction(session().firm(), OnDisk::Later);
    write();
    transaction.commit();
}

} // namespace tavelorn
