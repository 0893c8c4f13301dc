#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QFile;

namespace tavelorn {

/// A file read or written piece by piece, so that the memory it takes does not grow with its size. Whatever
/// fails throws Error with the path and the system's reason.
class FileStream {
public:
    enum class Mode {
        Read,
        Write, ///< made anew, replacing a file of that name
    };

    FileStream(const QString& path, Mode mode);
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    const QString& path() const { return path_; }
    qint64 size() const;
    qint64 position() const;
    void seek(qint64 position);
    bool atEnd() const { return position() >= size(); }

    /// At most `most` bytes; fewer only at the end.
    QByteArray read(qint64 most);
    void write(QByteArrayView bytes);
    /// Copies `length` bytes of another stream from where it stands; fails when it has fewer.
    void copyFrom(FileStream& from, qint64 length);
    /// Writes what is buffered to the disk; a failure throws here rather than being lost in the destructor.
    void close();

private:
    QString path_;
    std::unique_ptr<QFile> file_;
};

/// Writes the rest of `from` to `to` as one zlib stream (RFC 1950) at `level` 0 to 9, and tells its length.
qint64 deflateStream(FileStream& from, FileStream& to, int level);

/// Reads one zlib stream of `length` bytes and writes what it holds to `to`, or only checks it without one.
/// Gives zlib's result: 0 when the stream is whole and ends exactly there, a negative code when it is
/// damaged or cut off. `from` stands after the `length` bytes in every case.
int inflateStream(FileStream& from, qint64 length, FileStream* to);

} // namespace tavelorn
