#include "platform/forms/lists/tree.h"

#include "platform/forms/keys.h"

namespace tavelorn {
namespace {

/// The nodes of open branches, from top to bottom.
void collectInView(const std::vector<TreeNode*>& nodes, std::vector<TreeNode*>& inView) {
    for (TreeNode* node : nodes) {
        inView.push_back(node);
        if (node->isExpanded())
            collectInView(node->children(), inView);
    }
}

} // namespace

Tree::Tree() {
    setStretch(1);
}

// clang-format off
Tree& Tree::columns(const QStringList& captions) { columns_ = captions; invalidateLayout(); return *this; }
Tree& Tree::loadChildren(NodeHandler handler) { loadChildren_ = std::move(handler); return *this; }
Tree& Tree::expanded(NodeHandler handler) { expanded_ = std::move(handler); return *this; }
Tree& Tree::collapsed(NodeHandler handler) { collapsed_ = std::move(handler); return *this; }
Tree& Tree::toggled(NodeHandler handler) { toggled_ = std::move(handler); return *this; }
Tree& Tree::activated(NodeHandler handler) { activated_ = std::move(handler); return *this; }
Tree& Tree::rightClicked(NodeHandler handler) { rightClicked_ = std::move(handler); return *this; }
// clang-format on

// Nodes

TreeNode& Tree::addNode(const QString& parentKey, const QString& key, const QString& text) {
    TreeNode* parent = node(parentKey);
    if (isBlank(key) || node(key))
        throw Error(QString("Klíč „%1“ je prázdný nebo už ve stromu je.").arg(key));
    if (!parent && !isBlank(parentKey))
        throw Error(QString("Uzel „%1“ ve stromu není.").arg(parentKey));

    const auto added = std::make_shared<TreeNode>();
    added->key_ = trimmedRight(key);
    added->parent_ = parent;
    added->text = text;
    nodes_[added->key_] = added;
    (parent ? parent->children_ : roots_).push_back(added.get());
    invalidate();
    return *added;
}

void Tree::forget(const TreeNode& node) {
    for (const TreeNode* child : node.children_)
        forget(*child);
    nodes_.erase(QString(node.key_));
}

void Tree::removeNode(const QString& key) {
    const std::shared_ptr<TreeNode> removed = held(key);
    if (!removed)
        return;
    std::erase(removed->parent_ ? removed->parent_->children_ : roots_, removed.get());
    forget(*removed);
    removed->children_.clear();
    invalidate();
}

void Tree::clear() {
    roots_.clear();
    nodes_.clear();
    invalidate();
}

std::shared_ptr<TreeNode> Tree::held(const QString& key) const {
    const auto found = nodes_.find(trimmedRight(key));
    return found == nodes_.end() ? nullptr : found->second;
}

TreeNode* Tree::node(const QString& key) const {
    return held(key).get();
}

TreeNode* Tree::selectedNode() const {
    return node(value().text());
}

void Tree::select(const QString& key) {
    for (TreeNode* above = node(key); above && (above = above->parent_);)
        above->expanded_ = true;
    setValue(key);
}

void Tree::expand(const QString& key) {
    const std::shared_ptr<TreeNode> opened = held(key);
    if (!opened || opened->expanded_)
        return;
    if (opened->lazy) {
        onLoadChildren(*opened);
        if (loadChildren_)
            loadChildren_(*opened);
        opened->lazy = false;
    }
    opened->expanded_ = true;
    invalidate();
    onExpand(*opened);
    if (expanded_)
        expanded_(*opened);
}

void Tree::collapse(const QString& key) {
    const std::shared_ptr<TreeNode> closed = held(key);
    if (!closed || !std::exchange(closed->expanded_, false))
        return;
    invalidate();
    onCollapse(*closed);
    if (collapsed_)
        collapsed_(*closed);
    for (const TreeNode* above = selectedNode(); above; above = above->parent_) {
        if (above->parent_ == closed.get())
            return moveTo(closed->key_); // the selection stays in view
    }
}

// The user

void Tree::moveTo(const QString& key) {
    if (node(key) && node(key) != selectedNode())
        change(key);
}

void Tree::toggle(const QString& key) {
    const std::shared_ptr<TreeNode> flipped = held(key);
    if (!flipped || !flipped->checked || isReadOnly())
        return;
    run([&] {
        flipped->checked = !*flipped->checked;
        onToggle(*flipped);
        if (toggled_)
            toggled_(*flipped);
    });
}

bool Tree::activate() {
    const std::shared_ptr<TreeNode> selected = held(value().text());
    bool used = false;
    run([&] {
        used = selected && (onActivate(*selected) || activated_);
        if (selected && activated_)
            activated_(*selected);
    });
    return used;
}

void Tree::rightClick() {
    if (const std::shared_ptr<TreeNode> selected = held(value().text()); selected && rightClicked_)
        run([&] { rightClicked_(*selected); });
}

void Tree::moveBy(int lines) {
    std::vector<TreeNode*> inView;
    collectInView(roots_, inView);
    if (inView.empty())
        return;
    const auto current = std::ranges::find(inView, selectedNode());
    const qint64 target = (current == inView.end() ? -1 : current - inView.begin()) + qint64(lines);
    moveTo(inView[std::clamp<qint64>(target, 0, std::ssize(inView) - 1)]->key_);
}

bool Tree::onKey(QKeyCombination key) {
    constexpr int page = 10, all = std::numeric_limits<int>::max();
    static const QHash<QString, int> moves{{"UP", -1},     {"DOWN", 1},    {"PGUP", -page},
                                           {"PGDN", page}, {"HOME", -all}, {"END", all}};
    const QString name = keyName(key);
    const std::shared_ptr<TreeNode> selected = held(value().text());
    if (moves.contains(name))
        moveBy(moves[name]);
    else if (name == u"ENTER")
        return activate();
    else if (!selected)
        return false;
    else if (name == u"SPACE")
        toggle(selected->key_);
    else if (name == u"RIGHT" && selected->canExpand())
        selected->expanded_ ? moveBy(1) : expand(selected->key_);
    else if (name == u"LEFT" && selected->expanded_)
        collapse(selected->key_);
    else if (name == u"LEFT" && selected->parent_)
        moveTo(selected->parent_->key_);
    else
        return false;
    return true;
}

} // namespace tavelorn
