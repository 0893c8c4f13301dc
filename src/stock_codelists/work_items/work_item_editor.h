#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

class SideList;

/// A work item, with its prices, discounts, further descriptions and additional properties.
class vkczed : public baseedit {
public:
    explicit vkczed(const EditorCall& call);

private:
    Layout fields() override;
    void initform() override;
    bool checkRow() override;

    Layout basicsPage();
    Layout pricesPage();
    Layout discountsPage();
    Layout specificationPage();
    Layout descriptionsPage();
    /// The item's rows of a table, in the view of stock items that has this table word.
    SideList& rowsOfItem(const QString& name, const QString& table, const QString& view);

    bool mayChangeGroup() const;
    bool isCodeFree();
    /// Refuses a value that would be taken for an item's code when it is scanned or typed.
    bool isNoItemCode(const Control& box);
};

} // namespace tavelorn
