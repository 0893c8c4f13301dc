#include "platform/forms/images.h"

#include "platform/forms/desktop.h"
#include "platform/values/error.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QUrl>

namespace tavelorn {

QByteArray asJpeg(const QByteArray& picture, int quality) {
    const QImage image = QImage::fromData(picture);
    if (image.isNull())
        throw Error("Soubor není obrázek, který lze přečíst.");
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", quality))
        throw Error("Obrázek nelze uložit ve formátu JPEG.");
    return jpeg;
}

bool openInItsProgram(const QString& systemPath) {
    return Desktop::exists() && QDesktopServices::openUrl(QUrl::fromLocalFile(systemPath));
}

} // namespace tavelorn
