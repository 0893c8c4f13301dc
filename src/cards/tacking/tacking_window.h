#pragma once

#include "cards/entry/entry_window.h"
#include "cards/records/order_lines.h"

namespace tavelorn {

/// `stkorvamagp` "Spotřeba v rámci bodování": the spot-tacking of an order's sheets. It records the plastic
/// taken over and the sheets tacked, issues the order's planned plastic, overlays, magnetic tape and chips
/// as they were consumed, books the processing time as production and administrative overhead, and takes the
/// waste back into stock. Its records are booked for the user at the computer's date, with no shift.
class stkorvamagp : public stkorvabase {
public:
    explicit stkorvamagp(const EntryCall& call);

    /// Chips that one sheet carries.
    static constexpr int chipsPerSheet = 18;

private:
    /// A material of the order's plan that the window issues.
    struct Material {
        QString code, description;
        Decimal consumed, posted;
        bool planned() const { return !code.isEmpty(); }
    };

    Layout entries() override;
    void nuluj() override;
    void plndata() override;
    bool uloz() override;

    TextBox& consumption(const char* name, Material& material, const QString& mask);
    Verdict consumptionCheck(const Material& material) const;
    /// What the sheets tacked ask of each planned material.
    void proposeFromSheets();
    void proposeChips();
    bool confirmsWhatIsMissing() const;
    void addLines(OrderLines& lines) const;
    void addOverhead(OrderLines& lines, const QString& workCode, const WorkPlace& forMinutes) const;
    /// The quantity of the order's posted rows of an item at the working location, on one side.
    Decimal posted(const QString& type, const QString& code, bool receipt) const;

    Material pl_, pover_, zover_, mp_, cip_;
    bool plEnabled_ = false;
    Decimal plast0_, plast1_, plast2_, plast3_, sit0_, sit1_, rezie0_, r0_;
    Decimal podp_, podp1_, podp2_, podp3_, podp4_, podp5_;
    bool roz0_ = false;
    Decimal roz1_ = 3;
};

} // namespace tavelorn
