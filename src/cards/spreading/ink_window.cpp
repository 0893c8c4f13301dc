#include "cards/spreading/ink_window.h"

#include "core/messages.h"
#include "platform/forms/forms.h"

namespace tavelorn {
namespace {

constexpr int noCmyMessage = 122;

} // namespace

korvabarvy::korvabarvy(const QString& name)
    : StockTakingWindow(name, {"Rozpouštění barev", "\\<Rozpustit barvy od data", "ODPIS OFSET", true}) {}

std::vector<Row> korvabarvy::moreFields() {
    return {{"Barvy \\<CMY", field("cmy", inks_.cmy).upper().length(15).width(16)}};
}

CountedList korvabarvy::listFor(const Unit& stock, const QString& location, Date to) {
    return stockAtDay(stock, location, to, isOffsetInk);
}

bool korvabarvy::accepts() {
    if (!inks_.cmy.trimmed().isEmpty())
        return true;
    Chyba("KORVA", noCmyMessage);
    return false;
}

void korvabarvy::writeOff(const Unit& stock, const CountedList& list, const Period& period) {
    InkItems inks{inks_.cmy.trimmed(), inks_.pantone.trimmed()};
    spreadInks(stock, list, period, inks);
}

} // namespace tavelorn
