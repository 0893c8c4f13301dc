#pragma once

#include "platform/forms/lists/items.h"
#include "platform/values/decimal.h"
#include "platform/values/value.h"
#include "wire/pricing/piece_rate.h"
#include "wire/statements/statement_page.h"

namespace tavelorn {

/// The drawing page (`tah`): a rod or a coil drawn into a coil of a smaller diameter. Its save writes the
/// statement row and a production order that issues the input batch and receives the drawn coil.
class DrawingPage : public StatementPage {
public:
    using StatementPage::StatementPage;

    int type() const override { return 1; }
    QString name() const override { return "tah"; }
    Layout layout() override;
    void load(const Record& row) override;
    bool save() override;

private:
    QString location() const override;
    QString inputCode() const;
    QString outputCode() const;
    QString outputSerial() const;
    QString cardDescription() const;
    PieceRateArguments pieceRateArguments() const;
    bool isRod() const;
    Items batches();
    Items grades() const;
    Items windings() const;
    void takeBatch();
    void takeHeld();
    void checkQuantity() const;
    bool refusesInput();
    bool offerCard();
    void clear();

    QString idruh_, ijakost_, inavin_, iprovedeni_, irest_;
    Decimal iprumer_, idisp_, icdisp_;
    QString odruh_, onavin_, otyptahu_;
    Decimal oprumer_, omnoz_, odist_;
    Decimal pruvlakm1_, pruvlakm2_, mu_, mc_, pu_, pc_;
    QString lokace_, dodatek_;
};

} // namespace tavelorn
