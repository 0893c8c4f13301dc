#pragma once

#include "cards/counting/counting_window.h"

#include <array>

namespace tavelorn {

/// `stkorvahotst` "Hotstamp": holograms and signature panels stamped onto cards. It records the good cards,
/// the destroyed cards, holograms and signature panels and the times under "HS-", and issues the order's
/// holograms and signature panels of its material plan from the window's location at their stock price: a
/// hologram a card, a signature panel 0.013 of its unit a card. The destroyed holograms and panels add to the
/// first material of their kind only.
class stkorvahotst : public CountingWindow {
public:
    explicit stkorvahotst(const EntryCall& call);

private:
    bool goesOnWithCounts() override;
    std::vector<Row> headRows() override;
    void fillOwn() override;
    void clearOwn() override;
    void addLines(OrderLines& lines) override;

    /// `kovol`, `kovola`, `kovor` and `kovora`.
    std::array<PlanMaterial, 4> materials_;
};

} // namespace tavelorn
