#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tavelorn {

/// An empty folder that is the start folder for this scope, and is then removed with all that it holds.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();

    /// Absolute, without a separator at the end.
    QString path() const { return folder_.path(); }

    /// For measurements that need a real disk. By default the folders are in memory, where there is room.
    static void placeAllIn(const QString& parent);

private:
    QTemporaryDir folder_;
    QString formerStart_;
};

/// The folder of this run of the test program, for what a test leaves to be looked at, such as pictures of
/// its windows: made at the first call, under the system's temporary folder, so that runs at the same time
/// keep apart. It goes as the program ends, unless TAVELORN_KEEP_RUN_FOLDER is set; then it says where it is.
QString runFolder();
/// A file of that name, which may lead through folders of its own, in the folder of this run.
QString inRunFolder(const QString& name);

} // namespace tavelorn
