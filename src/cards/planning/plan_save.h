#pragma once

#include "cards/planning/plan_values.h"

namespace tavelorn {

/// What the planning window saves: the page shown, its values and the items that it found for the plan
/// when it opened.
struct PlanSave {
    DocumentNumber order;
    PlanPage page = PlanPage::Plastics;
    PlanValues values;
    ItemSlots slots;
    /// The order's S/N as the window shows it.
    QString serial;
};

struct PlanSaveOutcome {
    enum State {
        Saved,
        Split,       ///< saved, and the cards processed now went to a new order
        NoOrder,     ///< the order is not among the headers
        NoMainItem,  ///< part of the run was to be split off an order that has no live main product line
        UnknownCode, ///< `code` is no stock item
        Refused,     ///< a line was refused, and so nothing was written
    };
    State state = NoOrder;
    /// The order that the plan was written for: the new one after a split.
    DocumentNumber planned;
    /// The new order's header after a split.
    Record newHeader;
    QString code;
    QStringList refusedLines;

    bool saved() const { return state == Saved || state == Split; }
};

/// Writes the plan of the shown page: the order's header fields of the page, the split of the run when fewer
/// cards are processed now than it has, the material items of the page, the rows of the material plan and
/// the groups of the orders of the S/N, all in one transaction. A code of the page that no stock item has,
/// a split of an order without a main product line, and a line that the order's rules refuse each refuse
/// the whole save.
PlanSaveOutcome savePlan(const Unit& unit, const PlanSave& save);

/// The sheets that a page's front plastic item takes: its own minimum and allowance, and the back's as well
/// where the back draws the same material at the same workplace.
Decimal frontPlasticSheets(const PlasticsValues& page);

} // namespace tavelorn
