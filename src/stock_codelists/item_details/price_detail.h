#pragma once

#include "stock_codelists/item_details/item_detail.h"

#include <map>

namespace tavelorn {

/// A row of an item's price list. A price is typed, or derived from a markup on a chosen base price.
class cenydet : public ItemDetail {
public:
    explicit cenydet(const DetailCall& call) : ItemDetail(call, "Detail ceníku") {}

private:
    enum Base { None = 1, Purchase, Stock, LastReceipt };

    Layout fields() override;
    void initform() override;

    Layout currency();
    Layout measure();
    Layout basePrice();
    /// A price and a markup for each of these characters.
    Layout levels(QStringView names);

    void findBasePrice();
    void markupFromPrice(QChar level);
    void priceFromMarkup(QChar level);

    int typc_ = None;
    Decimal vcena_; // the base price
    std::map<QChar, Decimal> markups_;
};

} // namespace tavelorn
