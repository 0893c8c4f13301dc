#pragma once

#include <QByteArray>

namespace tavelorn {

/// A picture of one pixel, as a BMP file.
inline QByteArray onePixel() {
    QByteArray bmp(58, '\0');
    const auto put = [&](int at, quint32 value) {
        for (int byte = 0; byte < 4; ++byte)
            bmp[at + byte] = char(value >> (8 * byte));
    };
    bmp[0] = 'B', bmp[1] = 'M';
    put(2, 58), put(10, 54), put(14, 40), put(18, 1), put(22, 1);
    bmp[26] = 1, bmp[28] = 24;
    put(34, 4);
    return bmp;
}

} // namespace tavelorn
