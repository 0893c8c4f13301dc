/*
 * Keeps item pictures as JPEG files in one folder and their paths in the item's row of SKDIMG.
 * assignPicture writes the file and returns its path, which reaches the table only through
 * storePictureReferences; picturesOf reads the paths back. Opening attached documents is separate
 * from this.
 */
#include "stock_codelists/items/item_pictures.h"

#include "handles/skdimg.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/images.h"
#include "platform/forms/prompter.h"

namespace tavelorn {
namespace {

constexpr int jpegQuality = 80;
const QString folder = "CISLIMG\\";

// "_" is left out because it starts an escape, and small letters because they could clash with
// capitals.
bool standsForItself(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}

Field<QString> pictureField(int index) {
    static const Field<QString> fields[] = {skdimg::obr1, skdimg::obr2, skdimg::obr3, skdimg::obr4};
    return fields[index];
}

} // namespace

// Code "a/1" with number 2 gives "CISLIMG\_0061_002F1_2.jpg".
QString pictureFile(const QString& code, int number) {
    QString name;
    for (const QChar c : code) {
        if (standsForItself(c))
            name += c;
        else
            name += QString("_%1").arg(c.unicode(), 4, 16, QChar(u'0')).toUpper();
    }
    return folder + name + "_" + QString::number(number) + ".jpg";
}

QString assignPicture(const QString& code, int number, const QString& picturePath) {
    // Conversion precedes any writing, so a file that is no picture leaves the former one intact.
    const QByteArray jpeg = asJpeg(readBytes(picturePath), jpegQuality);
    if (!folderExists(folder))
        makeFolder(folder);
    const QString file = pictureFile(code, number);
    writeBytes(file, jpeg);
    return file;
}

std::array<QString, 4> picturesOf(const Unit& unit, const QString& code) {
    std::array<QString, 4> pictures;
    Cursor rows = unit.open(skdimg::table, "kod");
    if (!code.isEmpty() && rows.seek(code)) {
        for (int index = 0; index < 4; ++index)
            pictures[index] = rows[pictureField(index)].trimmed();
    }
    return pictures;
}

void storePictureReferences(const Unit& unit, const QString& code, std::span<const QString> pictures) {
    Cursor rows = unit.open(skdimg::table, "kod");
    const bool found = rows.seek(code);
    const bool none = std::ranges::all_of(pictures, [](const QString& picture) { return picture.isEmpty(); });
    if (none && !found)
        return;
    Changes changes;
    // Only the columns of the pictures passed are written; with two, OBR3 and OBR4 keep their
    // values.
    for (int index = 0; index < std::ssize(pictures); ++index)
        changes.push_back({pictureField(index), pictures[index]});
    if (found) {
        rows.update(changes);
        return;
    }
    changes.push_back({skdimg::kod, code});
    rows.insert(changes);
}

void showDocument(const QString& path) {
    if (path.trimmed().isEmpty() || !fileExists(path.trimmed())) {
        prompter().ask({"Dokument nebyl nalezen.", "Chyba", MessageIcon::Warning});
        return;
    }
    openInItsProgram(resolvePath(path.trimmed()));
}

} // namespace tavelorn
