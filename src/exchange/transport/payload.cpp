#include "exchange/transport/payload.h"

#include "exchange/transport/wire.h"
#include "platform/files/compression.h"
#include "platform/forms/prompter.h"
#include "platform/values/code_page.h"

namespace tavelorn {

QByteArray ZabalData(const QString& text) {
    int code = 0;
    if (std::optional<QByteArray> packed = compressBytes(encode(text), 6, &code))
        return *packed;
    prompter().notify("Komprese souboru se nezdařila " + QString::number(code));
    return {};
}

std::optional<QString> RozbalData(QByteArrayView packed) {
    int code = 0;
    const qint64 limit = std::min(longestMessage, std::max<qint64>(packed.size(), 1) * payloadGrowth);
    if (std::optional<QByteArray> text = uncompressBytes(packed, limit, &code))
        return decode(*text);
    prompter().notify("Komprese se nezdařila " + QString::number(code));
    return std::nullopt;
}

} // namespace tavelorn
