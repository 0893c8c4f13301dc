#include "cards/stamping/stamping_windows.h"

namespace tavelorn {
namespace {

constexpr int noGoodCardsWarning = 102;

const CountedOperation hotStamping{.operation = Operation("HS"),
                                   .counts = {{"sit0", "Počet dobrých \\<karet", "sit1", "KARTY"},
                                              {"podp", "Počet zničených ka\\<ret", "podp1", "ODPADK"},
                                              {"odpc", "Počet zničených \\<hologramů", "odpc1", "ODPADH"},
                                              {"odpp", "Počet zničených podpis.po\\<lí", "odpp1", "ODPADP"}},
                                   .enteredHeading = "Zadáno",
                                   .totalHeading = "Již zpracováno",
                                   .timesOn = "KARTY"};

/// A signature panel is stamped off its foil at this part of the foil's unit a card.
const Decimal panelPerCard = 0.013_d;

/// The stamped materials: their fields, captions and the types of the order's material plan (`VYSPEC`) they
/// come from.
struct MaterialRow {
    const char* kod;
    const char* popis;
    const char* caption;
    const char* type;
};

constexpr MaterialRow materialRows[]{
    {"kovol", "kovolpopis", "Hologramy", "HOLOGRAM"},
    {"kovola", "kovolapopis", "Hologramy 2", "HOLOGRAM2"},
    {"kovor", "kovorpopis", "Podpisové pole", "HOTSTAMP"},
    {"kovora", "kovorapopis", "Podpisové pole 2", "HOTSTAMP2"},
};

} // namespace

stkorvahotst::stkorvahotst(const EntryCall& call)
    : CountingWindow(call, {.caption = "Hotstamp", .lokace = "CI"}, hotStamping) {}

std::vector<Row> stkorvahotst::headRows() {
    std::vector<Row> rows;
    for (std::size_t index = 0; index < materials_.size(); ++index) {
        const MaterialRow& named = materialRows[index];
        rows.push_back(planMaterialRow(named.caption, named.kod, named.popis, materials_[index]));
    }
    return rows;
}

void stkorvahotst::fillOwn() {
    for (std::size_t index = 0; index < materials_.size(); ++index)
        materials_[index] = planMaterial(unit(), order(), materialRows[index].type);
}

void stkorvahotst::clearOwn() {
    materials_.fill(PlanMaterial{});
}

bool stkorvahotst::goesOnWithCounts() {
    // Without good cards the save still records the destroyed ones and issues what they took.
    if (entered("KARTY").isZero())
        refuse(noGoodCardsWarning);
    return true;
}

void stkorvahotst::addLines(OrderLines& lines) {
    const Decimal& good = entered("KARTY");
    const Decimal holograms = good + entered("ODPADH");
    const Decimal panels = good + entered("ODPADP");
    const Decimal quantities[]{holograms, good, panels * panelPerCard, good * panelPerCard};
    for (std::size_t index = 0; index < materials_.size(); ++index) {
        // addStockMaterial passes over an empty quantity and a code that is not a stock item.
        if (!materials_[index].kod.isEmpty())
            lines.addStockMaterial(materials_[index].kod, quantities[index]);
    }
}

} // namespace tavelorn
