/*
 * Converts between UTF-16 text and single-byte code pages by table lookup, and strips accents from
 * letters. For each code page a pair of tables is built at compile time from its upper half: one
 * from byte to character, the other back. Encoding, decoding and the single-character functions
 * all pick their pair through tablesOf(), so they agree with each other.
 */
#include "platform/values/code_page.h"

#include <algorithm>
#include <array>

namespace tavelorn {
namespace {

/// The characters of the bytes from 0x80 on; those below are ASCII.
using UpperHalf = std::array<char16_t, 128>;

// The five bytes that code page 1250 leaves out stand for the control characters of the same number.
// clang-format off
constexpr UpperHalf upper1250{
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

constexpr UpperHalf upper852{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7,
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E,
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A,
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,
};
// clang-format on

struct Tables {
    char16_t characters[256]{};
    // Indexed by the character's UTF-16 value. A larger value in an upper half would index past
    // the end, which stops the compilation.
    unsigned char bytes[0x2600]{}; // neither code page has a character beyond these

    constexpr explicit Tables(const UpperHalf& upperHalf) {
        // Must come before the loop: whatever no byte claims afterwards keeps the question mark.
        std::ranges::fill(bytes, '?');
        for (int byte = 0; byte < 256; ++byte) {
            characters[byte] = byte < 128 ? byte : upperHalf[byte - 128];
            // In code page 1250 byte 0x8A stands for 0x0160, so bytes[0x0160] becomes 0x8A. A
            // character listed twice would keep only its last byte, and the other would no longer
            // survive decoding and encoding.
            bytes[characters[byte]] = byte;
        }
    }

    unsigned char byteOf(char16_t character) const {
        // The bound also catches surrogates, which lie far above the table.
        return character < sizeof bytes ? bytes[character] : '?';
    }
};

constexpr Tables tables1250{upper1250};
constexpr Tables tables852{upper852};

const Tables& tablesOf(CodePage page) {
    return page == CodePage::Cp1250 ? tables1250 : tables852;
}

QChar plainLetter(QChar letter) {
    // These have no decomposition into a letter and an accent.
    constexpr QStringView struck = u"ŁłĐđß";
    // Matched to the string above by position, so both must stay equally long and in the same
    // order.
    constexpr QStringView plain = u"LlDds";

    if (letter.unicode() < 128 || !letter.isLetter())
        return letter;
    if (const qsizetype at = struck.indexOf(letter); at >= 0)
        return plain[at];
    // A decomposition may itself start with an accented letter, hence the recursion: ế gives ê and
    // an accent, then ê gives e. Letters without a canonical decomposition stay as they are.
    return letter.decompositionTag() == QChar::Canonical ? plainLetter(letter.decomposition().front())
                                                         : letter;
}

} // namespace

QByteArray encode(QStringView text, CodePage page) {
    QByteArray bytes;
    appendEncoded(bytes, text, page);
    return bytes;
}

void appendEncoded(QByteArray& bytes, QStringView text, CodePage page) {
    const Tables& tables = tablesOf(page);
    const qsizetype start = bytes.size();
    // One byte for each UTF-16 unit, so a character made of a surrogate pair becomes two question
    // marks. The pointer is taken after the resize, which may move the buffer.
    bytes.resize(start + text.size());
    char* out = bytes.data() + start;
    for (QChar character : text)
        *out++ = static_cast<char>(tables.byteOf(character.unicode()));
}

QString decode(QByteArrayView bytes, CodePage page) {
    if (bytes.isEmpty())
        return {};
    const Tables& tables = tablesOf(page);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    // The cast below matters where char is signed: byte 0x8A would otherwise be a negative index.
    // The loop fills every position of the uninitialized text.
    for (char byte : bytes)
        *out++ = tables.characters[static_cast<unsigned char>(byte)];
    return text;
}

unsigned char byteOf(QChar character, CodePage page) {
    return tablesOf(page).byteOf(character.unicode());
}

QChar characterOf(unsigned char byte, CodePage page) {
    return tablesOf(page).characters[byte];
}

bool canEncode(QChar character, CodePage page) {
    // The question mark is also the sign of a missing character, so ASCII is accepted first;
    // otherwise "?" itself would count as impossible to encode.
    return character.unicode() < 128 || byteOf(character, page) != '?';
}

QString withoutAccents(const QString& text) {
    QString plain = text;
    // Each character is replaced by exactly one, so the length and all positions stay the same; ß
    // becomes a single s.
    for (QChar& character : plain)
        character = plainLetter(character);
    return plain;
}

} // namespace tavelorn
