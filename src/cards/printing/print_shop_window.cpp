/*
 * Takes the sheet counts and minutes of one run, shows what the order already has beside them, and
 * stores the run with its overhead. plndata clears the window and loads the totals; uloz writes
 * the counts under the same measure codes, so a code changed in one must change in the other.
 * Sheets and preparation are read from the operation records, the processing time from the order's
 * booked lines.
 */
#include "cards/printing/print_shop_window.h"

#include "cards/printing/print_material.h"
#include "cards/records/booked_lines.h"

namespace tavelorn {
namespace {

namespace messages {
constexpr int noGoodSheets = 603;
constexpr int noProcessingTime = 21;
} // namespace messages

} // namespace

stkorvantisk::stkorvantisk(const EntryCall& call)
    : stkorvabase(call, {.caption = "Tiskárna", .lokace = "TI"}) {}

Layout stkorvantisk::entries() {
    const auto count = [this](const char* name, Decimal& value) -> TextBox& {
        return countField(name, value).width(10);
    };
    const auto total = [this](const char* name, Decimal& value) -> TextBox& {
        return totalField(name, value).width(10);
    };
    return Form{
        {"", label("Líc"), label("Již zpracováno"), label("Rub"), label("Již zpracováno")},
        {"Počet \\<dobrých šitů", count("vysk", vysk_), total("vysk0", vysk0_), count("rub", rub_),
         total("rub0", rub0_)},
        {"Počet \\<zničených šitů", count("nevysk", nevysk_), total("nevysk0", nevysk0_),
         count("nerub", nerub_), total("nerub0", nerub0_)},
        {"Počet \\<nepotištěných šitů", count("zvysk", zvysk_), total("zvysk0", zvysk0_),
         count("zrub", zrub_), total("zrub0", zrub0_)},
        // A reversal of booked time is typed as negative minutes, so the time is checked as a quantity.
        {"Doba zpra\\<c.(v min)", count("rezie0", rezie0_), total("r0", r0_)},
        {"Doba pří\\<pravy (v min.):", minutesField("pripr", pripr_),
         totalField("pripr1", pripr1_, minutesMask)},
    };
}

void stkorvantisk::nuluj() {
    for (Decimal* value : {&vysk_, &rub_, &nevysk_, &nerub_, &zvysk_, &zrub_, &vysk0_, &rub0_, &nevysk0_,
                           &nerub0_, &zvysk0_, &zrub0_, &rezie0_, &r0_, &pripr_, &pripr1_})
        *value = 0;
    clearShift();
}

// Clears first, so that without an order the window shows zeros and not the figures of the last
// one.
void stkorvantisk::plndata() {
    nuluj();
    if (!hasOrder())
        return;
    const Operation shop(lokace());
    const auto recorded = [&](const char* measure) {
        return recordedTotal(unit(), order(), shop.code(measure));
    };
    vysk0_ = recorded("SITL");
    nevysk0_ = recorded("ODPADL");
    zvysk0_ = recorded("CISTEL");
    rub0_ = recorded("SITR");
    nerub0_ = recorded("ODPADR");
    zrub0_ = recorded("CISTER");
    // Only the preparation is taken from the recorded minutes; the processing time comes from the
    // booked hours below, where 0.75 shows as 45.
    pripr1_ = recordedMinutes(unit(), order(), shop).preparation;
    // The time stands as the order has it booked, whatever the records say of it.
    r0_ = (bookedOnOrder(unit(), order(), {"VK", lokace(), kodvrez()}) * 60).rounded(0);
}

bool stkorvantisk::uloz() {
    if (!goesOnDespite(
            {{vysk_.isZero(), messages::noGoodSheets}, {rezie0_.isZero(), messages::noProcessingTime}}))
        return false;
    // The totals are read again here, before the store, so they do not yet hold this run and its
    // counts must be added.
    const Operation shop(lokace());
    const auto recorded = [&](const char* measure) {
        return recordedTotal(unit(), order(), shop.code(measure));
    };
    // With 200 fronts recorded and 50 typed the run is 250; the backs count only when the fronts
    // come to zero. It stays empty for an order outside unit 05 or with no sheets.
    const std::optional<Decimal> run =
        printedRun(order(), {recorded("SITL") + vysk_, recorded("SITR") + rub_});
    OperationSave save = prepareSave(shop, {rezie0_, pripr_});
    save.records.measures = {{shop.code("SITL"), vysk_},  {shop.code("ODPADL"), nevysk_},
                             {shop.code("CISTEL"), zvysk_}, {shop.code("SITR"), rub_},
                             {shop.code("ODPADR"), nerub_}, {shop.code("CISTER"), zrub_}};
    // The times hang on the record of the good fronts, or on that of the backs when this run has
    // no good front.
    save.records.timesOn = shop.code(vysk_.isZero() ? "SITR" : "SITL");
    // run is captured by reference and must live until store has run the lambda. When it is empty,
    // the product line keeps its quantity.
    save.lines = [this, &run](OrderLines& lines) {
        addOverheads(lines, rezie0_);
        if (run)
            lines.setProductQuantity(*run, booking().date);
    };
    save.run = run;
    return store(save);
}

} // namespace tavelorn
