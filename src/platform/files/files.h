#pragma once

#include "platform/values/code_page.h"
#include "platform/values/date.h"

#include <QStringList>

namespace tavelorn {

// Whatever fails here throws Error with the path and the system's reason.

bool fileExists(const QString& path);
bool folderExists(const QString& path);
/// Names without the folder, in order.
QStringList listFiles(const QString& folder, const QString& mask = "*");
QStringList listFolders(const QString& folder);
qint64 fileSize(const QString& path);
/// Whether accounts other than the file's owner and its group have any right on it (a link counts by its
/// target).
bool openToOthers(const QString& path);
DateTime modifiedAt(const QString& path);

QByteArray readBytes(const QString& path);
/// Replaces the file in one step: a failure leaves the old content.
void writeBytes(const QString& path, QByteArrayView content);
/// Makes a new file that only the account which makes it may read and write; fails when the file is there.
void writePrivateBytes(const QString& path, QByteArrayView content);
void appendBytes(const QString& path, QByteArrayView content);

QString readText(const QString& path, CodePage page = CodePage::Cp1250);
void writeText(const QString& path, const QString& text, CodePage page = CodePage::Cp1250);
/// Writes the file in place and does not wait for the disk: for a file that the program reads back itself at
/// once and needs no more after a crash, such as a message handed from one step to the next. A failure may
/// leave the file cut short.
void writeScratchText(const QString& path, const QString& text, CodePage page = CodePage::Cp1250);
void appendText(const QString& path, const QString& text, CodePage page = CodePage::Cp1250);

/// Also makes the missing folders above it.
void makeFolder(const QString& path);
/// Replaces the target.
void copyFile(const QString& from, const QString& to);
/// A file or a folder; the target must not exist.
void renamePath(const QString& from, const QString& to);
/// What is missing already is no failure.
void removeFile(const QString& path);
/// Into the desktop's trash, from where the user can take it back.
void moveToTrash(const QString& path);
void removeFolder(const QString& path);

} // namespace tavelorn
