#pragma once

#include "cards/entry/entry_window.h"
#include "cards/planning/route_plan.h"

namespace tavelorn {

/// `stkorvaplan`, "Plánování výrobního cyklu": the route of one production order through the states of VY,
/// proposed from the order's product and specification when it has none, each state with its planned date
/// and comment. The state action STKORVAPLAN opens it, and the state is written once the route is saved.
class stkorvaplan : public stkorvabase {
public:
    explicit stkorvaplan(const EntryCall& call);

    /// "Přidat", "Vložit", "Odebrat", "Odebrat vše", "Zkontrolovat stavy" and "Tisk".
    void addSelected();
    void insertSelected();
    void removeCurrent();
    void removeAll();
    void checkStates();
    /// "Tisk": the live rows of the route through the print manager.
    void print();

    const RoutePlan& plan() const { return *plan_; }

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    /// The working route into the grid and back: the dates typed in the grid and its current row.
    void show();
    void takeEdits();
    const OfferedState* selected() const;
    /// Whether every operation that the order asks for is planned, or the user goes on without it.
    bool kontrolaspec() const;
    Date due() const;

    std::optional<RoutePlan> plan_;
    std::optional<OrderFacts> facts_;
    std::optional<Cursor> shown_;
    Items offeredItems_;
};

} // namespace tavelorn
