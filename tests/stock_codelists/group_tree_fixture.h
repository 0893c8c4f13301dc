#pragma once

#include "core/context/session.h"
#include "group_members.h"
#include "handles/skcisl.h"
#include "platform/forms/lists/tree.h"
#include "stock_codelists/groups/group_tree.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {

/// The item cards and the group table of the stock code lists, from which the item group tree is built.
struct GroupTreeFixture : EditorsTest {
    GroupTreeFixture() : EditorsTest(registerStockCodeLists) {}

    /// Every node, parents before their children: "key=text".
    static QStringList keys(const Tree& tree) {
        QStringList found;
        const auto walk = [&](const auto& self, const std::vector<TreeNode*>& nodes) -> void {
            for (const TreeNode* node : nodes) {
                found << node->key() + "=" + node->text;
                self(self, node->children());
            }
        };
        walk(walk, tree.roots());
        return found;
    }
    /// The nodes of a tree built from the source.
    QStringList built(TreeSource source) {
        Tree& tree = make<Tree>();
        initstrom(tree, Unit::current(), source);
        return keys(tree);
    }

    Cursor items = openTable(skcisl::table, "kod");
    Cursor members = openTable(skvkus::table, "kod");
};

} // namespace tavelorn
