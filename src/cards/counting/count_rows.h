#pragma once

#include "cards/entry/entry_window.h"

#include <vector>

namespace tavelorn {

/// A count that an operation window records: its entry field, the order's total beside it and its measure.
struct Count {
    const char* name; ///< the entry field, "sit0"
    QString caption;
    const char* total; ///< the order's total so far, "sit1"
    QString measure;   ///< recorded under the operation's prefix: "SIT" as "LA-SIT"
    /// A label of the total's own, where no heading above the column names it.
    QString totalCaption = {};
};

/// How a window lays out its count rows.
struct CountStyle {
    /// The digits a count takes.
    int digits = 8;
    /// The width of the entries and the totals; 0 leaves the width that the mask gives.
    int width = 0;
    QString processingCaption = "\\<Doba zpracování (v min.):";
    QString preparationCaption = "Doba \\<přípravy (v min.):";
};

/// The rows of an operation's counts, each entry beside the order's total of its measure, and of the
/// processing and preparation minutes (`rezie0`, `pripr`) beside theirs (`rezie1`, `pripr1`): laid out,
/// filled for the loaded order and emptied in one form, and turned into the measures of a save. The fields
/// are bound to its values, so a window keeps it as a member for its whole life.
///
///     Form{headings(), counts_.row(*this, 0), counts_.row(*this, 1), counts_.processingRow(*this),
///          counts_.preparationRow(*this)}
class CountRows {
public:
    CountRows(std::vector<Count> counts, CountStyle style = {});

    /// The row of a count: its caption, its entry checked as the window checks a quantity, its total.
    Row row(const stkorvabase& window, std::size_t index);
    /// The row of the processing minutes and of the preparation minutes; `spaced` leaves a column empty
    /// between the entry and the total, where the counts' totals have captions of their own.
    Row processingRow(const stkorvabase& window, bool spaced = false);
    Row preparationRow(const stkorvabase& window, bool spaced = false);

    /// Empties the entries, the totals and the minutes.
    void clear();
    /// Empties one count's entry and total.
    void clear(const QString& measure);
    /// The order's totals of the counts and its minutes, as recorded under the operation.
    void fill(const Unit& unit, const DocumentNumber& order, const Operation& operation);

    const std::vector<Count>& counts() const { return counts_; }
    const CountStyle& style() const { return style_; }
    /// What this save counts of a measure.
    const Decimal& entered(const QString& measure) const;
    /// The total shown beside a measure, for a window whose total is not the measure's own.
    Decimal& total(const QString& measure);
    bool countsNothing() const;
    /// The counts in their order, under the operation's codes.
    std::vector<Measure> measures(const Operation& operation) const;
    /// The minutes entered.
    Minutes minutes() const { return {rezie0_, pripr_}; }
    /// The minutes shown as recorded, for a window whose operation keeps them apart from its counts.
    void showRecorded(const Minutes& minutes);

    static inline const QString minutesMask = "9999.999";

private:
    std::size_t indexOf(const QString& measure) const;
    TextBox& sized(TextBox& box) const;
    Row minutesRow(const stkorvabase& window, const QString& caption, bool spaced, const char* name, Decimal& value, const char* total,
                   Decimal& recorded);

    std::vector<Count> counts_;
    CountStyle style_;
    // Fixed in size when made: the fields are bound to their elements.
    std::vector<Decimal> entered_, totals_;
    Decimal rezie0_, rezie1_, pripr_, pripr1_;
};

} // namespace tavelorn
