#include "platform/files/compression.h"

#include <zlib.h>

#include <algorithm>

namespace tavelorn {
namespace {

std::nullopt_t failed(int result, int* code) {
    if (code)
        *code = result;
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> compressBytes(QByteArrayView bytes, int level, int* code) {
    uLongf length = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(length), Qt::Uninitialized);
    const int result = compress2(reinterpret_cast<Bytef*>(out.data()), &length,
                                 reinterpret_cast<const Bytef*>(bytes.data()), uLong(bytes.size()), level);
    if (result != Z_OK)
        return failed(result, code);
    out.truncate(qsizetype(length));
    if (code)
        *code = Z_OK;
    return out;
}

std::optional<QByteArray> uncompressBytes(QByteArrayView stream, qsizetype limit, int* code) {
    z_stream z{};
    if (const int result = inflateInit(&z); result != Z_OK)
        return failed(result, code);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = uInt(stream.size());

    QByteArray out;
    int result = Z_OK;
    while (result == Z_OK) {
        if (out.size() > limit)
            break;
        // Never more than one byte past the limit, which tells that it was passed.
        const qsizetype piece =
            std::min(std::clamp<qsizetype>(stream.size() * 4, 4096, 1 << 20), limit + 1 - out.size());
        const qsizetype had = out.size();
        out.resize(had + piece);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + had);
        z.avail_out = uInt(piece);
        result = inflate(&z, Z_NO_FLUSH);
        out.resize(had + piece - qsizetype(z.avail_out));
        if (result == Z_BUF_ERROR && z.avail_in == 0)
            break; // cut off: zlib wants more input than there is
    }
    const bool whole = result == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (out.size() > limit)
        return failed(Z_BUF_ERROR, code);
    // A stream cut off, where zlib waits for more, is as damaged as any; the limit alone is Z_BUF_ERROR.
    if (!whole)
        return failed(
            result == Z_STREAM_END || result == Z_OK || result == Z_BUF_ERROR ? Z_DATA_ERROR : result, code);
    if (code)
        *code = Z_OK;
    return out;
}

bool isBeyondLimit(int code) {
    return code == Z_BUF_ERROR;
}

} // namespace tavelorn
