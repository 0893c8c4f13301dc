#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Lets the user pick among the rows that a cursor lists, each shown as the formula `entry`. Gives `result` of
/// the chosen row as text, a number without its decimals; empty when nothing is chosen.
QString GENVYBER(Cursor rows, const QString& entry, const Formula& result);

// For the formulas of a report's conditions, which find the report's condition rows selected.

/// Whether the current part of a composed condition may be used: the part before it must be ticked, and be
/// neither a range nor a list.
bool OverPred();
/// Picks a unit of the module that another condition holds.
QString VYBERJEDN(const QString& report, int position, const QString& field, int part);
/// Picks a location of the item type, SK or VK, that another condition holds.
QString VYBERLOK(const Unit& unit, const QString& report, int position, const QString& field, int part);

} // namespace tavelorn
