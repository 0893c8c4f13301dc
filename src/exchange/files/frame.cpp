/*
 * Builds and checks the frame: two letters at offset 0, the kind byte at 2, the checksum at 3, the
 * body length at 7 and CR LF at 11. The readers share isAccepted and differ in strictness:
 * OVERIMPSB wants the length to match the file exactly, frameIsBroken lets bytes follow the body,
 * and bodyStart does not look at the checksum.
 */
#include "exchange/files/frame.h"

#include "platform/files/checksums.h"

namespace tavelorn {
namespace {

struct Accepted {
    const char* kind;
    const char* letters;
    char kindByte;
};

// Each kind is written with the first of its letter pairs; ES is read only.
constexpr Accepted accepted[] = {
    {"EXP", "EE", 1}, {"EXP", "ES", 1}, {"ECI", "EE", 5}, {"ECI", "ES", 5},
    {"EXD", "ED", 1}, {"EXR", "EP", 1}, {"EPH", "EH", 1},
};

void putNumber(QByteArray& out, quint32 value) {
    for (int k = 0; k < 4; ++k)
        out.append(char((value >> (8 * k)) & 0xFF));
}

quint32 numberAt(const QByteArray& bytes, int offset) {
    quint32 value = 0;
    // Without quint8, a byte of 0x80 or more could be sign-extended over the bytes already
    // gathered.
    for (int k = 3; k >= 0; --k)
        value = (value << 8) | quint8(bytes[offset + k]);
    return value;
}

bool lengthFits(const QByteArray& file) {
    // Summed in 64 bits, so that a length near the 32-bit limit cannot wrap round to a small one.
    return file.size() >= frameLength && qint64(numberAt(file, 7)) + frameLength == file.size();
}

// Callers make sure of three bytes first, since file[2] is read as soon as the letters match.
bool isAccepted(const QByteArray& file, const QString& kind) {
    for (const Accepted& a : accepted) {
        if ((kind.isEmpty() || kind == QLatin1String(a.kind)) && file.startsWith(a.letters) &&
            file[2] == a.kindByte)
            return true;
    }
    return false;
}

} // namespace

std::optional<FrameKind> frameKindFor(const QString& kind) {
    for (const Accepted& a : accepted) {
        if (kind == QLatin1String(a.kind))
            return FrameKind{a.letters, a.kindByte};
    }
    return std::nullopt;
}

QByteArray frameOf(const QByteArray& body, const FrameKind& kind) {
    QByteArray frame = kind.letters.left(2);
    frame.append(kind.kindByte);
    putNumber(frame, adler32Of(body));
    putNumber(frame, quint32(body.size()));
    frame.append("\r\n");
    return frame;
}

bool OVERIMPSB(const QByteArray& file, const QString& kind) {
    if (file.size() < frameLength || !isAccepted(file, kind) || !lengthFits(file))
        return false;
    return adler32Of(QByteArrayView(file).sliced(frameLength)) == numberAt(file, 3);
}

bool frameIsBroken(const QByteArray& file) {
    if (file.size() < 3 || !isAccepted(file, {}))
        return false;
    if (file.size() < frameLength)
        return true;
    const qint64 length = numberAt(file, 7);
    // The length is tested first because sliced() must not reach past the end of the file.
    return length > file.size() - frameLength ||
           adler32Of(QByteArrayView(file).sliced(frameLength, length)) != numberAt(file, 3);
}

int bodyStart(const QByteArray& file) {
    return file.size() >= frameLength && isAccepted(file, {}) && lengthFits(file) ? frameLength : 0;
}

} // namespace tavelorn
