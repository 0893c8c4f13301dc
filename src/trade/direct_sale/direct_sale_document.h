#pragma once

#include "trade/common/trade_document.h"

namespace tavelorn {

/// A sale or a purchase paid at the counter (module PP): a header with its items, which move the stock and
/// are posted as an invoice's are. The three layouts of the window are classes on this base: the plain
/// document, the counter window and the keypad screen.
class DirectSaleDocument : public TradeDocument {
public:
    /// The checks and steps of every direct sale, for a save without a window too.
    static DocumentSaving directSaleSaving();

protected:
    explicit DirectSaleDocument(const DocumentCall& call);

    QString polclass() const override { return "PPPOL"; }
    DocumentSaving saving() const override { return directSaleSaving(); }
    bool initmodul() override;
    void nactinova() override;
    void nactidata() override;
    bool showsCreator() const override { return false; }

    /// Money in (a sale) or out (a purchase), which may be changed only while the document has no items.
    Control& directionChoice();
    /// The stock code, its quantity and the switch that sums equal goods, shown only on a sale begun in
    /// this window. Only the keypad screen calls the quantity box's hook.
    Layout quickEntry(bool keypad = false);
    /// The document discount, which re-prices the items.
    Control& discountField();
    Control& roundingBox();
    /// The total with VAT, the VAT and the total without it, in the order of the screen.
    Layout runningTotals();
    /// The counter windows show their goods in the grids of the first series, whatever their layout.
    Grid& itemList() override;

    /// Decided when a document is begun, not when its direction changes.
    bool quickEntryShown_ = false;
};

/// The plain direct-sale document: a document without a partner may be saved, and the action button posts
/// a stored one.
class ppdoklad01 : public DirectSaleDocument {
public:
    explicit ppdoklad01(const DocumentCall& call);

private:
    Layout headerPages() override;
    Layout totals() override { return runningTotals(); }
    void akce() override;
    bool mayAct() const override;
    void nactinova() override;
    void nactidata() override;
};

} // namespace tavelorn
