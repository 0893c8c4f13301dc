/*
 * Turns message text into compressed code page bytes and back, showing progress and failure
 * through the prompter.
 */
#include "exchange/transport/payload.h"

#include "exchange/transport/wire.h"
#include "platform/files/compression.h"
#include "platform/forms/prompter.h"
#include "platform/values/code_page.h"

namespace tavelorn {

QByteArray ZabalData(const QString& text) {
    int code = 0;
    prompter().notify("Probíhá komprese ...");
    std::optional<QByteArray> packed = compressBytes(encode(text), 6, &code);
    // Goes before the failure notice, which clearing afterwards would take away.
    prompter().clearNotice();
    if (packed)
        return *packed;
    prompter().notify("Komprese souboru se nezdařila " + QString::number(code));
    return {};
}

std::optional<QString> RozbalData(QByteArrayView packed, qint64 limit, qint64* passed) {
    int code = 0;
    // Empty input counts as one byte, so its growth bound is payloadGrowth, not zero.
    limit = std::min(limit, std::max<qint64>(packed.size(), 1) * payloadGrowth);
    prompter().notify("Probíhá rozbalení ...");
    std::optional<QByteArray> text = uncompressBytes(packed, limit, &code);
    prompter().clearNotice();
    // By now limit is the lowered bound; storeMessage logs a nonzero value as the size exceeded.
    if (passed)
        *passed = !text && isBeyondLimit(code) ? limit : 0;
    if (text)
        return decode(*text);
    prompter().notify("Komprese se nezdařila " + QString::number(code));
    return std::nullopt;
}

} // namespace tavelorn
