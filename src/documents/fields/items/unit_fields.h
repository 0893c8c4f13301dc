#pragma once

#include "documents/fields/item_control.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {

// The units of an item line: its base unit, and the distribution unit and quantity in which it may be
// entered instead. Where the window prices per distribution unit (`distdjcena`, the S3 windows), the unit
// price is for one distribution unit; once so, it stays.

/// `mjedn`: the base unit, from the units of measure. Choosing one returns the line to its base unit
/// (`plnmjedn`, which windows may turn off).
class polmjedn : public ItemControl<maincombo> {
public:
    polmjedn& plnmjedn(bool fills) { return fills_ = fills, *this; }

protected:
    void onPlaced() override;
    Verdict check() override;

private:
    bool fills_ = true;
};

/// `distjedn`: the distribution unit, among the live further units of the item's code; the quantity
/// follows it.
class poldistjedn : public ItemControl<maincombo> {
protected:
    void onPlaced() override;
    void onEnter() override;
    Verdict check() override;

private:
    bool perDistributionUnit_ = false;
};

/// `distmnoz`: the quantity in distribution units, from which the quantity follows.
class poldistmnoz : public ItemTextBox {
public:
    poldistmnoz();

protected:
    void onPlaced() override;
    Verdict check() override;

private:
    bool perDistributionUnit_ = false;
};

} // namespace tavelorn
