#pragma once

#include "platform/forms/lists/items.h"
#include "platform/values/decimal.h"
#include "platform/values/record.h"

#include <functional>

namespace tavelorn {

// What a location holds of the wire that a page may take as its input, built each time a list gets the focus
// from the stock states and FIFO layers of the current stock unit.

/// An empty entry, then each grade of `jakosti` of which rod of the diameter is in stock: grade and stock.
Items gradeList(const QString& location, Decimal diameter);
/// Each winding value in stock of the kind and diameter (a coil code's positions 6 to 15, so that it restores
/// the whole code): value, the description of its winding, stock.
Items windingList(const QString& location, const QString& kind, Decimal diameter);
/// An empty entry, then each batch in stock (the serial numbers' states) whose code begins with the input
/// code: its text, the rest of the code and what is left of it. `total` becomes all that is left of them. A
/// page that cannot take some batches leaves out those that `offered` refuses.
Items batchList(const QString& location, const QString& inputCode, Decimal& total,
                const std::function<bool(const QString& batch)>& offered = {});
/// A batch text as the foreman reads it: its elements without their padding, "–" for one left empty and none
/// after the last that is filled, as "C9D | M | – | TA" for "C9D       |M |  |TA|". The material dialog's
/// text reads so too, by its own separator "*" and with its winding in front ("K0800 \\ – * M * Z"). A text
/// without separators stays as it is.
QString readableBatch(const QString& text);
/// What a grid's batch column shows of its row: the readable text of the field.
Value shownBatch(const Record& row, const QString& field);
/// The entries of batchList() with the readable text in front and the text itself, which the page keeps,
/// last: readable text, rest of the code, what is left, text.
Items readableBatches(const Items& batches);

/// An empty entry, then the values that `valueOf` makes of the codes in stock at the location that begin with
/// one of `starts`, by value: value and what is in stock under it.
Items stockValueList(const QString& location, const QStringList& starts,
                     const std::function<QString(const QString& code)>& valueOf);
/// An empty entry, then each granulate (a code beginning with "G") in stock at the location: code, the
/// description of its card (the code without one) and its stock.
Items granulateList(const QString& location);

} // namespace tavelorn
