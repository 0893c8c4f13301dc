#pragma once

#include "core/web/ftp_client.h"

#include <QSize>

namespace tavelorn {

// A web shop shows each item's pictures and its PDF documents from its own server. These send there what
// changed in size since the last run, in the current remote folder of the client.

/// `Copy_obr`: the pictures NAME_1.jpg to NAME_4.jpg of the local folder, at most 500 pixels wide, and their
/// previews in the subfolder "pre/", under names one number lower (NAME_1 is NAME). The scaled pictures are
/// made in the work folder and removed from it.
void Copy_obr(FTPForm& client, const QString& localFolder, NameCase nameCase, const QString& workFolder);

/// `Copy_docs`: the files of the item documents of that type in SKDOCS01 of the data folder, each compared
/// with the server's file named after the item; the server's file of a cancelled document is removed unless
/// the item has another of that type.
void Copy_docs(FTPForm& client, const QString& dataFolder, NameCase nameCase, const QString& type);

/// The size of a picture in the shop or among the previews, keeping its ratio.
QSize shopPictureSize(QSize picture, const QString& name, bool preview);
/// The server's name of a picture of the item folder, in capitals.
QString shopPictureName(const QString& localName);

} // namespace tavelorn
