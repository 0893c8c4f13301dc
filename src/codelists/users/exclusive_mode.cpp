/*
 * Reads and changes the exclusive mode purely through the status column of the open firm's user
 * rows. A request, its withdrawal and the return to shared mode each hand changeStates() a rule
 * that answers a row's new state, or an empty string to leave the row as it is. The queries read
 * the rows again on each call, so nothing is kept in memory in between.
 */
#include "codelists/users/exclusive_mode.h"

#include "codelists/users/user_rows.h"
#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "handles/sylusk.h"
#include "platform/tables/transaction.h"

namespace tavelorn {
namespace {

// The states are the codes of the value list LUSK.

bool hasStateOf(const Record& user, QStringView states) {
    const QString state = user[sylusk::status];
    // Every string contains the empty one, so a row without a state would otherwise match any set.
    return !state.isEmpty() && states.contains(state);
}

bool isRequester(const Record& user) {
    return user[sylusk::jmeno] == session().gaktjmeno;
}

bool isKeptOut(const Record& user) {
    return hasStateOf(user, u"UCF");
}

QString ordinaryState(const Record& user) {
    return isLoggedIn(user) ? "A" : "P";
}

/// Gives each user the state that `next` answers, if it answers one.
void changeStates(const std::function<QString(const Record&)>& next) {
    Cursor users = usersOf(session().gfino);
    Transaction transaction(users.database());
    for (const Record& user : users.all()) {
        if (const QString state = next(user); !state.isEmpty())
            users.update({{sylusk::status, state}});
    }
    transaction.commit();
}

} // namespace

bool holdsExclusiveMode() {
    return userRow()[sylusk::status] == u"V";
}

bool isExclusiveModePending() {
    // U does not count: it is written once the mode is taken, while C and F are written when
    // somebody else was still logged in.
    return usersOf(session().gfino).locate([](const Record& user) { return hasStateOf(user, u"CF"); });
}

bool requestExclusiveMode() {
    Cursor users = usersOf(session().gfino);
    // A login writes its row too, so nobody comes in between the look and the change.
    Transaction transaction(users.database());
    const bool alone =
        !users.locate([](const Record& user) { return !isRequester(user) && isLoggedIn(user); });
    changeStates([alone](const Record& user) -> QString {
        if (isRequester(user))
            return alone ? "V" : "";
        if (!hasStateOf(user, u"APUCF"))
            return {};
        // With one other user logged in, that one gets F, those logged out get C, and the
        // requester's row stays as it is. With none, they get U and the requester V.
        return alone ? "U" : isLoggedIn(user) ? "F" : "C";
    });
    transaction.commit();
    return alone;
}

void withdrawRequest() {
    changeStates(
        [](const Record& user) { return !isRequester(user) && isKeptOut(user) ? ordinaryState(user) : ""; });
}

void returnToSharedMode() {
    changeStates([](const Record& user) -> QString {
        if (isKeptOut(user))
            return ordinaryState(user);
        return hasStateOf(user, u"V") ? "A" : "";
    });
}

} // namespace tavelorn
