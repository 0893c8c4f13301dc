/*
 * Starts other programs directly through QProcess, either detached or waited for with a time
 * limit. Each way in goes through prepare(), which settles the program, its arguments and its
 * folder; the waiting ones end in finished(), which turns a timeout or crash into Error and
 * otherwise returns the exit code and both outputs.
 */
#include "platform/files/programs.h"

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/values/error.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tavelorn {
namespace {

void prepare(QProcess& process, const QString& program, const QStringList& arguments) {
    // A name with a folder, or one that is found as a file, is resolved to a full path; another
    // bare name is left for QProcess to look up on the search path.
    const bool isPath = !folderOf(program).isEmpty() || fileExists(program);
    process.setProgram(isPath ? resolvePath(program) : program);
    process.setArguments(arguments);
    process.setWorkingDirectory(startFolder());
}

[[noreturn]] void cannotStart(const QProcess& process, const QString& program) {
    throw Error(QString("Program %1 nelze spustit: %2").arg(program, process.errorString()));
}

void start(QProcess& process, const QString& program) {
    process.start();
    if (!process.waitForStarted())
        cannotStart(process, program);
}

ProgramResult finished(QProcess& process, const QString& program, std::chrono::milliseconds patience) {
    // QProcess takes an int and reads -1 as no limit, so a negative patience becomes 0 and one
    // beyond 2147483647 ms, nearly 25 days, is cut to that.
    const auto limit = std::clamp<std::int64_t>(patience.count(), 0, std::numeric_limits<int>::max());
    if (!process.waitForFinished(static_cast<int>(limit))) {
        process.kill();
        // Waits for the killed process to end before its QProcess is destroyed.
        process.waitForFinished();
        throw Error(QString("Program %1 neskončil včas a byl ukončen.").arg(program));
    }
    if (process.exitStatus() == QProcess::CrashExit)
        throw Error(QString("Program %1 havaroval.").arg(program));
    // A nonzero exit code is no error here; judging it is left to the caller.
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

bool programExists(const QString& program) {
    const QFileInfo file(resolvePath(program));
    if (file.isFile() && file.isExecutable())
        return true;
    // Only a bare name may fall back on the search path; one with a folder must be found there.
    return folderOf(program).isEmpty() && !QStandardPaths::findExecutable(program).isEmpty();
}

void startProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    prepare(process, program, arguments);
    // A program that reads its input meets the end at once instead of waiting for someone to type.
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached())
        cannotStart(process, program);
}

ProgramResult runProgram(const QString& program, const QStringList& arguments,
                         std::chrono::milliseconds patience) {
    QProcess process;
    prepare(process, program, arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    start(process, program);
    return finished(process, program, patience);
}

ProgramResult runProgramWithInput(const QString& program, const QStringList& arguments,
                                  const QByteArray& input, std::chrono::milliseconds patience) {
    QProcess process;
    prepare(process, program, arguments);
    start(process, program);
    // What the program leaves unread is no failure: the pipe closes as it ends.
    process.write(input);
    // Closes only after the buffered input is written, which happens during the wait in
    // finished(). Without it, a program reading to the end would wait until it is killed.
    process.closeWriteChannel();
    return finished(process, program, patience);
}

QStringList splitArguments(const QString& options) {
    return QProcess::splitCommand(options);
}

ProgramResult runCommandLine(const QString& line, std::chrono::milliseconds patience) {
    const QStringList words = splitArguments(line);
    // Blank lines give no words too, and first() needs at least one.
    if (words.isEmpty())
        throw Error("Příkaz k spuštění je prázdný.");
    return runProgram(words.first(), words.mid(1), patience);
}

} // namespace tavelorn
