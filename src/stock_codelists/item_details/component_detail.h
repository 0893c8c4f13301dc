#pragma once

#include "stock_codelists/item_details/item_detail.h"

namespace tavelorn {

/// A stock item or a work item that a set consists of.
class rozkldet : public ItemDetail {
public:
    explicit rozkldet(const DetailCall& call) : ItemDetail(call, "Detail komponenty rozkladu") {}

    /// Starts the row afresh from the item whose code has been typed; for an unknown code the user may pick
    /// one that begins so. False, after telling them, when there is no item.
    bool takeTypedCode();

private:
    Layout fields() override;
    void initform() override;

    bool isGoods() const;
    /// The items of the row's kind, by their codes.
    Cursor items() const;
    void kindChosen();
    Verdict checkCode();
    void pickCode();

    QString kind_;    // that the row was filled for
    QString puvodni_; // the code that it was filled for
    QString popis_;
};

/// The hook of a component's code, which gets the path of the dialog.
bool V_KOMPKOD(const QString& dialog);

} // namespace tavelorn
