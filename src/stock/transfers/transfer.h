#pragma once

#include "handles/skpzhb.h"
#include "stock/common/stock_document.h"

namespace tavelorn {

/// The stock transfer (`spdoklad01`): goods of one stock set leave a source location for a destination.
/// The user writes the issue rows only; the save keeps each one's receipt twin at the destination, which
/// no list of this window shows.
class spdoklad01 : public StockDocument {
public:
    explicit spdoklad01(const DocumentCall& call);

    /// The checks and steps of every transfer, for a save without a window too.
    static DocumentSaving transferSaving();

    /// Fills items from elsewhere (`insdokl`): from another document, or with the from-stock flag the stock
    /// top-up of the source ("NULA", emptying it) or of the destination.
    void fill(const QString& type, bool fromStock, const QString& mode);
    /// The indicative price (`doklcena`): what the issue rows cost in the home currency.
    Decimal indicativePrice();

private:
    QString polclass() const override { return "SPPOL"; }
    Layout headerPages() override;
    Layout totals() override;
    Grid& itemList() override;
    bool listsItem(const Record& row) const override { return !row[skpzhb::skstr]; }
    Layout actions() override;
    DocumentSaving saving() const override { return transferSaving(); }
    QString akceCaption() const override { return "\\<Akce"; }
    void akce() override;
    QString captionText() const override;
    void nactinova() override;
    void activated(bool firstTime) override;

    /// Entering a location: refused while live items exist.
    bool mayChangeLocation();
    Layout optionalFields();
    Control& transportField();
    void takeOver();
    bool hasDestination();
};

} // namespace tavelorn
