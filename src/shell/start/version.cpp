/*
 * Compares the running program with the one in the start folder and gives way to a newer one. Both
 * version readers rest on versionMark: one takes it from memory, the other searches a file's bytes
 * for the same lead, so a changed text before "=" makes existing program files unrecognizable.
 */
#include "shell/start/version.h"

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/files/programs.h"
#include "platform/values/text.h"
#include "shell/attempt.h"

#include <QFileInfo>

namespace tavelorn {
namespace {

/// Stands in the program file, where FileVersion() finds it by the part before the "=".
const char versionMark[] = "@(#)Tavelorn FileVersion=" PROGRAM_VERSION;

void startUpdater(const QString& source, const QString& target, const QStringList& arguments) {
    // This updater is preferred and also gets up to four of the command line's arguments; the
    // other gets the two paths alone.
    if (fileExists("NOPRZDROJ.EXE"))
        startProgram("NOPRZDROJ.EXE", QStringList{source, target} + arguments.mid(0, 4));
    else if (fileExists("OPRZDROJ.EXE"))
        startProgram("OPRZDROJ.EXE", {source, target});
    else
        showError("Spouštěná verze programu neodpovídá\naktuální verzi programu.\n\n"
                  "Zaktualizujte si spouštěný soubor\n" +
                  target + "\naktuálním souborem\n" + source);
}

} // namespace

QString programVersion() {
    return QString(versionMark).section(u'=', 1);
}

QString FileVersion(const QString& path) {
    if (!fileExists(path))
        return {};
    const QByteArray lead = QByteArray(versionMark).split('=').first() + '=';
    const QByteArray content = readBytes(path);
    const qsizetype at = content.indexOf(lead);
    // Without a length, fromLatin1() stops at the zero byte that ends the mark in the file.
    return at < 0 ? QString() : QString::fromLatin1(content.constData() + at + lead.size());
}

QString normalizedVersion(const QString& version) {
    QStringList groups;
    // Padding makes text order agree with number order: "0.10.0" gives 0000.0010.0000, which is
    // above 0000.0009.0000.
    for (int group = 0; group < 3; ++group)
        groups << paddedLeft(version.section(u'.', group, group), 4, u'0');
    return groups.join(u'.');
}

bool leaveToUpdater(const QString& runningProgram, const QStringList& arguments) {
    const QString source = resolvePath(fileNameOf(runningProgram));
    if (QFileInfo(source) == QFileInfo(runningProgram))
        return false;

    QString current;
    attempt([&] { current = FileVersion(source); });
    // A missing source leaves current empty, which compares as the lowest version. Programs that
    // differ only in a fourth group count as equal.
    if (normalizedVersion(programVersion()) >= normalizedVersion(current))
        return false;
    attempt([&] { startUpdater(source, runningProgram, arguments); });
    return true;
}

} // namespace tavelorn
