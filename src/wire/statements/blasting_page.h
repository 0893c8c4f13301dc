#pragma once

#include "wire/pricing/piece_rate.h"
#include "wire/statements/input_material.h"
#include "wire/statements/statement_page.h"

namespace tavelorn {

/// The blasting page (`trysk`): a batch of wire blasted in the plant and returned under its own code, only
/// its finish changed to the processing type's mark. Its save writes the statement row with the hours worked
/// and a production order that issues the batch and receives the blasted wire.
class BlastingPage : public StatementPage {
public:
    explicit BlastingPage(qvt02& window);

    int type() const override { return 4; }
    QString name() const override { return "trysk"; }
    Layout layout() override;
    void load(const Record& row) override;
    bool save() override;

private:
    QString materialField() const override { return "IKOD"; }
    QString outputSerial() const;
    PieceRateArguments pieceRateArguments() const;
    void clear();

    InputMaterial input_;
    QString otyptahu_;
    Decimal omnoz_, odist_, mu_, mc_, pu_, pc_;
};

/// The batch text with the finish, its characters 12 and 13, replaced by a two-character mark, cut to 20
/// characters.
QString withFinish(const QString& batch, const QString& mark);

} // namespace tavelorn
