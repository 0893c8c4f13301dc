#pragma once

#include "cards/counting/counting_window.h"

namespace tavelorn {

/// The gluing windows that only count: they move no stock and add no line to the order.
class GluingWindow : public CountingWindow {
protected:
    using CountingWindow::CountingWindow;

private:
    bool goesOnWithCounts() override;
};

/// `stkorvalepk` "Lepení karet na letáky": the good cards glued onto leaflets, the leaflets destroyed and the
/// times.
class stkorvalepk : public GluingWindow {
public:
    explicit stkorvalepk(const EntryCall& call);
};

/// `stkorva3mfolie` "Lepení 3M folie": the sheets with 3M foil glued on, the sheets and the foils destroyed,
/// and the times, which stay with the good sheets.
class stkorva3mfolie : public GluingWindow {
public:
    explicit stkorva3mfolie(const EntryCall& call);
};

/// `stkorvacipy` "Lepení kontaktních čipů": the good cards, the cards and the chips destroyed, and the times.
/// The chips of the good cards and the chips destroyed are issued from the window's location, as the order's
/// line of the contact chip that its material plan names (KCIP), at their stock price.
class stkorvacipy : public CountingWindow {
public:
    explicit stkorvacipy(const EntryCall& call);

private:
    bool goesOnWithCounts() override;
    std::vector<Row> headRows() override;
    void fillOwn() override;
    void clearOwn() override;
    void addLines(OrderLines& lines) override;

    /// The contact chip of the order's material plan (`kovol`).
    PlanMaterial chip_;
};

} // namespace tavelorn
