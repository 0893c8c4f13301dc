#pragma once

#include "ui/windows/mainform.h"
#include "wire/charges/charge.h"

namespace tavelorn {

/// "Vsázky" (`qvt07`): an annealing charge prepared from the coils typed into its grid, or a prepared charge
/// chosen in "ID vsázky" and unpacked into the annealed coils. "Hotovo" shows, and the window closes, only
/// when the charge was saved; otherwise the window keeps its rows.
class qvt07 : public mainform {
public:
    explicit qvt07(const QString& name);

private:
    Layout layout() override;
    bool init() override;

    bool unpacking() const { return mode_ == 2; }
    QString location() const { return settings_.location; }
    QString prefixOf(const Record& row) const;
    Items grades();
    Items windings();
    Items batches();
    Items charges();
    void takeBatch(ComboBox& combo);
    void checkQuantity();
    void checkDiameter();
    void chooseCharge();
    std::vector<ChargeRow> rows() const;
    void save();

    ChargeSettings settings_;
    int mode_ = 1;
    QString idVsazky_;
    /// The charge last chosen (`puvdoklad`).
    DocumentNumber puvdoklad_;
    Cursor zihcur_;
};

} // namespace tavelorn
