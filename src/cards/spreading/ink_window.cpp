/*
 * Sets up the shared stock-taking window for offset inks, giving it the items to list and the
 * write-off to run. The item codes sit in inks_, where moreFields lets the user change the CMY one
 * and accepts refuses it when blank.
 */
#include "cards/spreading/ink_window.h"

#include "core/messages.h"
#include "platform/forms/forms.h"

namespace tavelorn {
namespace {

constexpr int noCmyMessage = 122;

} // namespace

korvabarvy::korvabarvy(const QString& name)
    : StockTakingWindow(name, {.caption = "Rozpouštění barev",
                               .fromCaption = "\\<Rozpustit barvy od data",
                               .auditKind = "ODPIS OFSET",
                               .needsFirstDay = true,
                               .listFor = [](const Unit& stock, const QString& location,
                                             Date to) { return stockAtDay(stock, location, to, isOffsetInk); },
                               .writeOff =
                                   [this](const Unit& stock, const CountedList& list, const Period& period) {
                                       // Reads inks_ through `this` only when the write-off runs.
                                       // The member is not yet constructed when the lambda is
                                       // made, and a code typed later must count.
                                       spreadInks(stock, list, period, {inks_.cmy.trimmed(), inks_.pantone.trimmed()});
                                   }}) {}

std::vector<Row> korvabarvy::moreFields() {
    return {{"Barvy \\<CMY", field("cmy", inks_.cmy).upper().length(15).width(16)}};
}

bool korvabarvy::accepts() {
    // PANTONE is not checked, as it has no field here and keeps its default.
    if (!inks_.cmy.trimmed().isEmpty())
        return true;
    Chyba("KORVA", noCmyMessage);
    return false;
}

} // namespace tavelorn
