#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

namespace tavelorn {

/// A folder of the user's own among the system's temporary files, which goes with everything in it when
/// this ends. Two users, or two runs, never share one.
class WorkFolder {
public:
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    /// Absolute, ending with its separator.
    const QString& path() const { return path_; }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;
};

} // namespace tavelorn
