#pragma once

#include <QByteArray>

#include <optional>

namespace tavelorn {

/// A zlib stream (RFC 1950) of the bytes at `level` 0 to 9; empty when zlib fails, with its code in `code`.
std::optional<QByteArray> compressBytes(QByteArrayView bytes, int level, int* code = nullptr);

/// The bytes that one whole zlib stream holds, when they are no more than `limit`. A damaged or cut-off
/// stream, bytes after its end, or more than `limit` bytes inside give nothing, with zlib's code (or
/// Z_BUF_ERROR for the limit) in `code`. The output grows as it is read, so a small stream cannot claim much
/// memory.
std::optional<QByteArray> uncompressBytes(QByteArrayView stream, qsizetype limit, int* code = nullptr);

} // namespace tavelorn
