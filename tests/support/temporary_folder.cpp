#include "support/temporary_folder.h"

#include "platform/files/paths.h"
#include "platform/values/error.h"

#include <QStorageInfo>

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

} // namespace tavelorn
