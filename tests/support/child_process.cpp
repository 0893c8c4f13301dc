/*
 * Wraps a QProcess in calls that block, since the test has no event loop of its own here to serve
 * the process. A wait that fails goes through require(), which throws an Error with the program's
 * name and Qt's reason; kill() alone ignores the outcome, and the destructor relies on it. Error
 * output is forwarded, so that only standard output carries answers.
 */
#include "support/child_process.h"

#include "platform/files/paths.h"
#include "platform/values/error.h"

#include <QDir>
#include <QFile>

namespace tavelorn {
namespace {

constexpr int patienceMs = 30'000;

void require(bool done, const QProcess& process, const char* failure) {
    if (!done)
        throw Error(QString("%1 %2: %3").arg(process.program(), failure, process.errorString()));
}

} // namespace

ChildProcess::ChildProcess(const QString& program, const QStringList& arguments, const QString& folder) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setWorkingDirectory(folder.isEmpty() ? startFolder() : folder);
    // An absolute path passes through unchanged; a bare name is looked up in PROGRAMS_FOLDER.
    process_.start(QDir(PROGRAMS_FOLDER).absoluteFilePath(program), arguments);
    require(process_.waitForStarted(patienceMs), process_, "did not start");
}

ChildProcess::~ChildProcess() {
    kill();
}

void ChildProcess::send(const QString& line) {
    process_.write(line.toUtf8() + '\n');
    // write() only fills a buffer, which these waits empty into the pipe.
    while (process_.bytesToWrite() > 0)
        require(process_.waitForBytesWritten(patienceMs), process_, "does not listen");
}

QString ChildProcess::readLine() {
    while (!process_.canReadLine())
        require(process_.waitForReadyRead(patienceMs), process_, "did not answer");
    return QString::fromUtf8(process_.readLine().chopped(1));
}

QString ChildProcess::readLineWhileWorking(std::chrono::milliseconds stillness) {
    std::chrono::nanoseconds worked = processorTime();
    while (!process_.canReadLine()) {
        if (process_.waitForReadyRead(int(stillness.count())))
            continue;
        const std::chrono::nanoseconds now = processorTime();
        // Silence alone is no failure: if the counter went from 5 ms to 7 ms the wait goes on, and
        // if it still stands at 7 ms after the next silence the wait ends.
        require(isRunning() && std::exchange(worked, now) != now, process_, "stopped working without an answer");
    }
    return QString::fromUtf8(process_.readLine().chopped(1));
}

QString ChildProcess::ask(const QString& line) {
    send(line);
    return readLine();
}

void ChildProcess::kill() {
    process_.kill();
    process_.waitForFinished(patienceMs);
}

std::chrono::nanoseconds ChildProcess::processorTime() const {
    // The first figure is the time on a processor in nanoseconds, which the scheduler counts exactly.
    QFile figures(QString("/proc/%1/schedstat").arg(process_.processId()));
    if (!isRunning() || !figures.open(QIODevice::ReadOnly))
        return {};
    return std::chrono::nanoseconds(figures.readAll().split(' ').value(0).toLongLong());
}

int ChildProcess::wait(std::chrono::milliseconds patience) {
    process_.closeWriteChannel();
    // waitForFinished() gives false for a process that has already ended, which would pass for a
    // failure.
    if (process_.state() != QProcess::NotRunning)
        require(process_.waitForFinished(int(patience.count())), process_, "did not end");
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

} // namespace tavelorn
