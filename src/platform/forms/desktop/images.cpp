/*
 * Turns picture bytes into JPEG, measures them, and opens files in the program that the desktop
 * has for them. The picture functions decode through pictureOf() and, where they write, encode
 * through jpegOf(), so unreadable input and a failed save both surface as an Error. Opening goes
 * through one process-wide function that can be replaced, which FileOpenerScope swaps in and puts
 * back.
 */
#include "platform/forms/images.h"

#include "platform/files/runnable_files.h"
#include "platform/forms/desktop.h"
#include "platform/forms/prompter.h"
#include "platform/values/error.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QUrl>

#include <utility>

namespace tavelorn {

namespace {

QImage pictureOf(const QByteArray& picture) {
    QImage image = QImage::fromData(picture);
    if (image.isNull())
        throw Error("Soubor není obrázek, který lze přečíst.");
    return image;
}

QByteArray jpegOf(const QImage& image, int quality) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", quality))
        throw Error("Obrázek nelze uložit ve formátu JPEG.");
    return jpeg;
}

} // namespace

QByteArray asJpeg(const QByteArray& picture, int quality) {
    return jpegOf(pictureOf(picture), quality);
}

QSize pictureSize(const QByteArray& picture) {
    return pictureOf(picture).size();
}

// Stretches to exactly the given size, whatever the proportions. A side below 1 becomes 1, so 0 x
// 40 gives 1 x 40, since Qt answers an empty size with a null image, which cannot be saved.
QByteArray scaledJpeg(const QByteArray& picture, QSize size, int quality) {
    const QImage scaled =
        pictureOf(picture).scaled(size.expandedTo({1, 1}), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return jpegOf(scaled, quality);
}

namespace {

std::function<bool(const QString&)>& fileOpener() {
    static std::function<bool(const QString&)> opener;
    return opener;
}

} // namespace

bool openInItsProgram(const QString& systemPath) {
    // The path comes from a row that any user may have recorded, and the desktop would run a program or a
    // launcher for whoever clicked, with their rights.
    if (runsWhenOpened(systemPath)) {
        prompter().ask(
            {.text = QString("Soubor %1 nelze otevřít: je to program, skript nebo spouštěč a otevřením by "
                             "se spustil. Otevřít lze jen dokument, např. PDF, obrázek nebo soubor "
                             "kancelářského programu.")
                         .arg(systemPath),
             .title = "Chyba",
             .icon = MessageIcon::Stop});
        return false;
    }
    // Asked only after the refusal above, so a replaced opener gets no path that runsWhenOpened()
    // turns down.
    if (fileOpener())
        return fileOpener()(systemPath);
    return Desktop::exists() && QDesktopServices::openUrl(QUrl::fromLocalFile(systemPath));
}

FileOpenerScope::FileOpenerScope(std::function<bool(const QString&)> opener)
    : previous_(std::exchange(fileOpener(), std::move(opener))) {}

// Nested scopes must end in the reverse order of their start, or the wrong opener would be left in
// place.
FileOpenerScope::~FileOpenerScope() {
    fileOpener() = std::move(previous_);
}

} // namespace tavelorn
