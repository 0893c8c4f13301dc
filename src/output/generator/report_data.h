#pragma once

#include "platform/values/date.h"

#include <QString>

#include <vector>

namespace tavelorn {

// What every report data generator relies on. A generator is named in data (a definition's POSTFCE, a
// catalogue row's PREDTISKEM), reads the selected table with its filter, builds its result under a fixed
// alias beginning with "Doc" and leaves it selected, so that the caller shows or prints the result instead.
// Its remover closes the result and deletes its files.

/// When the result is open already, selects it and answers true: the generator then builds nothing.
bool selectBuiltResult(const QString& alias);
/// Closes a result and deletes its files; one that is not open is no failure.
void removeResult(const QString& alias);

/// A column of a result whose field the generator makes at run time, as one for each of a firm's
/// commodities, which no view shipped with the program can name.
struct BuiltColumn {
    QString field;
    QString caption;
    QString mask;
    int width = 0; ///< in characters
};
/// The result window shows these after its view's columns, in this order, until the result is removed.
void setBuiltColumns(const QString& alias, std::vector<BuiltColumn> columns);
/// Those of a result; none for a result that has no columns of its own.
const std::vector<BuiltColumn>& builtColumns(const QString& alias);

/// The period that the date clause of a filter names, and the clauses beside it.
struct FilterPeriod {
    Date start;
    Date end;
    QString dateClause;
    QString remaining; ///< the other clauses joined by ".AND.", in their order
};

/// The range form: the clause on `field` holds both bounds as date literals, as a range criterion writes it.
/// Without a clause on it the defaults hold. A clause with one literal ends the period on that literal's day
/// at the latest, and one with none on `defaultEnd`.
FilterPeriod periodOfRange(const QString& filter, const QString& field, Date defaultStart, Date defaultEnd);
/// The operator form: the clause may compare `field` with one date, or be a range; the period runs within the
/// working date's year.
FilterPeriod periodOfOperator(const QString& filter, const QString& field, Date defaultEnd);

} // namespace tavelorn
