/*
 * Reads and writes files in pieces and runs zlib over them, so that neither copying nor
 * compression holds a whole file in memory. FileStream wraps a QFile and turns its failed results
 * into Error. The zlib functions start where their source stands and pass each piece through one
 * output buffer. A stream's position is state that its users share, as reading, writing and
 * copying all move it on.
 */
#include "platform/files/streams.h"

#include "platform/files/paths.h"
#include "platform/values/error.h"

#include <QDir>
#include <QFile>

#include <zlib.h>

namespace tavelorn {
namespace {

// The most that is read at once, and the size of zlib's output buffer; it fits easily into zlib's
// 32-bit counts.
constexpr qint64 pieceSize = 256 * 1024;

[[noreturn]] void fail(const char* action, const QString& path, const QString& reason) {
    throw Error(QString("Nelze %1 %2: %3").arg(action, path, reason));
}

} // namespace

FileStream::FileStream(const QString& path, Mode mode)
    : path_(path), file_(std::make_unique<QFile>(resolvePath(path))) {
    // Writing empties an existing file right here, so its old content is gone even if a later
    // write fails. The file is open for reading too, so what was written can be read back after a
    // seek.
    const bool opened = mode == Mode::Read ? file_->open(QIODevice::ReadOnly)
                                           : file_->open(QIODevice::ReadWrite | QIODevice::Truncate);
    if (!opened)
        fail(mode == Mode::Read ? "číst" : "zapsat", path, file_->errorString());
}

FileStream::~FileStream() = default;

qint64 FileStream::size() const {
    return file_->size();
}

qint64 FileStream::position() const {
    return file_->pos();
}

void FileStream::seek(qint64 position) {
    if (!file_->seek(position))
        fail("přejít v", path_, file_->errorString());
}

QByteArray FileStream::read(qint64 most) {
    QByteArray bytes = file_->read(most);
    // An empty result means either the end of the file or a failure; only the file's error state
    // tells them apart.
    if (bytes.isEmpty() && most > 0 && file_->error() != QFileDevice::NoError)
        fail("číst", path_, file_->errorString());
    return bytes;
}

void FileStream::write(QByteArrayView bytes) {
    if (file_->write(bytes.data(), bytes.size()) != bytes.size())
        fail("zapsat", path_, file_->errorString());
}

void FileStream::copyFrom(FileStream& from, qint64 length) {
    // 600 KiB go as pieces of 256, 256 and 88. When the source runs out, the pieces already copied
    // stay written.
    while (length > 0) {
        const QByteArray piece = from.read(std::min(length, pieceSize));
        if (piece.isEmpty())
            fail("číst", from.path(), "soubor je kratší, než se čekalo");
        write(piece);
        length -= piece.size();
    }
}

void FileStream::close() {
    // QFile::close() returns nothing, so the flush before it is what can report a failed write.
    if (!file_->flush())
        fail("zapsat", path_, file_->errorString());
    file_->close();
}

qint64 deflateStream(FileStream& from, FileStream& to, int level) {
    z_stream stream{};
    // A level out of range moves to the nearer end: 12 becomes 9, and -1 becomes 0, which stores
    // without compressing.
    if (deflateInit(&stream, std::clamp(level, 0, 9)) != Z_OK)
        throw Error("Nelze začít kompresi: " + QString::fromLatin1(stream.msg ? stream.msg : ""));
    // Frees zlib's own state on every way out, also when a read or write throws; the z_stream
    // itself is a local.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, deflateEnd);
    QByteArray out(int(pieceSize), Qt::Uninitialized);
    qint64 written = 0;
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        QByteArray in = from.read(pieceSize);
        // The last piece must carry Z_FINISH. An empty source still makes one pass, which writes a
        // valid stream with no content.
        flush = from.atEnd() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(in.data());
        stream.avail_in = uInt(in.size());
        // A full buffer means that more output may be waiting, so the call is repeated until it
        // leaves room. If the output had just fitted, the extra call gives Z_BUF_ERROR and no
        // bytes, which is harmless; hence only Z_STREAM_ERROR counts as failure.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            if (deflate(&stream, flush) == Z_STREAM_ERROR)
                throw Error("Komprese souboru " + from.path() + " se nezdařila");
            const qint64 produced = out.size() - stream.avail_out;
            to.write(QByteArrayView(out.constData(), produced));
            written += produced;
        } while (stream.avail_out == 0);
    }
    return written;
}

int inflateStream(FileStream& from, qint64 length, FileStream* to) {
    // Worked out before reading, since a damaged stream stops the loop early and the source must
    // still end up behind it.
    const qint64 after = from.position() + length;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw Error("Nelze začít dekompresi: " + QString::fromLatin1(stream.msg ? stream.msg : ""));
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, inflateEnd);
    QByteArray out(int(pieceSize), Qt::Uninitialized);
    int result = Z_OK;
    qint64 left = length;
    while (result == Z_OK && left > 0) {
        QByteArray in = from.read(std::min(left, pieceSize));
        if (in.isEmpty())
            break;
        left -= in.size();
        stream.next_in = reinterpret_cast<Bytef*>(in.data());
        stream.avail_in = uInt(in.size());
        // With the input used up, a full buffer still calls for another round, as zlib may hold
        // output that did not fit.
        while (result == Z_OK && (stream.avail_in > 0 || stream.avail_out == 0)) {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            result = inflate(&stream, Z_NO_FLUSH);
            if (result == Z_BUF_ERROR)
                result = Z_OK; // no progress possible until more input comes
            if (result != Z_OK && result != Z_STREAM_END)
                break;
            if (to)
                to->write(QByteArrayView(out.constData(), out.size() - stream.avail_out));
        }
    }
    from.seek(after);
    // The end must fall on the last byte: if `length` is 100 and the stream ends after 90,
    // avail_in is 10 and the result is Z_DATA_ERROR.
    if (result == Z_STREAM_END)
        return stream.avail_in == 0 && left == 0 ? Z_OK : Z_DATA_ERROR;
    // Z_OK here means that the input ran out before the stream's end, which must not pass for
    // success.
    return result == Z_OK ? Z_BUF_ERROR : result;
}

} // namespace tavelorn
