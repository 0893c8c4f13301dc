#pragma once

#include "stock_codelists/filters/filter_panel.h"
#include "stock_codelists/lists/item_list.h"

namespace tavelorn {

/// The item list `syfcisl`, searched through the filter rows that an administrator has prepared for it in
/// place of the fixed search fields; the stock, prices and overview are those of the plain item list.
class FilteredItemList : public ItemList {
public:
    explicit FilteredItemList(const ListCall& call);

    FilterPanel& panel() { return panel_; }

private:
    Layout searchBar() override;
    Formula condition() const override;
    void whenActivated(bool firstTime) override;
    void vyber() override;
    bool staysOpenAfterPick() const override;
    /// Its rows come from the panel alone, where a condition on the stock can be prepared.
    bool startsInStockByRight() const override { return false; }
    void requery();
    bool has(const QString& right) const;

    FilterPanel panel_;
};

} // namespace tavelorn
