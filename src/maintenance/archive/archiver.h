#pragma once

#include "platform/forms/window.h"

namespace tavelorn {

class ProgressBar;

/// What the archiver and the restorer say of the library that they compress with.
inline const QString zlibCredit =
    "Komprese využívá knihovny ZLIB.  Autoři této knihovny jsou členy sdružení INFO-ZIP.";

/// The archiver: packs the files of a folder into a firm archive and puts it into a target folder.
class komprese : public Window {
public:
    /// An empty `source` is the open firm's folder; a `targetFile` gives the archive's folder and name.
    explicit komprese(const QString& source = {}, const QString& targetFile = {}, const QString& unused = {},
                      int level = 6);

    /// Sets the folder that the archive goes to.
    void setTarget(const QString& folder) { cil_ = folder; }
    /// Packs and places the archive, and closes the window; without a source it only says so. True when the
    /// archive is in the target.
    bool arch();

private:
    Layout layout() override;
    void setBusy(bool busy);
    void status(const QString& text);

    QString data_;  ///< the source folder
    QString jmeno_; ///< the archive's name
    QString cil_;   ///< the target folder
    int level_ = 6;
    QString hlas_;
    bool showsSourceChoice_ = false;
    bool busy_ = false;
    ProgressBar* progress_ = nullptr;
};

} // namespace tavelorn
