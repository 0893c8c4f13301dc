/*
 * Holds the rules for a user row at login and logout. Admission reads the row, asks and warns but
 * writes nothing; recording a login makes its changes in a single modification, and the state
 * after a logout is only computed, for the caller to store. Two fields carry most of the meaning:
 * one names the session that holds the row, the other has either a countdown of logins or a
 * letter.
 */
#include "shell/login/user_rows.h"

#include "core/access/edit_lock.h"
#include "core/access/known_users.h"
#include "core/access/secrets.h"
#include "core/access/server_logins.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "core/open_tables.h"
#include "handles/sylusk.h"
#include "platform/forms/prompter.h"
#include "platform/tables/database.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

const QString EH_OPAKLOGIN = "Tento uživatel je právě přihlášen jinde.\n"
                             "Chcete přihlášení převzít? Program se tam ukončí a neuložená práce se ztratí.";
const QString expired = "E";
constexpr int anothersServerLogin = 35; // a message of the group SYSTEM

// The question comes up only when the holder is another session that still lives. Cancel is the
// preset answer, so a login is not taken over by accident.
bool mayTakeOver(const QString& holder) {
    return holder == session().gaktzamek || !sessionLives(holder) ||
           prompter().ask({EH_OPAKLOGIN,
                           "Dotaz",
                           MessageIcon::Question,
                           {Answer::Ok, Answer::Cancel},
                           Answer::Cancel}) == Answer::Ok;
}

// "3" gives 3 and "0" gives 0, which is still a countdown; an empty field or a letter such as "A"
// gives nothing.
std::optional<int> loginsLeft(const Record& row) {
    const QString countdown = row[sylusk::expir];
    return !countdown.isEmpty() && countdown[0].isDigit() ? std::optional(countdown.toInt()) : std::nullopt;
}

} // namespace

bool admits(Cursor& userRow) {
    const Alias inMessages{"lusk", userRow};
    userRow.refresh();
    if (!mayTakeOver(userRow[sylusk::userident])) {
        Chyba("SYSTEM", 33);
        return false;
    }
    userRow.refresh(); // the question may have stood for long
    // Zero means admitted; another value is the number of the message that explains the refusal.
    if (const int refusal = loginRefusal(userRow.record())) {
        Chyba("SYSTEM", refusal);
        return false;
    }
    if (isAnothersServerLogin(userRow.record())) {
        Chyba("SYSTEM", anothersServerLogin);
        return false;
    }
    // This only warns. The countdown itself is lowered when the login is recorded.
    if (const std::optional<int> left = loginsLeft(userRow.record()))
        Chyba("SYSTEM", *left == 0 ? 26 : 25);
    return true;
}

void recordLogin(Cursor& userRow, const QString& sessionId) {
    const QString formerFile = userRow[sylusk::prstsoub];
    // The former column file is used again only if it still exists; otherwise the login gets a new
    // name.
    const QString columnFile =
        !formerFile.isEmpty() && tableExists(formerFile) ? formerFile : DocName(".UDF") + ".UDF";

    userRow.modify([&](Record& row) {
        // A countdown of "2" becomes "1", and "0" becomes "E". The login that meets "0" still goes
        // through, but the password is replaced at once and will not serve for another.
        if (const std::optional<int> left = loginsLeft(row))
            row.set(sylusk::expir, *left == 0 ? expired : QString::number(*left - 1));
        if (row[sylusk::expir] == expired)
            row.set(sylusk::heslo, unusablePassword());
        // A state that was set to keep the user out while a message stood must not be lost.
        if (row[sylusk::status] != u"V" && loginRefusal(row) == 0)
            row.set(sylusk::status, "A");
        row.set({{sylusk::datum, Clock::today()},
                 {sylusk::cas, czech::time(Clock::now())},
                 {sylusk::pocetvst, row[sylusk::pocetvst] + 1},
                 {sylusk::prstsoub, columnFile},
                 {sylusk::userident, sessionId}});
    });
}

QString stateAfterLogout(const Record& userRow) {
    // A block, a template or an expiry that the administrator gave a user at work is not undone by the
    // user's logout.
    static const QHash<QString, QString> next{{"V", "V"}, {"M", "M"}, {"U", "U"}, {"C", "C"},
                                              {"F", "C"}, {"B", "B"}, {"D", "D"}, {"E", "E"}};
    // An expired password outweighs the state in the row. States outside the table end as "P", so
    // "A" becomes "P", while "F" becomes "C".
    return userRow[sylusk::expir] == expired ? expired : next.value(userRow[sylusk::status], "P");
}

} // namespace tavelorn
