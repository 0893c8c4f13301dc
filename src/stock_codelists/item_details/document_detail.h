#pragma once

#include "stock_codelists/item_details/item_detail.h"

namespace tavelorn {

/// A file attached to a stock item.
class skdocsdet : public ItemDetail {
public:
    explicit skdocsdet(const DetailCall& call) : ItemDetail(call, "Dokument") {}

private:
    Layout fields() override;
    void chooseFile();
};

} // namespace tavelorn
