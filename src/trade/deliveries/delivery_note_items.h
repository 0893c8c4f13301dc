#pragma once

#include "documents/details/level_fields.h"
#include "documents/framework/basepol.h"

namespace tavelorn {

/// The item window of a delivery note (`dlpol01`). It only corrects a row taken over: its quantity up to
/// what was taken over, the distribution unit, the cost centre, the project and the serial numbers. The row
/// goes into the copy as it stands, with a warning when its serial numbers do not fit. Its quantity is
/// checked by the hook row of a quantity edited against what is delivered of it (XXDODA, `V_DODMNOZ`), for
/// which the window is a `LevelWindow`: its delivered quantity is what the row may still take back.
class dlpol01 : public basepol, public LevelWindow {
public:
    dlpol01(const QString& typpol, const QString& key, bool readOnly);

    Unit levelUnit() override;
    Record& levelItem() override { return delivered_; }
    Value& levelPuvodni() override { return atEntry_; }

    static ItemLayout itemLayout();

    /// The save button (`ulozdata`).
    bool ulozdata();
    /// The close button: warns of serial numbers that do not fit, then closes without writing.
    void konec();

private:
    Layout layout() override;
    bool init() override;
    /// Esc leaves without the warning that the close button gives.
    bool onKey(QKeyCombination key) override;

    /// POLOZKY 34 or 35 as a warning; true when the numbers fit.
    bool warnOfSerialNumbers();
    Verdict checkQuantity();
    Verdict checkDistributionQuantity();
    Verdict checkDistributionUnit();
    /// Base units in one distribution unit of the item, from its further-unit row; none without one.
    /// What the row came with: the quantity may rise again up to it.
    Decimal takenOver();
    std::optional<Decimal> unitFactor(const QString& distributionUnit) const;

    Value atEntry_; // `puvodni`: the field's value when its entry began
    /// The quantity as typed and what may still be added back to it (`dodano`), as the hook sees them.
    Record delivered_;
};

/// The distribution unit of a delivery row: the item's unit of measure or one of its further units.
Control& distributionUnitBox(const QString& field);

} // namespace tavelorn
