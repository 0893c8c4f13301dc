#pragma once

#include <QByteArrayView>

namespace tavelorn {

/// The checksum of the zlib format.
quint32 adler32Of(QByteArrayView bytes);
/// The common CRC-32, as in ZIP files.
quint32 crc32Of(QByteArrayView bytes);

} // namespace tavelorn
