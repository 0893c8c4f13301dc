#pragma once

#include "cards/entry/entry_window.h"
#include "cards/records/order_lines.h"

namespace tavelorn {

/// `stkorvabodo` "Bodování": the spot-tacking of an order's sheets, the layers of a sheet tacked together. It
/// records the sheets tacked, the make-ready sheets and the waste, and issues the plastics, overlays and
/// magnetic tape that the order's material plan names as consumed. With a task recipient it raises a task
/// when more sheets are tacked than were taken out of the dryers.
class stkorvabodo : public stkorvabase {
public:
    explicit stkorvabodo(const EntryCall& call);

    /// Cards on a sheet when the plan's plastic row does not say.
    static constexpr int standardCardsPerSheet = 18;

private:
    /// A material of the order's plan, shown with its stock item's description.
    struct Material {
        QString code, description;
        bool planned() const { return !code.isEmpty(); }
    };

    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    /// Reads the order's material plan: the materials, the cards on a sheet and so the operation.
    void readPlan();
    /// Takes a plastic that the plan draws at spot-tacking and plans on the order at the location.
    void takePlastic(const std::optional<Record>& row, Material& plastic);
    void describe(Material& material) const;
    /// "BO-" or, with contactless chips, "BC-", followed by the measure and the cards-on-a-sheet suffix.
    QString code(const char* measure) const;
    Operation operation() const;
    void addLines(OrderLines& lines) const;
    /// What an overlay takes: both sides of each sheet when it is the only one, and its share of the waste.
    Decimal overlayQuantity(const Material& overlay, bool alone, const Decimal& waste) const;
    void checkAgainstDrying();

    Material zpl_, ppl_, pover_, zover_, mp_, cip_, mpl_, mpl1_;
    int pocetkaret_ = 0;
    Decimal sit0_, sit1_, roz1_, roz2_, podp_, podp3_, podp1_, podp4_, podp2_, podp5_;
    Decimal rezie0_, rezie1_, pripr_, pripr1_;
    bool roz0_ = false;
};

} // namespace tavelorn
