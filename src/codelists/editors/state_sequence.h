#pragma once

#include "platform/forms/lists/items.h"
#include "platform/tables/cursor.h"

namespace tavelorn {

class Control;

// The editors of the states of a unit keep their places 1, 2, 3 … without gaps or doubles; any number of
// states stand outside the sequence with place 0.

/// A state's place after another state's place changed from `before` to `after` (0 outside the sequence; a
/// new state comes from 0 and moves everything from its place on). States outside the sequence never move.
int renumbered(int place, int before, int after, bool inserted);

/// The highest place of the states, whichever row the table stands on.
int highestPlace(const Cursor& states, Field<int> place);

/// Moves every state but `own` to the place that the change of its place gives it, in the caller's
/// transaction.
void renumberStates(const Cursor& states, Field<QString> code, Field<int> place, const QString& own,
                    int before, int after, bool inserted);

/// The descriptions and codes of a value list of SYPOLE00, with the stored code when the list lacks it, so
/// that an action no longer offered is still shown; one empty row for a list that has none.
Items valueListWith(const QString& kind, const QString& stored);

/// What the user typed into an editable action combo over that value list: a text that names no description
/// and no code of the list is kept as a code of its own, in capitals, so that an action the list lacks is
/// saved as typed rather than lost.
void takeTypedCode(Record& row, Field<QString> code, const QString& kind, Control& box);

} // namespace tavelorn
