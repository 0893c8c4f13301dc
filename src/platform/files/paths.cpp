/*
 * Translates between the stored spelling of paths and the system's, and takes paths and names
 * apart as text. Resolving and storing both depend on one start folder shared by the whole
 * process, so changing it changes what every relative path means. The splitting functions, mask
 * matching and name cleaning never touch the disk.
 */
#include "platform/files/paths.h"

#include "platform/values/text.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tavelorn {
namespace {

// The current folder is read once, at the first call; a later change of the process's folder has
// no effect here.
QString& currentStartFolder() {
    static QString folder = QDir::currentPath();
    return folder;
}

bool isSeparator(QChar c) {
    return c == u'\\' || c == u'/';
}

// Without a separator both searches give -1, so the result is 0 and the whole path is the name.
qsizetype nameStart(const QString& path) {
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1;
}

/// The name as the folder spells it; `folder` ends with a slash.
QString spellingIn(const QString& folder, const QString& name) {
    if (QFileInfo::exists(folder + name))
        return name;
    const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    // Sorted by name, so that among entries differing only in case the choice does not depend on
    // the disk's order.
    for (const QString& entry : QDir(folder).entryList(everything, QDir::Name)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

} // namespace

QString startFolder() {
    return currentStartFolder();
}

// A relative folder is resolved against the start folder still in force, not the process's current
// one.
void setStartFolder(const QString& folder) {
    currentStartFolder() = resolvePath(folder);
}

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir::cleanPath(documents.isEmpty() ? QDir::homePath() : documents);
}

QString dialogStart(const QString& path) {
    if (!folderOf(path).isEmpty())
        return path;
    return asFolder(documentsFolder()) + fileNameOf(path);
}

QString resolvePath(const QString& path) {
    const QString slashed = trimmedRight(path).replace(u'\\', u'/');
    const QString absolute =
        QDir::cleanPath(slashed.startsWith(u'/') ? slashed : startFolder() + u'/' + slashed);
    if (QFileInfo::exists(absolute))
        return absolute;

    // Rebuilt from the root, since each listing needs the true spelling of the folder above it.
    // Below a missing step there is nothing to list, so the remaining steps stay as given.
    QString resolved;
    for (const QString& step : absolute.split(u'/', Qt::SkipEmptyParts)) {
        resolved += u'/';
        resolved += spellingIn(resolved, step);
    }
    return resolved;
}

QString storedPath(const QString& systemPath) {
    const QString inside = asFolder(startFolder());
    const QString path = QDir::cleanPath(systemPath);
    // Compared with closing separators, so /srv/app2 does not count as inside /srv/app, while
    // /srv/app itself does and becomes the empty path.
    if (!asFolder(path).startsWith(inside))
        return systemPath;
    const QString relative = path.mid(inside.size()).replace(u'/', u'\\');
    // cleanPath dropped the closing slash, so the original is asked whether a folder was meant.
    return systemPath.endsWith(u'/') ? asFolder(relative) : relative;
}

QString asFolder(const QString& path) {
    QString folder = trimmedRight(path);
    if (folder.isEmpty())
        return folder;
    // The first character decides: a system path closes with a slash, a stored one with a
    // backslash. A lone "/" is chopped to nothing and gets its slash back.
    const QChar separator = folder.startsWith(u'/') ? u'/' : u'\\';
    while (!folder.isEmpty() && isSeparator(folder.back()))
        folder.chop(1);
    return folder + separator;
}

QString folderOf(const QString& path) {
    return path.left(nameStart(path));
}

QString fileNameOf(const QString& path) {
    return trimmedRight(path.mid(nameStart(path)));
}

QString baseNameOf(const QString& path) {
    const QString name = fileNameOf(path);
    return name.contains(u'.') ? name.left(name.lastIndexOf(u'.')) : name;
}

// The 1 skips the dot: SYERHL00.DBF has a base of 8, so the extension starts at 9. Without a dot
// the start lies past the end and the result is empty.
QString extensionOf(const QString& path) {
    return fileNameOf(path).mid(baseNameOf(path).size() + 1);
}

bool matchesMask(const QString& name, const QString& mask) {
    // On a mismatch the last star takes one more character and the rest is tried again.
    qsizetype inName = 0;
    // For "*ab" against "aab", b fails on the second a; the star then takes the first a, and "ab"
    // fits the rest.
    qsizetype inMask = 0;
    qsizetype star = -1;
    qsizetype starEnd = 0;
    while (inName < name.size()) {
        const QChar wanted = inMask < mask.size() ? mask[inMask] : QChar();
        if (wanted == u'*') {
            star = inMask++;
            starEnd = inName;
        } else if (inMask < mask.size() && (wanted == u'?' || wanted.toUpper() == name[inName].toUpper())) {
            ++inMask;
            ++inName;
        } else if (star >= 0) {
            inMask = star + 1;
            inName = ++starEnd;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which may stand for nothing, can remain in the mask.
    return std::all_of(mask.begin() + inMask, mask.end(), [](QChar c) { return c == u'*'; });
}

QString safeFileName(const QString& text) {
    QString name = text.trimmed();
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    // Leading dots go after the replacement, so "../x" becomes ".._x" and then "_x".
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name.trimmed();
}

} // namespace tavelorn
