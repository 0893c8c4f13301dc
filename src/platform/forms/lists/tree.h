#pragma once

#include "platform/forms/controls/fluent.h"

#include <map>

namespace tavelorn {

/// A node of a Tree. Code may change what it shows at any time; the next refresh brings that to the screen.
class TreeNode {
public:
    const QString& key() const { return key_; }
    /// Null at the top level.
    TreeNode* parent() const { return parent_; }
    const std::vector<TreeNode*>& children() const { return children_; }
    bool isExpanded() const { return expanded_; }
    bool canExpand() const { return lazy || !children_.empty(); }

    QString text;
    QStringList details;         ///< for the further columns
    QString icon;                ///< a name of the icon theme
    std::optional<bool> checked; ///< it has a check box when this is set
    std::optional<Color> color;
    bool bold = false;
    /// Its children are asked for when it is first expanded.
    bool lazy = false;
    Value data;

private:
    friend class Tree;

    QString key_;
    TreeNode* parent_ = nullptr;
    std::vector<TreeNode*> children_;
    bool expanded_ = false;
};

/// Nodes with unique keys. Its value is the key of the selected one, and `changed` runs when the user selects
/// another.
class Tree : public Fluent<Tree> {
public:
    using NodeHandler = std::function<void(TreeNode&)>;

    Tree();

    /// Captions of the text's column and of those of the details.
    Tree& columns(const QStringList& captions);
    /// The height that it asks for.
    Tree& lines(int count) { return lines_ = count, *this; }
    /// Adds the children of a lazy node.
    Tree& loadChildren(NodeHandler handler);
    Tree& expanded(NodeHandler handler);
    Tree& collapsed(NodeHandler handler);
    /// The user has flipped its check box.
    Tree& toggled(NodeHandler handler);
    /// Enter or a double click.
    Tree& activated(NodeHandler handler);
    Tree& rightClicked(NodeHandler handler);

    /// The last child of `parentKey`, or with the empty key the last of the top level. Throws Error for a key
    /// that is empty or taken, and for a parent that is not there.
    TreeNode& addNode(const QString& parentKey, const QString& key, const QString& text);
    /// With all below it.
    void removeNode(const QString& key);
    void clear();

    const QStringList& columns() const { return columns_; }
    int lines() const { return lines_; }
    const std::vector<TreeNode*>& roots() const { return roots_; }
    /// Null when there is none.
    TreeNode* node(const QString& key) const;
    TreeNode* selectedNode() const;
    /// Also expands what is above it. Runs no `changed` handler.
    void select(const QString& key);
    void expand(const QString& key);
    void collapse(const QString& key);

    // For the user

    void moveTo(const QString& key);
    void toggle(const QString& key);
    /// False when nothing handles it.
    bool activate();
    void rightClick();

protected:
    virtual void onLoadChildren(TreeNode&) {}
    virtual void onExpand(TreeNode&) {}
    virtual void onCollapse(TreeNode&) {}
    virtual void onToggle(TreeNode&) {}
    /// True when the class has used it.
    virtual bool onActivate(TreeNode&) { return false; }

    bool onKey(QKeyCombination key) override;
    ControlView* createView() override;

private:
    std::shared_ptr<TreeNode> held(const QString& key) const;
    void forget(const TreeNode& node);
    void moveBy(int lines);

    std::map<QString, std::shared_ptr<TreeNode>> nodes_; // shared with a handler that may remove its node
    std::vector<TreeNode*> roots_;
    QStringList columns_;
    int lines_ = 10;
    NodeHandler loadChildren_, expanded_, collapsed_, toggled_, activated_, rightClicked_;
};

} // namespace tavelorn
