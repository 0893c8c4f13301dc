#pragma once

#include "platform/values/value.h"

#include <optional>

namespace tavelorn {

class Window;

// The values that an entry window keeps from one opening to the next, one user's file for all of them. A line
// is
//     window name:THISFORMSET.form1.control.value=literal
// and the literal one of 12.500, "text", CTOD("02.03.2026") and CTOT("02.03.2026 10:30:00").

/// The literal of a value: a number with three decimals and a point, a date and a date-time with their
/// markers, anything else as its text in quotes.
QString stateLiteral(const Value& value);
/// Nothing for a literal of none of the four forms; it is read as data, never run.
std::optional<Value> parseStateLiteral(QStringView literal);

/// The user's file in their temporary folder: the login in capitals + ".SET".
QString formStateFile();

/// Appends the value of every control of the window that holds one, edit boxes and grids excepted, under the
/// window's name.
void writeFormState(const Window& window, const QString& name);
/// Gives the window's controls the values of the file's lines of its name, the last line of a control
/// winning, without running any handler; then removes the file with the lines of every other window. A line
/// that names no such control, or whose literal is of no known form, is passed over.
void readFormState(Window& window, const QString& name);

} // namespace tavelorn
