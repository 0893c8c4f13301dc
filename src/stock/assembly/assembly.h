#pragma once

#include "stock/common/stock_document.h"

namespace tavelorn {

/// The simple assembly (`jmdoklad01`): components issued and the product received in one location, or the
/// product dismantled into its components (`skstr` true). The product stands in the header; its own row
/// among the items, the head row, follows the components and is never listed.
class jmdoklad01 : public StockDocument {
public:
    explicit jmdoklad01(const DocumentCall& call);

    /// The checks and steps of every assembly, for a save without a window too.
    static DocumentSaving assemblySaving();

    /// A dismantling, else an assembly (`skstr`).
    bool dismantles() const;
    /// "Akt.dle rozkladu sestavy": a component row for each stock item of the product's breakdown, for the
    /// quantity of the product.
    void aktrozklad();
    /// The key of the head row (`hlavcislopz`); empty while there is none.
    QString hlavcislopz() const;

private:
    QString polclass() const override { return "JMPOL"; }
    Layout headerPages() override;
    Layout totals() override { return {}; }
    bool listsItem(const Record& row) const override;
    Grid& itemList() override;
    DocumentSaving saving() const override { return assemblySaving(); }
    QString captionText() const override;
    void nactinova() override;
    void nactidata() override;

    Control& locationField();
    /// The stock item list, whose choice becomes the product.
    void pickProduct();
    /// The serial numbers of the product, on its head row.
    void productSerialNumbers();
};

} // namespace tavelorn
