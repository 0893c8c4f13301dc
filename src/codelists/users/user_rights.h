#pragma once

#include "platform/values/record.h"

#include <map>

namespace tavelorn {

/// A right at one place. These sort as the rights tree lists them: a right before its units, a unit before
/// its locations.
struct RightKey {
    QString modul, cisl, pravo, typ;
    QString jednno; ///< empty for the whole module
    QString level;  ///< the location; empty for the whole unit

    /// Of a row of the catalogue or of a user's rights.
    static RightKey of(const Record& row);
    /// The fields of such a row.
    Changes fields() const;

    std::weak_ordering operator<=>(const RightKey& other) const;
    bool operator==(const RightKey&) const = default;
};

/// From the right's definition; empty when it has none.
QString descriptionOf(const RightKey& key);

/// What applies to a user at a place.
struct RightValue {
    enum Mark { Unchanged, Changed, Removed };

    QString jmeno; ///< who gives the value: the user, a template, or nobody
    QString val;
    Mark mark = Unchanged;
};

/// A user's rights in the open firm while they are edited: every place of the catalogue, and any other where
/// the user or a template has a value. Nothing is written before save().
class UserRights {
public:
    /// Of the modules whose codes begin with `modules`.
    UserRights(const QString& user, const QString& modules);

    const QString& user() const { return user_; }
    const std::map<RightKey, RightValue>& values() const { return values_; }

    /// Gives the user a value of their own. The empty one takes their own away, and leaves an inherited one.
    void set(const RightKey& key, const QString& value);
    void save() const;

private:
    QString user_;
    std::map<RightKey, RightValue> values_;
};

/// Gives a user a value at a place where they have none.
void grantIfMissing(const QString& user, const RightKey& key, const QString& value);
/// Moves all rights of one name to another, in place of any that were left under it.
void passRights(const QString& from, const QString& to);
void removeRights(const QString& user);

} // namespace tavelorn
