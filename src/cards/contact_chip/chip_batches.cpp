/*
 * Adds up what is left of a chip's stock layers by serial number and turns serial numbers into the
 * text that the ATR list shows.
 */
#include "cards/contact_chip/chip_batches.h"

#include "handles/skrohb.h"
#include "platform/values/output_code_pages.h"

#include <map>

namespace tavelorn {
namespace {

constexpr int windowsCentralEurope = 1250;
constexpr int visiblePart = 6;

} // namespace

std::vector<ChipBatch> chipBatches(const Unit& unit, const QString& code) {
    // Keyed by the trimmed serial number, so 100 pieces at "01" and 50 at "CI" become one entry of
    // 150.
    std::map<QString, Decimal> remaining;
    if (!code.trimmed().isEmpty()) {
        Cursor layers = unit.open(skrohb::table, "FIFO");
        for (const char* location : {"01", "02", "CI"}) {
            for (const Record& layer : layers.startingWith(QString::fromLatin1(location), code.trimmed())) {
                if (layer[skrohb::zbyva] > 0)
                    remaining[QString(layer[skrohb::scislo]).trimmed()] += layer[skrohb::zbyva];
            }
        }
    }
    std::vector<ChipBatch> batches;
    for (const auto& [serial, quantity] : remaining)
        batches.push_back({serial, quantity});
    return batches;
}

QString aschex(const QString& text) {
    QString hex;
    // The cast keeps bytes from 0x80 up from turning negative where char is signed: 0xE1 gives
    // "E1-".
    for (const char byte : encodeIn(text, windowsCentralEurope))
        hex += QString::number(static_cast<unsigned char>(byte), 16).toUpper().rightJustified(2, u'0') + u'-';
    return hex;
}

QString atrText(const QString& serial, const Decimal& remaining) {
    return remaining.rounded(0).toString(0) + " ks / " + serial.left(visiblePart) + " / " +
           aschex(serial.mid(visiblePart).trimmed());
}

} // namespace tavelorn
