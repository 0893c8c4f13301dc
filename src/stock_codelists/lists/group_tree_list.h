#pragma once

#include "stock_codelists/filters/filter_panel.h"
#include "stock_codelists/groups/group_list.h"

namespace tavelorn {

class Tree;

/// The list `skvkus1` of goods found through the tree of item groups: a click on a group lists its members,
/// narrowed further by the filter rows prepared for "SKVKUS". Adding, editing, removing and picking are
/// those of the group list.
class GroupTreeList : public GroupList {
public:
    explicit GroupTreeList(const ListCall& call);

    void nastavsql() override;
    FilterPanel& panel() { return panel_; }

private:
    Layout layout() override;
    Layout searchBar() override;
    Layout actions() override;
    void whenActivated(bool firstTime) override;
    void vyber() override;

    bool has(const QString& right) const;
    void buildTree();
    void nodeChosen();
    void overview();
    void rekeyRelated();

    QString menapcen; ///< the currency of the prices shown; blank for the home one
    bool isListed(const Record& member, Cursor& goods) const;

    FilterPanel panel_;
    Tree* tree_ = nullptr;
};

} // namespace tavelorn
