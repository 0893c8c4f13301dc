#include "codelists/transfer/text_import.h"

#include "codelists/lists/code_table.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "platform/formula/variables.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

constexpr qsizetype headerLine = 254, dataLine = 8192;

bool fits(const QuotedLine& line, QuoteCount layout) {
    return layout.orMore ? line.quoteCount() >= layout.count : line.quoteCount() == layout.count;
}

} // namespace

bool readQuotedFile(const QString& path, const QString& caption, QuoteCount layout, ImportReport& report,
                    const std::function<void(const QuotedLine&)>& take) {
    std::optional<QuotedFile> file;
    try {
        file.emplace(path);
    } catch (const Error&) {
        // Ending quietly would look as if the file had been taken over.
        Chyba("IMPORT", 6);
        return false;
    }
    sybott progress(caption, Decimal(file->size()));
    for (int header = 0; header < 2 && !file->atEnd(); ++header) {
        file->nextLine(headerLine);
        progress.advance(Decimal(file->consumed()));
    }
    for (bool first = true; !file->atEnd(); first = false) {
        QByteArray bytes = file->nextLine(dataLine);
        const QuotedLine line(std::move(bytes), file->lineNumber(), report);
        if (first && !fits(line, layout)) {
            const Scope lent{
                {"radek", line.number()}, {"uvozovky", line.quoteCount()}, {"cekano", layout.count}};
            Chyba("IMPORT", 2);
            return false;
        }
        // A line cut short or run together would put its fields in the wrong places: zero prices, empty
        // dates.
        if (!first && !fits(line, layout)) {
            if (line.quoteCount() > 0)
                report.note(line.number(), QString("počet uvozovek %1 místo %2%3; řádek nebyl převzat.")
                                               .arg(line.quoteCount())
                                               .arg(layout.orMore ? "nejméně " : "")
                                               .arg(layout.count));
            progress.advance(Decimal(file->consumed()));
            continue;
        }
        try {
            take(line);
        } catch (const Error& refusal) {
            report.note(line.number(), refusal.message());
        }
        progress.advance(Decimal(file->consumed()));
    }
    waitForDisk(session().firm());
    return true;
}

void requireStoring(const Cursor& rows, bool present, const QString& row) {
    if (!mayStoreListRow(rows, present))
        throw Error(row + (present ? ": větu číselníku nemáte právo opravit."
                                   : ": větu do číselníku nemáte právo přidat."));
}

void inTransaction(const std::function<void()>& write) {
    GuardedTransaction transaction(session().firm(), OnDisk::Later);
    write();
    transaction.commit();
}

} // namespace tavelorn
