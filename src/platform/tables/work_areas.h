#pragma once

#include "platform/tables/cursor.h"

#include <QStringList>

namespace tavelorn {

/// Makes one alias follow another: `child` stands on the first row that `key`, evaluated on the parent's row,
/// is the beginning of the key of, or at its end.
struct Relation {
    QString child;
    Formula key;
    /// skipRelated() then repeats the parent's row for each matching row of the child.
    bool oneToMany = false;
};

/// The cursors that formulas, grids and layouts know by alias, and the selected one, whose fields are the
/// bare names. Aliases ignore case. C++ holds its own cursors and comes here only to share one.
namespace workAreas {

/// Shares a cursor without selecting it. Throws Error when the alias is in use.
Cursor& add(const QString& alias, Cursor cursor);
/// Also removes its relations. An alias that is not open is no failure.
void close(const QString& alias);
void closeAll();

/// Null when the alias is not open.
Cursor* find(const QString& alias);
/// Throws Error when the alias is not open.
Cursor& get(const QString& alias);
/// For a holder that may outlive the alias, such as a grid.
std::shared_ptr<Cursor> share(const QString& alias);
/// In upper case, in the order of opening.
QStringList aliases();

/// The empty alias selects none.
void select(const QString& alias);
QString selected();

/// Replaces an earlier relation between the two. A cycle is an error. A child in stored order goes to
/// the record number that the key gives.
void relate(const QString& parent, Relation relation);
void unrelate(const QString& parent, const QString& child);
std::vector<Relation> relations(const QString& parent);
/// Steps to the next combination of the parent's row and the rows of its one-to-many children, along chains,
/// the deepest first. False when the parent has reached its end.
bool skipRelated(const QString& parent);

} // namespace workAreas

/// Where an alias and the children of its relations stand, to come back to, as a report does when it has
/// looked at the next row to find that a group ends.
class RelatedPlace {
public:
    explicit RelatedPlace(const QString& parent);
    void restore() const;

private:
    std::shared_ptr<CursorState> cursor_;
    std::shared_ptr<const void> marks_;
};

/// Shares a cursor under an alias for a scope, hiding whatever had that alias. The cursor must outlive it.
class Alias {
public:
    Alias(const QString& alias, Cursor& cursor);
    Alias(const Alias&) = delete;
    Alias& operator=(const Alias&) = delete;
    ~Alias();

private:
    int serial_;
};

/// Selects an alias for a scope.
class Selection {
public:
    /// Only puts the present selection back.
    Selection();
    explicit Selection(const QString& alias);
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection();

private:
    QString previous_;
    CursorState* previousSubject_;
};

} // namespace tavelorn
