#include "platform/files/file_systems.h"

#include "platform/files/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <sys/vfs.h>

namespace tavelorn {
namespace {

// The types that statfs() tells. A file system in user space (sshfs among them) may be either, and passes.
constexpr std::uint32_t networkTypes[] = {
    0x6969,     // NFS
    0x517b,     // SMB
    0xff534d42, // CIFS
    0xfe534d42, // SMB2
    0x564c,     // NCP
    0x5346414f, // AFS
    0x73757245, // Coda
    0x01021997, // 9P
    0x00c36400, // Ceph
    0x0bd00bd0, // Lustre
    0x01161970, // GFS2
    0x7461636f, // OCFS2
};

} // namespace

bool isOnNetworkShare(const QString& path) {
    QFileInfo place(resolvePath(path));
    while (!place.exists() && !place.isRoot() && place.path() != place.filePath())
        place = QFileInfo(place.path());
    struct statfs system {};
    if (statfs(place.filePath().toLocal8Bit().constData(), &system) != 0)
        return false;
    const auto type = static_cast<std::uint32_t>(system.f_type);
    return std::ranges::find(networkTypes, type) != std::end(networkTypes);
}

DiskSpace diskSpaceAt(const QString& folder) {
    const QStorageInfo disk(resolvePath(folder));
    if (!disk.isValid() || !disk.isReady())
        return {};
    // The block device's own flag, as the kernel shows it; a partition asks its whole disk.
    QString device = QFileInfo(QFile::decodeName(disk.device())).canonicalFilePath().section(u'/', -1);
    bool removable = false;
    for (int cut = 0; !device.isEmpty() && cut < 3; ++cut, device.chop(1)) {
        QFile flag("/sys/class/block/" + device + "/removable");
        if (flag.open(QIODevice::ReadOnly)) {
            removable = flag.readAll().trimmed() == "1";
            break;
        }
    }
    return {true, disk.bytesAvailable(), disk.bytesTotal(), removable};
}

} // namespace tavelorn
