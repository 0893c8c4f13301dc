/*
 * Each checksum is one zlib call from its starting value, 1 or 0, which empty input returns
 * unchanged.
 */
#include "platform/files/checksums.h"

#include <zlib.h>

namespace tavelorn {

quint32 adler32Of(QByteArrayView bytes) {
    return adler32_z(1, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

quint32 crc32Of(QByteArrayView bytes) {
    return crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

} // namespace tavelorn
