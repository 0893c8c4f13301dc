#pragma once

#include <QByteArray>
#include <QString>

namespace tavelorn {

/// The picture of an image file (JPEG, BMP, PNG and the other kinds that Qt reads) as a JPEG file of that
/// quality, 0 to 100. Throws Error for what is no picture.
QByteArray asJpeg(const QByteArray& picture, int quality);

/// Opens a file in the program that the desktop registers for its kind, without waiting and without a shell
/// between: the path reaches that program as one argument. False when there is no display or no such
/// program.
bool openInItsProgram(const QString& systemPath);

} // namespace tavelorn
