#pragma once

#include "core/context/unit.h"

#include <array>
#include <span>

namespace tavelorn {

/// Where the picture of that number of an item is kept, as stored: "CISLIMG\A1_1.jpg". Capitals, digits, "-"
/// and "." stand for themselves and every other character for "_" and its four hexadecimal digits, so that
/// no two codes share a file, even where the file system ignores case, and no code leads out of the folder.
QString pictureFile(const QString& code, int number);

/// Writes a picture file as the item's picture of that number, in JPEG of quality 80, and gives its place.
/// Throws Error for a file that is no picture.
QString assignPicture(const QString& code, int number, const QString& picturePath);

/// The item's pictures as its row of SKDIMG refers to them; four empty ones when it has none.
std::array<QString, 4> picturesOf(const Unit& unit, const QString& code);

/// Writes the references of the first pictures, two or four. When all are empty a row stays, emptied, and
/// none is added.
void storePictureReferences(const Unit& unit, const QString& code, std::span<const QString> pictures);

/// Opens an attached file in the program that the system has for its kind; a file that is not there is
/// only reported.
void showDocument(const QString& path);

} // namespace tavelorn
