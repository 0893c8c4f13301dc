#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// A table whose tag ends in PLATIOD, newest first and without its cancelled rows.
Cursor openDated(const Unit& unit, TableStem table, const QString& tag);

/// Of the rows with this key before the date, the latest that has begun, or the latest of all when none has.
std::optional<Record> rowInForce(Cursor& dated, const KeyPieces& key, Date date);

/// Of the rows of a category, which come in rising order, the last whose threshold `value` has reached. A
/// value below them all gets the highest.
std::optional<Record> rowAtThreshold(Cursor rows, const QString& category, Field<Decimal> threshold,
                                     Decimal value);

/// One of the numbered columns of a row, such as CENA3; the level "0" is the first, and so is none.
/// A column that the row lacks holds 0.
Decimal valueAtLevel(const Record& row, const QString& stem, const QString& level);

/// The row of SKKOSL for the first of these commodities that the partner, or else its discount group, has
/// rows for. A partner that is in no group has none.
std::optional<Record> commodityTerms(const Unit& unit, const QString& partner, const QStringList& commodities,
                                     Date date);

} // namespace tavelorn
