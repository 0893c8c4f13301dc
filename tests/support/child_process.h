#pragma once

#include <QProcess>
#include <QStringList>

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
    /// Sends a line and reads the answer.
    QString ask(const QString& line);

    /// Ends it with no chance to clean up, and waits until it is gone.
    void kill();
    /// Closes its input and waits for it to end. Gives the exit code, or -1 when it crashed or was killed.
    int wait();

private:
    QProcess process_;
};

} // namespace tavelorn
