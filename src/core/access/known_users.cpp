#include "core/access/known_users.h"

#include "core/access/secrets.h"
#include "core/context/unit.h"
#include "handles/sylusk.h"
#include "platform/values/code_page.h"

namespace tavelorn {

std::vector<Record> findUserRows(const QString& loginName, const QString& password, int firm) {
    std::vector<Record> rows;
    if (isBlank(loginName))
        return rows;

    // A check is slow by design, and the years of one company mostly share their hash.
    std::map<QString, bool> matches;
    for (const Record& row :
         openTable(sylusk::table, "uzjmeno").startingWith(upper(withoutAccents(loginName)))) {
        if (firm != 0 && row[sylusk::fino] != firm)
            continue;
        const QString hash = row[sylusk::heslo];
        if (!matches.contains(hash))
            matches[hash] = passwordMatches(hash, password);
        if (matches[hash])
            rows.push_back(row);
    }
    return rows;
}

namespace {

/// Whether another user of the firm keeps this user out: one holding the firm alone keeps out
/// everybody; one marked while the firm is being taken alone keeps out the states that the marking leaves as
/// they are (one not offered in pick lists, a blank one), while the requester, whose state the marking leaves
/// too, may still come back to finish or give up the request.
bool isKeptOutByOthers(const Record& userRow) {
    const QString state = userRow[sylusk::status];
    const QStringView keepingOut = state == u"A" || state == u"P" ? u"V" : u"VCF";
    Cursor users = openTable(sylusk::table);
    return users.locate([&](const Record& other) {
        const QString otherState = other[sylusk::status];
        return other[sylusk::fino] == userRow[sylusk::fino] &&
               other[sylusk::jmeno] != userRow[sylusk::jmeno] && !otherState.isEmpty() &&
               keepingOut.contains(otherState);
    });
}

} // namespace

int loginRefusal(const Record& userRow) {
    static const QHash<QString, int> refusals{{"B", 21}, {"U", 22}, {"C", 22},
                                              {"F", 22}, {"D", 23}, {"E", 24}};
    if (const int refusal = refusals.value(userRow[sylusk::status]))
        return refusal;
    return userRow[sylusk::status] != u"V" && isKeptOutByOthers(userRow) ? 22 : 0;
}

QStringList templatesOf(const QString& name, int firm) {
    QStringList chain{name};
    Cursor users = openTable(sylusk::table, "jmeno");
    while (users.seek(chain.last(), firm) && !users[sylusk::vzorpris].isEmpty() &&
           !chain.contains(users[sylusk::vzorpris]))
        chain << users[sylusk::vzorpris];
    return chain.mid(1);
}

} // namespace tavelorn
