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

} // namespace tavelorn
