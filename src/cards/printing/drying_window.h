#pragma once

#include "cards/entry/entry_window.h"

namespace tavelorn {

/// `stkorvauseni` "Sušení potištěných šitů": the printed fronts and backs of an order put into the dryers and
/// taken out again, each with its moment, and the sheets of a follow-up drying. A save records every figure,
/// moves no stock and adds no line to the order; with a task recipient, a side of which more was taken out
/// than put in raises a cross-check task.
class stkorvauseni : public stkorvabase {
public:
    explicit stkorvauseni(const EntryCall& call);

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    /// A count entered while its option is chosen; the sheets are never negative without OPRVYRMN.
    TextBox& quantity(const char* name, Decimal& value);
    /// The count and moment of the chosen row of a side; the missing count only warns, a missing moment
    /// refuses without OPRVYRMN. False stops the save.
    bool checksSide(const Decimal& count, const DateTime& moment, int missingCount, int missingMoment);
    /// With a task recipient, a task when either side has more taken out than put in.
    void checkAgainstPutIn();

    int sit_ = 1, rub_ = 1;
    Decimal sit0_, sit2_, rub0_, rub2_, polin_, polout_;
    Decimal sit1_, sit3_, rub1_, rub3_, polstav_;
    DateTime cas1_, cas2_, cas3_, cas4_;
};

} // namespace tavelorn
