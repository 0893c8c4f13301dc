#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

namespace tavelorn {

/// The picture of an image file (JPEG, BMP, PNG and the other kinds that Qt reads) as a JPEG file of that
/// quality, 0 to 100. Throws Error for what is no picture.
QByteArray asJpeg(const QByteArray& picture, int quality);
/// The width and height of the picture of an image file. Throws Error for what is no picture.
QSize pictureSize(const QByteArray& picture);
/// The picture drawn into one of that size, as a JPEG file of that quality. Throws Error for what is no
/// picture.
QByteArray scaledJpeg(const QByteArray& picture, QSize size, int quality);

/// Opens a file in the program that the desktop registers for its kind, without waiting and without a shell
/// between: the path reaches that program as one argument. False when there is no display or no such
/// program, and when the desktop might run the file rather than show it (`runsWhenOpened`), which the user
/// is told of, with the file's name.
bool openInItsProgram(const QString& systemPath);

/// For as long as it lives, what `openInItsProgram` is asked to open goes to `opener` instead, as a test
/// records the files that a window opens.
class FileOpenerScope {
public:
    explicit FileOpenerScope(std::function<bool(const QString& systemPath)> opener);
    ~FileOpenerScope();
    FileOpenerScope(const FileOpenerScope&) = delete;
    FileOpenerScope& operator=(const FileOpenerScope&) = delete;

private:
    std::function<bool(const QString&)> previous_;
};

} // namespace tavelorn
