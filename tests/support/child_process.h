#pragma once

#include <QProcess>
#include <QStringList>

#include <chrono>

namespace tavelorn {

/// A second process that a test talks to line by line, through its standard input and output. It runs in the
/// start folder and is killed with this object. Whatever fails or takes half a minute throws Error.
class ChildProcess {
public:
    /// `program` is a path, or the name of a program built beside the test program. It runs in `folder`, or
    /// when that is empty in the start folder.
    explicit ChildProcess(const QString& program, const QStringList& arguments = {},
                          const QString& folder = {});
    ~ChildProcess();

    void send(const QString& line);
    /// Waits for the next line and gives it without its end.
    QString readLine();
    /// Waits for the next line for as long as it runs and works, however slowly a loaded machine lets it:
    /// only so long a time in which it has used no processor time at all ends the wait, as a hang.
    QString readLineWhileWorking(std::chrono::milliseconds stillness = std::chrono::seconds(30));
    /// Sends a line and reads the answer.
    QString ask(const QString& line);

    /// Ends it with no chance to clean up, and waits until it is gone.
    void kill();
    /// Closes its input and waits for it to end, for at most `patience`. Gives the exit code, or -1 when it
    /// crashed or was killed.
    int wait(std::chrono::milliseconds patience = std::chrono::seconds(30));

    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    /// The processor time that it has used so far; none once it has ended.
    std::chrono::nanoseconds processorTime() const;

private:
    QProcess process_;
};

} // namespace tavelorn
