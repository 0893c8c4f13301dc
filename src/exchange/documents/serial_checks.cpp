#include "exchange/documents/serial_checks.h"

#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"

namespace tavelorn {
namespace {

/// What the open receipt layers of a location and code still hold of one serial number.
Decimal leftOf(Cursor& layers, const QString& location, const QString& code, const QString& number) {
    Decimal left;
    for (const Record& layer : layers.startingWith(location, code, number)) {
        if (layer[skrohb::skstr] && layer[skrohb::zbyva] > 0)
            left += layer[skrohb::zbyva];
    }
    return left;
}

} // namespace

bool KONTRVYDAVANESN(const Unit& unit, Cursor& items, Cursor& serials, const QString& key) {
    Cursor goods = unit.open(skcisl::table, "kod");
    Cursor layers = unit.open(skrohb::table, "scfifo");
    for (const Record& item : items.all()) {
        if (item.value("SKSTR").logical() || item.value("ZRUSENO").logical() ||
            !goods.seek(item.value("KOD").text()) || !goods[skcisl::serno])
            continue;
        const QString itemKey = item.value(key).text(), location = item.value("LOKACE").text(),
                      code = item.value("KOD").text();
        for (const Record& serial : serials.all()) {
            if (serial[skschb::zruseno] || serial.value(key).text() != itemKey)
                continue;
            if (serial[skschb::mnoz] > leftOf(layers, location, code, serial[skschb::scislo]))
                return false;
        }
    }
    return true;
}

} // namespace tavelorn
