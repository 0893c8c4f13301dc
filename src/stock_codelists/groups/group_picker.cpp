/*
 * Builds the whole tree of groups as the window opens and returns the code of the chosen one.
 * init() fills the tree through the recursive initstrom(), choose() puts the code into `navrat_`
 * and closes, and vrathodnotu() returns it once show() is over. Closing without a selected node
 * leaves the result empty.
 */
#include "stock_codelists/groups/group_picker.h"

#include "core/context/unit.h"
#include "handles/skcisl.h"
#include "handles/skvkus.h"
#include "platform/forms/prompter.h"

namespace tavelorn {
namespace {

constexpr int groupsPerNotice = 20;

/// Following a group that is a member of itself, however far down, would never end.
bool isAtOrAbove(const TreeNode* node, const QString& code) {
    return node && (node->data.text() == code || isAtOrAbove(node->parent(), code));
}

} // namespace

skvkusmo::skvkusmo(const QString& name)
    : mainform("Výběr klíče", name), members_(openTable(skvkus::table, "kod")),
      goods_(openTable(skcisl::table, "kod")) {
    members_.setTest([](const Record& member) { return !member[skvkus::zruseno]; });
    setModal(true);
    method("vrathodnotu", [this] { return vrathodnotu(); });
}

Layout skvkusmo::layout() {
    tree_ = &make<Tree>().named("strom").width(48);
    return Column{
        *tree_,
        Buttons{button("vybrat", "\\<Vybrat", [this] { choose(); }).icon("dialog-ok").asDefault(),
                closeButton("konec", "S\\<končit")},
    };
}

bool skvkusmo::init() {
    initstrom(nullptr);
    prompter().clearNotice();
    return true;
}

void skvkusmo::initstrom(const TreeNode* parent) {
    const QString level = parent ? parent->data.text() : QString();
    // The seek below and the recursion both move `members_`, so the loop goes over records() and
    // not over the cursor itself.
    for (const Record& member : members_.startingWith(level, "SK").records()) {
        const QString code = member[skvkus::kompkod];
        if (isAtOrAbove(parent, code) || !goods_.seek(code) || !goods_[skcisl::rozklad])
            continue;
        if (++counted_ % groupsPerNotice == 0)
            prompter().notify(QString("Načítám skupiny: %1").arg(counted_));

        // Below the top, an item with an accounting group is a set that is sold, not a group.
        const bool isGroup = !parent || (goods_[skcisl::kodz].isEmpty() && members_.seek(code));
        // The key is the path: "B" under "#A" becomes "#A|B". The same group may thus stand under
        // several parents, while a repeated row under one parent is skipped.
        const QString key = (parent ? parent->key() + u'|' : QString("#")) + code;
        if (!isGroup || tree_->node(key))
            continue;
        const QString name = goods_[skcisl::popis];
        TreeNode& node =
            tree_->addNode(parent ? parent->key() : QString(), key, name.isEmpty() ? code : name);
        node.data = code;
        initstrom(&node);
    }
}

QString skvkusmo::vrathodnotu() {
    // Closing may release the window, so this reference keeps it alive until `navrat_` has been
    // read.
    const auto outliveClosing = shared_from_this();
    show();
    return navrat_;
}

void skvkusmo::choose() {
    if (const TreeNode* node = tree_->selectedNode())
        navrat_ = members_.newRecord().set(skvkus::kod, node->data.text()).padded(skvkus::kod);
    close();
}

} // namespace tavelorn
