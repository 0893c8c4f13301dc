#include "support/temporary_folder.h"

#include "platform/files/paths.h"
#include "platform/values/error.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <memory>

namespace tavelorn {
namespace {

QString chosenParent;

/// In memory where there is room, because durable commits are slow on a disk.
QString parentFolder() {
    if (!chosenParent.isEmpty())
        return chosenParent;
    constexpr qint64 room = 1LL << 30;
    const QString memory = "/dev/shm";
    return QFileInfo(memory).isWritable() && QStorageInfo(memory).bytesAvailable() >= room ? memory
                                                                                           : QDir::tempPath();
}

} // namespace

TemporaryFolder::TemporaryFolder()
    : folder_(parentFolder() + "/tavelorn-XXXXXX"), formerStart_(startFolder()) {
    if (!folder_.isValid())
        throw Error("No temporary folder: " + folder_.errorString());
    setStartFolder(path());
}

void TemporaryFolder::placeAllIn(const QString& parent) {
    chosenParent = parent;
}

TemporaryFolder::~TemporaryFolder() {
    setStartFolder(formerStart_);
}

QString runFolder() {
    static const std::unique_ptr<QTemporaryDir> folder = [] {
        auto made = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/tavelorn-run-XXXXXX");
        if (!made->isValid())
            throw Error("No folder for the run: " + made->errorString());
        if (qEnvironmentVariableIsSet("TAVELORN_KEEP_RUN_FOLDER")) {
            made->setAutoRemove(false);
            qInfo("What this run leaves to be looked at is in %s", qPrintable(made->path()));
        }
        return made;
    }();
    return folder->path();
}

QString inRunFolder(const QString& name) {
    const QString path = runFolder() + "/" + name;
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

} // namespace tavelorn
