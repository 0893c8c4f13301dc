#pragma once

#include "platform/values/value.h"

#include <QStringList>

#include <functional>
#include <span>

namespace tavelorn {

/// Which window classes a call would create; a routine that it would pass the work to is written "NAME()". It
/// gets the call's arguments; one that is not written out as a constant is false.
using ClassesOpened = std::function<QStringList(std::span<const Value> arguments)>;

/// Tells the menus that a routine is of no use without those classes. It belongs beside the routine's
/// registration.
void declareLauncher(const QString& routine, ClassesOpened classes);
/// For a launcher of a fixed class, or of none, and of those that the arguments at these positions (from 0)
/// name.
void declareLauncher(const QString& routine, const QString& fixedClass, std::vector<int> classArguments = {});

/// Whether the registry has a class, or with "()" after the name a routine.
bool isRegistered(const QString& name);

/// The routines and classes that a command or a formula needs and the registry lacks, in upper case. Throws
/// FormulaError when the text cannot be read.
QStringList missingNames(const QString& command);

} // namespace tavelorn
