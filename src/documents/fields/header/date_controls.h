#pragma once

#include "documents/fields/header/header_field.h"

namespace tavelorn {

/// The issue date: in the unit's order and limits; it moves the due date, the tax-point date and the rate.
/// It carries these checks itself and does not ask the field's hook.
class dokvystdat : public Fluent<dokvystdat, HeaderTextBox> {
public:
    /// For documents whose issue date is also the tax-point date (`jako_phdat`).
    dokvystdat& alsoTaxPoint(bool also = true) { return alsoTaxPoint_ = also, *this; }

protected:
    Verdict check() override { return checkAfterHook(); }
    Verdict checkAfterHook() override;

private:
    bool alsoTaxPoint_ = false;
};

/// The tax-point date: within the firm's and the unit's limits; it may move the due date and the rate.
class dokphdat : public Fluent<dokphdat, HeaderTextBox> {
protected:
    Verdict checkAfterHook() override;
};

/// The due date, which has no checks of its own.
class dokspldat : public Fluent<dokspldat, HeaderTextBox> {};

} // namespace tavelorn
