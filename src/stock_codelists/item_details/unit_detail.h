#pragma once

#include "stock_codelists/item_details/item_detail.h"

namespace tavelorn {

/// A unit in which a stock item is distributed, with its size and weight.
class djedndet : public ItemDetail {
public:
    explicit djedndet(const DetailCall& call);

private:
    Layout fields() override;
};

} // namespace tavelorn
