#include "cards/tape/tape_window.h"

namespace tavelorn {
namespace {

constexpr int noGoodCardsWarning = 102;

const CountedOperation tapeLaying{.operation = Operation("PM"),
                                  .counts = {{"sit0", "Celkem položeno \\<dobré", "sit1", "DOBRE"},
                                             {"podp", "Množství zničené \\<overlaye", "podp1", "ODPADOV"},
                                             {"odpc", "Množství zničené \\<MP", "odpc1", "ODPADMP"}},
                                  .enteredHeading = "Zadáno",
                                  .totalHeading = "Již zpracováno",
                                  .timesOn = "DOBRE"};

/// The tape a piece takes: 48 strips of 0.097833 of the tape's unit.
const Decimal tapePerPiece = 48 * 0.097833_d;

/// An overlay of this kind comes in sheets that are cut into four before the tape is laid.
const QString quarteredOverlay = "060F";

} // namespace

stkorvapoklmp::stkorvapoklmp(const EntryCall& call)
    : CountingWindow(call, {.caption = "Pokládání magnetické pásky", .lokace = "LA"}, tapeLaying) {}

std::vector<Row> stkorvapoklmp::headRows() {
    return {planMaterialRow("MP", "mp", "mppopis", mp_), planMaterialRow("Overlay", "pover", "poverpopis", pover_)};
}

void stkorvapoklmp::fillOwn() {
    mp_ = planMaterial(unit(), order(), "MGPASKA");
    pover_ = planMaterial(unit(), order(), "POVER");
}

void stkorvapoklmp::clearOwn() {
    mp_ = {};
    pover_ = {};
}

bool stkorvapoklmp::goesOnWithCounts() {
    // Without a good quantity the save still records what was destroyed and issues what it took.
    if (entered("DOBRE").isZero())
        refuse(noGoodCardsWarning);
    return true;
}

bool stkorvapoklmp::laysHalfProduct() const {
    return order().text().startsWith(u"VY05");
}

Decimal stkorvapoklmp::totalLaid() const {
    return recorded("DOBRE") + entered("DOBRE");
}

void stkorvapoklmp::addLines(OrderLines& lines) {
    if (!laysHalfProduct())
        return;
    const Decimal& good = entered("DOBRE");
    // addStockMaterial passes over an empty quantity and a code that is not a stock item; a negative one
    // returns the material.
    if (!pover_.kod.isEmpty()) {
        const Decimal overlay = good + entered("ODPADOV");
        lines.addStockMaterial(pover_.kod, pover_.kod.startsWith(quarteredOverlay) ? overlay / 4 : overlay);
    }
    if (!mp_.kod.isEmpty() && !(good + entered("ODPADMP")).isZero())
        lines.addStockMaterial(mp_.kod, tapePerPiece * good + entered("ODPADMP"));
}

std::optional<Decimal> stkorvapoklmp::runAfterSave() const {
    // The half product is what has been laid, at the place where it was laid. Corrections that take the
    // total to nothing or below leave the run and the product line as they are: an order of no pieces, or
    // of fewer than none, is no product.
    const Decimal total = totalLaid();
    if (!laysHalfProduct() || total <= 0)
        return std::nullopt;
    return total;
}

} // namespace tavelorn
