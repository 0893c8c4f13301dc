/*
 * Turns characters into byte values and back through the code page, with numbers held least
 * significant byte first.
 */
#include "core/bytes.h"

#include "platform/values/code_page.h"

namespace tavelorn {

QString ASCHEX(const QString& character) {
    return character.isEmpty() ? "00" : QString::fromLatin1(encode(character.left(1)).toHex());
}

Decimal HEXDEC(const QString& bytes) {
    const QByteArray codes = encode(bytes);
    Decimal number;
    // Starts from the last byte: codes 01 02 give 2 * 256 + 1 = 513.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        number = number * 256 + static_cast<unsigned char>(*code);
    return number;
}

QString DECHEX(Decimal number, int count) {
    QByteArray codes;
    // Bytes beyond the width are dropped: 65537 in two bytes gives 01 00.
    for (std::int64_t rest = number.toInt64(); codes.size() < (count == 4 ? 4 : 2); rest >>= 8)
        codes += static_cast<char>(rest & 0xff);
    return decode(codes);
}

} // namespace tavelorn
