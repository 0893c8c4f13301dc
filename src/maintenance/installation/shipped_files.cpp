/*
 * Brings shipped files into an installation, with a different rule for each kind of file. Source
 * files are copied, start lists are written only where none exists, settings files gain just the
 * keys they lack, and a layout is replaced only while it still equals the one shipped last. That
 * last rule needs a memory between calls: the checksums that installLayouts() answers have to be
 * handed back to it as `before`.
 */
#include "maintenance/installation/shipped_files.h"

#include "platform/files/files.h"
#include "platform/files/group_files.h"
#include "platform/files/paths.h"
#include "platform/values/text.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace tavelorn {
namespace {

QString checksumOf(const QByteArray& content) {
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex());
}

/// Each missing key comes with the lines that explain it, which stand above it.
void addMissingKeys(const QString& shipped, const QString& file) {
    // An entry runs from the text after the previous one to its closing tag and the white space
    // behind it. Neither the explaining lines nor the value may hold a "<", which would end the
    // match.
    static const QRegularExpression entry(R"([^<]*(<\w+>)[^<]*</\w+>\s*)");
    const QString present = fileExists(file) ? readText(file) : QString();
    QString missing;
    for (const QRegularExpressionMatch& key : entry.globalMatch(shipped)) {
        // Only the opening tag is looked for, so a key with another value or in another case
        // counts as present.
        if (!present.contains(key.captured(1), Qt::CaseInsensitive))
            missing += key.captured();
    }
    if (!missing.isEmpty())
        writeText(file, present + (present.isEmpty() || present.endsWith(u'\n') ? "" : "\n") + missing);
}

} // namespace

void installSourceFiles(const QString& sampleFolder, const QString& templateFolder) {
    for (const QString& file : listFiles(sampleFolder, "*.PRG"))
        copyFile(sampleFolder + file, asFolder(templateFolder) + upper(file));
}

void installStartFiles(const QString& sampleFolder) {
    for (const QString& file : listFiles(sampleFolder, "*.INI")) {
        if (!fileExists(upper(file)))
            writeText(upper(file), QString::fromUtf8(readBytes(sampleFolder + file)), CodePage::Cp1250);
    }
}

void installSettings(const QString& dataFolder) {
    for (const QString& file : listFiles(dataFolder, "*.ini"))
        addMissingKeys(QString::fromUtf8(readBytes(dataFolder + file)), file);
}

QJsonObject installLayouts(const QString& dataFolder, const QStringList& folders, const QJsonObject& before) {
    for (const QString& folder : folders)
        makeGroupFolder(folder);

    const QString source = asFolder(dataFolder + "layouts");
    QJsonObject shipped;
    for (const QString& layout : folderExists(source) ? listFiles(source) : QStringList()) {
        if (layout == "README.md")
            continue;
        const QByteArray content = readBytes(source + layout);
        // A layout that was not shipped before has no last checksum, so a file of that name
        // already in a folder stays.
        const QString checksum = checksumOf(content), last = before.value(layout).toString();
        shipped.insert(layout, checksum);
        for (const QString& folder : folders) {
            const QString path = asFolder(folder) + layout;
            // If A was shipped last and B is now, a folder with A gets B, one with a user's C
            // keeps C, and one without the file gets B.
            if (!fileExists(path) || (checksum != last && checksumOf(readBytes(path)) == last))
                writeBytes(path, content);
        }
    }
    return shipped;
}

} // namespace tavelorn
