#pragma once

#include "platform/files/firm_archive.h"
#include "platform/forms/window.h"

namespace tavelorn {

class ProgressBar;

/// The restorer: unpacks a firm archive, whole or in volumes, into a target folder.
class dekomprese : public Window {
public:
    /// An empty `target` is DOCDATA\.
    explicit dekomprese(const QString& archive = {}, const QString& target = {});

    /// Restores and closes the window; without an archive chosen it only says so. What was read, or nothing
    /// when nothing was restored.
    std::optional<archive::Reading> arch();
    /// What the last run restored.
    const std::optional<archive::Reading>& restored() const { return restored_; }

private:
    Layout layout() override;
    void status(const QString& text);

    QString cil_;    ///< the chosen archive file
    QString cildir_; ///< the target folder
    QString hlas_;
    bool busy_ = false;
    ProgressBar* progress_ = nullptr;
    std::optional<archive::Reading> restored_;
};

} // namespace tavelorn
