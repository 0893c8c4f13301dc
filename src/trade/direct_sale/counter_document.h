#pragma once

#include "trade/direct_sale/direct_sale_document.h"

namespace tavelorn {

/// The counter window of the direct sale: money in or out, goods by their codes, an optional partner, the
/// document discount, take-over from other documents and the actions pop-up PPAKCE.
class ppdoklad02 : public DirectSaleDocument {
public:
    explicit ppdoklad02(const DocumentCall& call);

private:
    Layout headerPages() override;
    Layout totals() override { return runningTotals(); }
    Layout actions() override;
    void akce() override;
    QString akceCaption() const override { return "A\\<kce"; }
    bool offersAction() const override;
    void insertRefused() override { tellHowToGivePartner(); }

    Layout partnerFields();
    /// Takes items over by the pop-up PPPREB, or by the choice of a document when it has none.
    void preber();
    /// The responsible person follows the issuer.
    Control& issuerField();
    /// The partner's fields are closed until asked for, so a refusal for want of a partner says how.
    void tellHowToGivePartner();

    bool partnerOn_ = false; // `penaliz`: the partner's fields may be typed in
};

} // namespace tavelorn
