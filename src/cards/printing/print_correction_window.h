#pragma once

#include "cards/entry/entry_window.h"

namespace tavelorn {

/// `stkorvaoprtisk` "Oprava tiskových zápisů": corrects what the print windows recorded of an order at one
/// press, the offset, the screen or the digital one, by signed differences: the printing time, the good
/// fronts and backs, the waste and the plastic and paper used. A save books the time and the material as
/// lines of the order, a negative difference as a return, and records the counts and the waste as operation
/// records and a print run whose counters are the differences themselves.
class stkorvaoprtisk : public stkorvabase {
public:
    explicit stkorvaoprtisk(const EntryCall& call);

private:
    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    /// A correction entry with what it corrects shown beside it: taking back more than that warns, and
    /// `accepted` runs for a value that passes.
    TextBox& difference(const char* name, Decimal& value, const Decimal& recorded, const QString& mask,
                        std::function<void()> accepted = {});
    /// With a basic print the good sheets are what the material was used for.
    void copyFronts();
    void copyBacks();
    bool anyMaterial() const { return !pl0_.isEmpty() || !pl1_.isEmpty() || !pap0_.isEmpty(); }
    /// A material taken back beyond what the order was issued of it is refused, and its field takes the
    /// focus: the return would bring in goods that never went out.
    bool returnsNoMoreThanIssued();

    int typ_ = 1, druh_ = 2;
    Decimal rezie0_, plast0_, plast1_, papir0_, plic_, prub_, podp_, proz_;
    Decimal rezie01_, plast01_, plast11_, papir01_, plic1_, prub1_, podp1_, proz1_;
    QString pl0_, pl1_, pap0_;
};

} // namespace tavelorn
