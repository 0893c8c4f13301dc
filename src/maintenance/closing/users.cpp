/*
 * Copies the users of the open firm and their rights into the next firm. PRENESUZIV picks the open
 * firm's rows from one user table, where fino tells the firms apart, then runs addUser and
 * addRights for each of them. Both look for an existing row before they insert, so a repeated run
 * adds just what is still absent.
 */
#include "maintenance/closing/users.h"

#include "core/writes/row_writes.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/sypris.h"
#include "maintenance/closing/carry_over.h"
#include "platform/tables/transaction.h"
#include "platform/values/clock.h"

namespace tavelorn {
namespace {

/// "B" is a blocked user, whom a new year must not let in.
QString nextStatus(const QString& status) {
    return status == "D" || status == "E" || status == "B" ? status : "P";
}

void addUser(Cursor& users, const Record& user, int nextFino) {
    if (users.seek(user[sylusk::jmeno], nextFino))
        return;
    Record copy = user;
    copy.set({{sylusk::fino, nextFino},
              {sylusk::status, nextStatus(user[sylusk::status])},
              {sylusk::pocetvst, 0},
              {sylusk::userident, QString()}});
    Transaction transaction(users.database());
    MainIns(users, copy);
    transaction.commit();
}

void addRights(const CarryOver& frame, const QString& user) {
    Cursor rights = frame.next().open(sypris::table.inSet("00"), "pravo");
    frame.write([&] {
        for (const Record& right : frame.open().open(sypris::table.inSet("00"), "pravo").startingWith(user)) {
            if (seekRowLike(rights, right))
                continue;
            // The copy differs from its source in three fields: ajmeno is emptied, while zadaval
            // and datzada take the current session's gaktjmeno and the present time.
            Record copy = right;
            copy.set({{sypris::ajmeno, QString()},
                      {sypris::zadaval, session().gaktjmeno},
                      {sypris::datzada, Clock::now()}});
            MainIns(rights, copy, asCarriedOver());
        }
    });
}

} // namespace

void PRENESUZIV(const CarryOver& frame) {
    const int openFino = frame.openRow()[symain::fino];
    const int nextFino = frame.nextRow()[symain::fino];
    Cursor users = openTable(sylusk::table, "jmeno");
    // The rows are gathered before the first insert, because addUser seeks and inserts through
    // this same cursor and would disturb a loop still reading from it.
    std::vector<Record> ofOpenFirm;
    for (const Record& user : users.all()) {
        if (user[sylusk::fino] == openFino)
            ofOpenFirm.push_back(user);
    }

    StepProgress progress(frame, int(ofOpenFirm.size()));
    for (const Record& user : ofOpenFirm) {
        progress.show(user[sylusk::jmeno]);
        addUser(users, user, nextFino);
        addRights(frame, user[sylusk::jmeno]);
        progress.advance();
    }
}

} // namespace tavelorn
