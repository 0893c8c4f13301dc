/*
 * Reads, edits and writes the rights of one user, with those inherited from templates laid
 * underneath. The constructor of UserRights gathers the places and their values into a map, set()
 * changes only that map and marks the entries, and save() writes the marked ones in one
 * transaction. The free functions below work directly on the table, where rights are stored under
 * the user's name.
 */
#include "codelists/users/user_rights.h"

#include "codelists/users/user_rows.h"
#include "core/access/known_users.h"
#include "core/context/unit.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/syprav.h"
#include "handles/syprfi.h"
#include "handles/sypris.h"

namespace tavelorn {
namespace {

Cursor openRights() {
    return openTable(sypris::table, "pravo");
}

// The arguments follow the index "pravo", not the order of the fields in RightKey. All are texts,
// so two swapped ones would still compile and the seek would miss.
bool seekRight(Cursor& rights, const QString& user, const RightKey& key) {
    return rights.seek(user, key.modul, key.jednno, key.level, key.typ, key.cisl, key.pravo);
}

void addRight(Cursor& rights, const QString& user, const RightKey& key, const QString& value) {
    Record row = rights.newRecord().set(key.fields()).set({{sypris::jmeno, user}, {sypris::val, value}});
    stampCreated(row);
    MainIns(rights, row);
}

// Works on the row where the cursor stands, so the caller must have found it first.
void changeRight(Cursor& rights, const Changes& changes) {
    Record row = Record(rights.record()).set(changes);
    stampChanged(row);
    MainEdit(rights, row);
}

} // namespace

// Serves rows of syprfi as well, through the handles of sypris, so these six fields must have the
// same names in both tables.
RightKey RightKey::of(const Record& row) {
    return {row[sypris::modul], row[sypris::cisl],   row[sypris::pravo],
            row[sypris::typ],   row[sypris::jednno], row[sypris::level]};
}

Changes RightKey::fields() const {
    return {{sypris::modul, modul}, {sypris::cisl, cisl},     {sypris::pravo, pravo},
            {sypris::typ, typ},     {sypris::jednno, jednno}, {sypris::level, level}};
}

std::weak_ordering RightKey::operator<=>(const RightKey& other) const {
    return std::tie(modul, cisl, pravo, typ, jednno, level) <=>
           std::tie(other.modul, other.cisl, other.pravo, other.typ, other.jednno, other.level);
}

QString descriptionOf(const RightKey& key) {
    Cursor definitions = openTable(syprav::table, "pravo");
    definitions.seek(key.modul, key.cisl, key.pravo, key.typ);
    return definitions[syprav::popis];
}

UserRights::UserRights(const QString& user, const QString& modules) : user_(user) {
    // The bare subscript creates an entry without giver or value, so places where nobody has set
    // anything are listed too.
    for (const Record& place : openTable(syprfi::table, "pravo").startingWith(Prefix{modules}))
        values_[RightKey::of(place)];
    // A name that is not among the firm's users gets the places alone, even if rights are still
    // stored under it.
    if (!usersOf(session().gfino).seek(user))
        return;
    // The user comes before the templates, and the first to fill a place keeps it: with "1" of the
    // user's own and "2" from a template, "1" applies.
    for (const QString& giver : QStringList(user) + templatesOf(user, session().gfino)) {
        for (const Record& right : openRights().startingWith(giver, Prefix{modules})) {
            if (RightValue& value = values_[RightKey::of(right)]; value.jmeno.isEmpty())
                value = {giver, right[sypris::val]};
        }
    }
}

// The key must be one from values(); at() throws std::out_of_range for any other.
void UserRights::set(const RightKey& key, const QString& value) {
    RightValue& now = values_.at(key);
    if (value == now.val)
        return;
    if (!value.isEmpty())
        now = {user_, value, RightValue::Changed};
    else if (now.jmeno == user_)
        now = {user_, {}, RightValue::Removed};
}

void UserRights::save() const {
    Cursor rights = openRights();
    GuardedTransaction transaction(rights.database());
    for (const auto& [key, value] : values_) {
        // A value set and cleared again before saving is marked Removed without having a row, so
        // the seek fails and nothing is written. Unchanged entries are skipped, which keeps
        // inherited values from being copied to the user.
        if (value.mark == RightValue::Removed && seekRight(rights, user_, key))
            MainDele(rights);
        else if (value.mark == RightValue::Changed && seekRight(rights, user_, key))
            changeRight(rights, {{sypris::val, value.val}});
        else if (value.mark == RightValue::Changed)
            addRight(rights, user_, key, value.val);
    }
    transaction.commit();
}

// A row with any value counts as present, but a value inherited from a template does not.
void grantIfMissing(const QString& user, const RightKey& key, const QString& value) {
    if (Cursor rights = openRights(); !seekRight(rights, user, key))
        addRight(rights, user, key, value);
}

// The names must differ: what is stored under `to` is removed first, and with equal names that
// would be the very rights to be moved.
void passRights(const QString& from, const QString& to) {
    removeRights(to);
    Cursor rights = openRights();
    for ([[maybe_unused]] const Record& right : rights.startingWith(from))
        changeRight(rights, {{sypris::jmeno, to}});
}

void removeRights(const QString& user) {
    Cursor rights = openRights();
    GuardedTransaction transaction(rights.database());
    for ([[maybe_unused]] const Record& right : rights.startingWith(user))
        MainDele(rights);
    transaction.commit();
}

} // namespace tavelorn
