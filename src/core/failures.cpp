/*
 * Records failures in two logs and tells the user about the graver ones. Unexpected failures go to
 * Chyby.txt, failed writes to the SYCHYB.TXT of a firm, and a failure to write the latter falls
 * back to the former. Whatever is shown to the user is logged first, so the record exists even if
 * the message is never answered.
 */
#include "core/failures.h"

#include "core/context/session.h"
#include "core/writes/guarded_transaction.h"
#include "handles/syjedn.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/prompter.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"

#include <QtGlobal>

namespace tavelorn {
namespace {

const QString lineEnd = "\r\n";

void tellUser(const QString& description, const QString& outcome) {
    prompter().ask({"Došlo k systémové chybě :\n\n" + description + "\n\n" + outcome, "Systémová chyba",
                    MessageIcon::Warning});
}

// A database counts as a firm's when it has the syjedn table of set "00"; otherwise the log goes
// to the open firm's folder.
QString firmLogFor(Database& written) {
    const bool isFirm = written.has(syjedn::table.inSet("00"));
    return asFolder(isFirm ? written.folder() : session().gpathf) + "SYCHYB.TXT";
}

} // namespace

// Callable from handlers, as it is noexcept: the try also covers reading the session and the
// clock, and a second failure goes to the console together with the first description.
void logFailure(const QString& description) noexcept {
    try {
        const Session& now = session();
        const QStringList lines{
            QString(39, u'-'),
            "Vznik chyby: dne " + czech::date(Clock::today()) + " v " + czech::time(Clock::now()) +
                " u uživatele " + now.gaktjmeno,
            "Popis chyby: " + description,
            "Zdroj chyby:",
            "    " + (now.gaktobj.isEmpty() ? "hlavní okno" : "okno " + now.gaktobj),
        };
        appendText("Chyby.txt", lines.join(lineEnd) + lineEnd);
    } catch (const std::exception& second) {
        qWarning("%s (%s)", qUtf8Printable(description), second.what());
    }
}

void logFailure(const std::exception& failure) noexcept {
    logFailure(QString::fromUtf8(failure.what()));
}

void reportFailure(const QString& description) {
    // Abandoned before the message, which waits for an answer, so that no started transaction
    // stays open meanwhile.
    abandonStartedTransactions();
    logFailure(description);
    tellUser(description, "Akce nebyla dokončena.");
}

void ZpracErr(const QString& description) {
    logFailure(description);
    tellUser(description, "Chod programu bude ukončen.");
    // Cleared before the waits end, so that code resuming from a wait already finds it false. The
    // function itself returns to its caller.
    session().gbeh = false;
    endAllWaits();
}

void ZapErr(const std::exception& failure, const QString& action, const Cursor& table) {
    const QString name = table.tableName();
    logToFirm(table.database(), QString::fromUtf8(failure.what()),
              {action, name + " " + resolvePath(asFolder(table.database().folder()) + name + ".DBF")});
}

void logToFirm(Database& written, const QString& headline, const QStringList& details) {
    // The entry opens with its line end instead of closing with one, so each entry starts a line
    // of its own.
    QString entry =
        lineEnd + " " + czech::dateTime(Clock::now()) + " " + session().gaktjmeno + " " + headline;
    for (const QString& detail : details)
        entry += lineEnd + QString(30, u' ') + detail;

    // A full disk fails the log along with the write, and must not keep the user from hearing of the write.
    try {
        appendText(firmLogFor(written), entry);
    } catch (const Error& failure) {
        // Only the headline and the reason reach Chyby.txt here; the details are dropped.
        logFailure(headline + " (" + failure.message() + ")");
    }
}

} // namespace tavelorn
