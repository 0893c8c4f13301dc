#pragma once

#include "platform/tables/cursor.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// The modal choice of one group from the tree of item groups of the current stock unit.
class skvkusmo : public mainform {
public:
    explicit skvkusmo(const QString& name = {});

    /// Shows the window and waits. Gives the group's code at the width of its field, or the empty text.
    QString vrathodnotu();

private:
    Layout layout() override;
    bool init() override;

    /// Adds the groups that are members of a node's group, and theirs; null is the top of the tree.
    void initstrom(const TreeNode* parent);
    void choose();

    Cursor members_;
    Cursor goods_;
    Tree* tree_ = nullptr;
    int counted_ = 0;
    QString navrat_;
};

} // namespace tavelorn
