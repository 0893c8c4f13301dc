/*
 * Makes a new folder under the system's temporary path for each object, owned through a
 * QTemporaryDir that removes it at the end.
 */
#include "platform/files/work_folders.h"

#include "platform/values/error.h"

#include <QDir>
#include <QTemporaryDir>

namespace tavelorn {

WorkFolder::WorkFolder() : folder_(std::make_unique<QTemporaryDir>(QDir::tempPath() + "/tavelorn-XXXXXX")) {
    if (!folder_->isValid())
        throw Error("Nelze vytvořit pracovní adresář v " + QDir::tempPath() + ": " + folder_->errorString());
    path_ = folder_->path() + "/";
}

WorkFolder::~WorkFolder() = default;

} // namespace tavelorn
