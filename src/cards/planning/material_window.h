#pragma once

#include "cards/entry/entry_window.h"
#include "cards/planning/plan_values.h"
#include "cards/records/plan_allowances.h"

namespace tavelorn {

struct StateActionCall;

/// `stkorvamat` "Plánování spotřeby materiálu": the material that one production order of VY will consume,
/// on the page that its product is planned on (plastic cards, paper products, or a plastic with its foil),
/// or the cards drawn from overproduction instead. It opens with the minimum sheets of the run and the
/// allowances of its colours, and with the plan that the order has; the save turns the shown page into the
/// order's material items and plan rows, and when fewer cards are processed now than the run, it leaves the
/// rest on the order and plans a new order for them.
class stkorvamat : public stkorvabase {
public:
    explicit stkorvamat(const EntryCall& call);

    /// Shows the window for the order of a state change and waits: false when it was closed, true once
    /// saved, and after a save that planned a new order the answer that moves the state to it.
    static Value planFor(StateActionCall& call);

    /// The page shown; the overproduction page while "Čerpat z nadprodukce" is ticked.
    PlanPage shownPage() const { return drawsOverproduction_ ? PlanPage::Overproduction : page_; }
    const PlanValues& values() const { return values_; }

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;
    void opened() override;

    Layout plasticsPage();
    Layout paperPage();
    Layout reducedPage();
    Layout overproductionPage();

    // The controls of the pages are named as on the plastics page; those of the other pages that would repeat
    // a name begin with the page's own ("m3pplast", "papover"), so that every control has a name of its own.

    /// A stock item's code with its "..." button, offering the items of the commodities `filter` allows.
    Layout codeField(const QString& name, QString& code, const QString& filter, bool atMainStore = false,
                     std::function<void()> accepted = {});
    Verdict takeCode(const QString& path, QString& code, const QString& filter);
    TextBox& countField(const QString& name, Decimal& value);
    /// A count that asks before it stays below the run: when it is left changed, or on each click into it.
    TextBox& countBelowRun(const QString& name, const QString& code, Decimal& value, bool onClick);
    Layout colourFields(const QString& system, const QString& count, Colours& colours);

    /// The allowance of a plastic line for its workplace, as the triggers that `replacesAlways` marks.
    void refreshAllowance(Decimal& allowance, int workplace, SheetSide side, bool replacesAlways,
                          bool byRoland);
    bool isPaperByCards() const;
    void showPage(PlanPage page);
    Verdict takeJob(BatchLine& line, const QString& code, const QString& location);
    Verdict takeWhiteCards();
    Verdict issueCheck(const BatchLine& line);

    PlanPage page_ = PlanPage::Plastics;
    PlanValues values_;
    ItemSlots slots_;
    bool drawsOverproduction_ = false;
    QString mjedn1_;
    /// The order planned by the last save, when it split the run off to a new one.
    std::optional<Record> newOrder_;
};

} // namespace tavelorn
