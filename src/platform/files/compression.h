#pragma once

#include <QByteArray>

#include <optional>

namespace tavelorn {

/// A zlib stream (RFC 1950) of the bytes at `level` 0 to 9; empty when zlib fails, with its code in `code`.
std::optional<QByteArray> compressBytes(QByteArrayView bytes, int level, int* code = nullptr);

/// The bytes that one whole zlib stream holds, when they are no more than `limit`. A damaged or cut-off
/// stream, or bytes after its end, give nothing with Z_DATA_ERROR (or another code of zlib's) in `code`; more
/// than `limit` bytes inside give nothing with Z_BUF_ERROR. The output grows as it is read, and the reading
/// stops once past the limit, so a small stream cannot claim much memory.
std::optional<QByteArray> uncompressBytes(QByteArrayView stream, qsizetype limit, int* code = nullptr);
/// Whether that code tells a stream refused for holding more than the limit.
bool isBeyondLimit(int code);

} // namespace tavelorn
