#pragma once

#include "cards/counting/counting_window.h"

namespace tavelorn {

/// `stkorvapoklmp` "Pokládání magnetické pásky": magnetic tape laid onto overlay sheets. It records the
/// pieces laid good, the overlay and the tape destroyed and the times under "PM-". On a half product of unit
/// 05 it issues the overlay and the tape of the order's material plan from the window's location at their
/// stock price, and the order's run and main product line become all that the order has laid good.
class stkorvapoklmp : public CountingWindow {
public:
    explicit stkorvapoklmp(const EntryCall& call);

private:
    bool goesOnWithCounts() override;
    std::vector<Row> headRows() override;
    void fillOwn() override;
    void clearOwn() override;
    void addLines(OrderLines& lines) override;
    std::optional<Decimal> runAfterSave() const override;

    /// The order is a half product whose stock and run follow what is laid.
    bool laysHalfProduct() const;
    /// All that the order has laid good once this save is stored, while nothing of it is written yet.
    Decimal totalLaid() const;

    PlanMaterial mp_, pover_;
};

} // namespace tavelorn
