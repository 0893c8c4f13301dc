#include "platform/files/runnable_files.h"

#include "platform/files/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>

namespace tavelorn {
namespace {

/// Kinds that desktops run, launch or install rather than show.
const QSet<QString>& runnableKinds() {
    static const QSet<QString> kinds{
        "desktop", "appimage", "flatpakref", "flatpakrepo", "snap", "deb",  "rpm",     "run", "bin", "sh",
        "bash",    "zsh",      "ksh",        "csh",         "tcsh", "fish", "command", "py",  "pyc", "pyw",
        "pl",      "rb",       "php",        "tcl",         "lua",  "jar",  "jnlp",    "exe", "com", "bat",
        "cmd",     "msi",      "msp",        "msc",         "scr",  "pif",  "cpl",     "lnk", "url", "hta",
        "reg",     "vb",       "vbs",        "vbe",         "js",   "jse",  "wsf",     "wsh", "ps1", "psm1"};
    return kinds;
}

/// Kinds that a desktop shows in their viewer or editor, whatever the mode of the file says.
const QSet<QString>& documentKinds() {
    static const QSet<QString> kinds{"pdf", "jpg",  "jpeg", "png",  "gif", "bmp",   "tif",   "tiff", "webp",
                                     "doc", "docx", "xls",  "xlsx", "ppt", "pptx",  "odt",   "ods",  "odp",
                                     "odg", "rtf",  "txt",  "csv",  "xml", "isdoc", "isdocx"};
    return kinds;
}

QString kindOf(const QString& path) {
    return QFileInfo(path).suffix().toLower();
}

/// The bytes that tell a program: an ELF header, an interpreter line, a Windows executable (its DOS header
/// pointing at a PE header) or a desktop entry after the comments above it.
bool beginsAsProgram(const QByteArray& start) {
    if (start.startsWith("\177ELF") || start.startsWith("#!"))
        return true;
    if (start.startsWith("MZ") && start.size() >= 0x40) {
        const auto* header = reinterpret_cast<const unsigned char*>(start.constData());
        const qsizetype pe =
            header[0x3c] | header[0x3d] << 8 | header[0x3e] << 16 | qsizetype(header[0x3f]) << 24;
        if (pe >= 2 && pe + 4 <= start.size() && start.mid(pe, 4) == QByteArray("PE\0\0", 4))
            return true;
    }
    for (const QByteArray& line : start.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        return trimmed == "[Desktop Entry]";
    }
    return false;
}

bool mayBeExecuted(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

} // namespace

bool runsWhenOpened(const QString& path) {
    const QString given = resolvePath(path);
    const QString target = QFileInfo(given).canonicalFilePath();
    for (const QString& name : {given, target})
        if (runnableKinds().contains(kindOf(name)))
            return true;
    QFile file(given);
    if (file.open(QIODevice::ReadOnly) && beginsAsProgram(file.read(4096)))
        return true;
    const QString kind = kindOf(target.isEmpty() ? given : target);
    return mayBeExecuted(given) &&
           !(documentKinds().contains(kind) && documentKinds().contains(kindOf(given)));
}

} // namespace tavelorn
