#pragma once

#include "platform/forms/controls/text_box.h"

namespace tavelorn {

/// The issue date: in the unit's order and limits; it moves the due date, the tax-point date and the rate.
class dokvystdat : public Fluent<dokvystdat, TextBox> {
public:
    /// For documents whose issue date is also the tax-point date (`jako_phdat`).
    dokvystdat& alsoTaxPoint(bool also = true) { return alsoTaxPoint_ = also, *this; }

protected:
    Verdict check() override;

private:
    bool alsoTaxPoint_ = false;
};

/// The tax-point date: within the firm's and the unit's limits; it may move the due date and the rate.
class dokphdat : public Fluent<dokphdat, TextBox> {
protected:
    Verdict check() override;
};

/// The due date, which has no checks of its own.
class dokspldat : public Fluent<dokspldat, TextBox> {};

} // namespace tavelorn
