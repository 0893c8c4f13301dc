/*
 * Scales item pictures to the shop's sizes and sends them, and the item documents, wherever the
 * server's file differs in size. Copy_obr takes the picture numbers one after another and sends
 * each group twice, full size into the client's current remote folder and as previews into "pre/".
 * Copy_docs works from table rows instead and can also remove files. Both count on the client
 * standing in the shop's folder when they are called, and Copy_obr goes back up after each visit
 * to "pre/".
 */
#include "stock_codelists/web_shop/item_uploads.h"

#include "handles/skdocs.h"
#include "platform/files/files.h"
#include "platform/forms/images.h"
#include "platform/forms/prompter.h"
#include "platform/tables/database.h"

#include <QElapsedTimer>
#include <QRegularExpression>

namespace tavelorn {
namespace {

constexpr int shopWidth = 500, titleWidth = 190, wideWidth = 112, previewHeight = 72, jpegQuality = 80;

QStringList picturesNumbered(const QString& folder, int number) {
    // The dot must follow the number at once, so for number 1 the name ABC_1.jpg matches and
    // ABC_11.jpg does not.
    const QRegularExpression numbered(QString("_%1\\.jpg$").arg(number),
                                      QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString& name : listFiles(folder))
        if (numbered.match(name).hasMatch())
            names << name.toUpper();
    return names;
}

void uploadPicture(FTPForm& client, const QString& localFolder, const QString& name, bool preview,
                   NameCase nameCase, const QString& workFolder) {
    QElapsedTimer took;
    took.start();
    const QString path = localFolder + name;
    // A failure ends this picture only: it goes to the client's log and the caller's loop takes
    // the next name.
    try {
        const QByteArray picture = readBytes(path);
        const QSize size = shopPictureSize(pictureSize(picture), name, preview);
        const QString saved = workFolder + shopPictureName(name);
        writeBytes(saved, scaledJpeg(picture, size, jpegQuality));
        // The server holds the scaled picture, so the scaled copy is what must be compared; that
        // is why even an unchanged picture is scaled and written first.
        if (fileSize(saved) != client.remoteSize(shopPictureName(name).toLower()))
            client.Nahraj_soubor(saved, nameCase);
        removeFile(saved);
    } catch (const Error& failure) {
        client.log("Obrázek " + path + " nelze odeslat: " + failure.message());
    }
    prompter().notify(name + QString::number(double(took.nsecsElapsed()) / 1e9, 'f', 4).rightJustified(12));
}

bool isActive(const Record& row) {
    return !row[skdocs::zruseno];
}

} // namespace

QSize shopPictureSize(QSize picture, const QString& name, bool preview) {
    // At least 1 each, so that a picture without a usable size cannot cause a division by zero
    // below.
    const int width = std::max(picture.width(), 1), height = std::max(picture.height(), 1);
    // A picture of 1000 x 600 becomes 500 x 300; one 400 wide keeps its size, as nothing is
    // enlarged here.
    if (!preview)
        return width > shopWidth ? QSize(shopWidth, shopWidth * height / width) : picture;
    if (name.startsWith(u'§'))
        return {titleWidth, titleWidth * height / width};
    // Wide pictures are bound by width, the others by height: 800 x 400 gives 112 x 56, 800 x 600
    // gives 96 x 72.
    if (width >= 2 * height)
        return {wideWidth, wideWidth * height / width};
    return {previewHeight * width / height, previewHeight};
}

QString shopPictureName(const QString& localName) {
    QString name = localName.toUpper();
    // The order matters. Going upward, ABC_2.JPG becomes ABC_1.JPG and stays so; going downward it
    // would be changed again, to ABC.JPG. The sign § is replaced last, so that the underscore it
    // turns into is not read as the start of a picture number.
    name.replace("_1.JPG", ".JPG").replace("_2.JPG", "_1.JPG").replace("_3.JPG", "_2.JPG");
    name.replace("_4.JPG", "_3.JPG").replace(u'§', u'_');
    return name;
}

void Copy_obr(FTPForm& client, const QString& localFolder, NameCase nameCase, const QString& workFolder) {
    for (int number = 1; number <= 4; ++number) {
        const QStringList pictures = picturesNumbered(localFolder, number);
        for (const QString& name : pictures)
            uploadPicture(client, localFolder, name, false, nameCase, workFolder);
        // When "pre/" cannot be entered the previews are skipped, as they would otherwise
        // overwrite the full pictures of the same names; up() is then not due either.
        if (pictures.isEmpty() || !client.enter("pre/"))
            continue;
        for (const QString& name : pictures)
            uploadPicture(client, localFolder, name, true, nameCase, workFolder);
        client.up();
    }
}

void Copy_docs(FTPForm& client, const QString& dataFolder, NameCase nameCase, const QString& type) {
    // Collected before any transfer, because the test for a replacement must see all rows of the
    // type, later ones included.
    std::vector<Record> rows;
    for (const Record& row : openTable(dataFolder + "SKDOCS01").all())
        if (row[skdocs::typ].trimmed() == type.trimmed())
            rows.push_back(row);
    for (const Record& row : rows) {
        const QString code = row[skdocs::kod].trimmed();
        const QString remote = code.toLower() + ".pdf";
        const QString file = row[skdocs::cesta].trimmed();
        if (isActive(row)) {
            // An active row whose path is empty or whose file is missing leaves the server's file
            // as it is.
            if (!file.isEmpty() && fileExists(file) && fileSize(file) != client.remoteSize(remote))
                client.Nahraj_soubor(file, nameCase);
            continue;
        }
        // A cancelled row stays beside the one that replaced it; that one's file must stay on the server.
        const bool replaced = std::any_of(rows.begin(), rows.end(), [&](const Record& other) {
            return isActive(other) && other[skdocs::kod].trimmed() == code;
        });
        if (!replaced && client.remoteSize(remote) > 0)
            client.remove(remote);
    }
}

} // namespace tavelorn
