#pragma once

#include "platform/files/file_locks.h"

namespace tavelorn {

/// A file held open to show that its owner lives. It is free the moment the owner dies.
class LifeSign {
public:
    enum class State { Missing, Abandoned, Held };

    /// Creates the file and holds it. Throws Error when somebody holds it already.
    explicit LifeSign(const QString& path);
    /// The same, but null when somebody holds it already.
    static std::unique_ptr<LifeSign> tryHold(const QString& path);
    /// Removes the file.
    ~LifeSign();

    /// A sign held by this very process is Held too.
    static State test(const QString& path);
    /// Clears away the sign of a dead owner and tells whether the name is free now. Unlike test() followed by
    /// removeFile(), it never removes a sign that somebody is just taking.
    static bool removeIfAbandoned(const QString& path);

private:
    struct Unheld {};
    LifeSign(const QString& path, Unheld) : path_(path) {}
    /// False when somebody holds it already.
    bool take();

    QString path_;
    std::unique_ptr<FileLocks> locks_;
};

} // namespace tavelorn
