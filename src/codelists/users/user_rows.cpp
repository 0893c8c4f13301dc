/*
 * Answers what the editor and the list need to know about users: their state, level, possible
 * templates and login names. Nothing is written here. Most answers are sought through usersOf(),
 * which narrows the table to one firm; newFamilyLevel() looks across all firms.
 */
#include "codelists/users/user_rows.h"

#include "codelists/users/exclusive_mode.h"
#include "core/access/edit_lock.h"
#include "core/access/known_users.h"
#include "core/context/unit.h"
#include "handles/sylusk.h"
#include "platform/values/code_page.h"

namespace tavelorn {
namespace {

/// "B03" is three templates below the first user of the family B.
struct Level {
    // A bare "B" gives depth 0, because the conversion of an empty text yields 0.
    explicit Level(const Record& user)
        : family(user[sylusk::uzlevel].left(1)), depth(user[sylusk::uzlevel].mid(1).toInt()) {}

    QString family;
    int depth;
};

} // namespace

// Ordered by name, so callers can seek a user by name alone. The firm is captured by value because
// the test outlives this call.
Cursor usersOf(int firm) {
    Cursor users = openTable(sylusk::table, "jmeno");
    users.setTest([firm](const Record& user) { return user[sylusk::fino] == firm; });
    return users;
}

bool isLoggedIn(const Record& user) {
    return sessionLives(user[sylusk::userident]);
}

QString firstState() {
    return holdsExclusiveMode() ? "C" : "P";
}

QString newFamilyLevel() {
    // In the order of levels the last row has the highest letter: "B03" there gives "C". An empty
    // level gives "A", and this also guards the access to highest[0] below.
    Cursor users = openTable(sylusk::table, "uzlevel");
    users.bottom();
    const QString highest = Level(users.record()).family;
    if (highest.isEmpty())
        return "A";
    // When the letters run out, the families share the last; a level only orders the choice of templates.
    return highest < u"Z" ? QString(QChar(highest[0].unicode() + 1)) : "Z";
}

// A template at "B03" gives "B04", and one at a bare "A" gives "A01". A template that cannot be
// found counts as none.
QString levelOf(const Record& user) {
    Cursor users = usersOf(user[sylusk::fino]);
    if (user[sylusk::vzorpris].isEmpty() || !users.seek(user[sylusk::vzorpris]))
        return user[sylusk::uzlevel];
    const Level above(users.record());
    return above.family + QString::number(above.depth + 1).rightJustified(2, u'0');
}

// A user at "B01" is offered others at "B01" and "A05", but not "B02". The sort is stable, so
// users of equal level stay in order of name.
std::vector<Record> possibleTemplates(const Record& user) {
    std::vector<Record> users = usersOf(user[sylusk::fino]).all().records();
    std::erase_if(users, [&user, own = Level(user)](const Record& other) {
        const Level level(other);
        return other[sylusk::nrrec] == user[sylusk::nrrec] ||
               (level.family == own.family && level.depth > own.depth);
    });
    std::ranges::stable_sort(users, {}, [](const Record& other) { return other[sylusk::uzlevel]; });
    return users;
}

// Both names are looked for because a rename may be pending. If A is being renamed to B and takes
// C, whose template is A, the chain C, A contains only the stored name.
bool inheritsFromItself(const Record& user, const QString& storedName) {
    const QString first = user[sylusk::vzorpris];
    if (first.isEmpty())
        return false;
    const QStringList chain = QStringList(first) + templatesOf(first, user[sylusk::fino]);
    return chain.contains(user[sylusk::jmeno]) || chain.contains(storedName);
}

// Compares without accents or case, so "Účetní" and "ucetni" clash. Empty login names never do,
// and nrrec keeps the user's own row out.
bool isLoginNameTaken(const Record& user) {
    const auto loginOf = [](const Record& row) { return upper(withoutAccents(row[sylusk::uzjmeno])); };
    return !loginOf(user).isEmpty() && usersOf(user[sylusk::fino]).locate([&](const Record& other) {
        return other[sylusk::nrrec] != user[sylusk::nrrec] && loginOf(other) == loginOf(user);
    });
}

// Only letters that lose an accent are made small: "DVEŘE" becomes "DVErE".
QString foldedLoginName(const QString& typed) {
    QString folded;
    for (const QChar letter : typed) {
        const QString plain = withoutAccents(letter);
        folded += plain == letter ? plain : plain.toLower();
    }
    return folded;
}

} // namespace tavelorn
