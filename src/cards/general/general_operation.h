#pragma once

#include "cards/counting/count_rows.h"
#include "cards/entry/entry_window.h"

namespace tavelorn {

/// `stkorvaobecne`: an operation that has no window of its own, recorded under the code of its type that the
/// operator picks among those the list of operation types offers, with its processing and preparation time.
/// The type stays chosen from one order to the next. It moves no stock and adds no line to the order.
class stkorvaobecne : public stkorvabase {
public:
    explicit stkorvaobecne(const EntryCall& call);

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;
    /// A type kept from the last opening that the list no longer offers is not offered now either.
    void opened() override;

    /// Leaving the type: its description, and the order's totals of it.
    void takeType();
    bool hasType() const { return !korvaoptyp_.trimmed().isEmpty(); }
    /// The type is one that the list of operation types offers now: a type taken out of it, or one that
    /// names the times of these operations, is recorded under no order.
    bool isOffered() const;

    QString korvaoptyp_, oppopis_;
    /// The quantity, under the code of the type chosen, and the minutes.
    CountRows counts_;
};

} // namespace tavelorn
