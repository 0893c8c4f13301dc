#pragma once

#include <QByteArray>
#include <QStringList>

#include <chrono>

namespace tavelorn {

// No shell is involved: each argument reaches the program as it is. The program is a path of the
// installation or a name on the search path, and runs in the start folder. Throws Error when it cannot start.

/// Whether a program can be started by that name: an executable file of the start folder (or of the path
/// given), or a name found on the search path.
bool programExists(const QString& program);

/// Starts a program and leaves it running.
void startProgram(const QString& program, const QStringList& arguments);

struct ProgramResult {
    int exitCode = 0;
    QByteArray output;
    QByteArray errors;
};

/// Waits for the program. One that crashes, or outlasts `patience` and is stopped, throws Error.
ProgramResult runProgram(const QString& program, const QStringList& arguments,
                         std::chrono::milliseconds patience = std::chrono::minutes(2));

/// As runProgram(), with `input` on the program's standard input, then its end: the way to hand a program a
/// secret, which its arguments would show to every account of the machine.
ProgramResult runProgramWithInput(const QString& program, const QStringList& arguments,
                                  const QByteArray& input,
                                  std::chrono::milliseconds patience = std::chrono::minutes(2));

/// The words of options that a setting holds, split as a shell would split them, each to be one argument.
QStringList splitArguments(const QString& options);

/// A command line of a setting, its words split as a shell would split them but run without one. Throws Error
/// as runProgram() does, and for an empty line.
ProgramResult runCommandLine(const QString& line,
                             std::chrono::milliseconds patience = std::chrono::minutes(2));

} // namespace tavelorn
