/*
 * Shows a Tree in a QTreeWidget and passes what the user does back to it. Items hold the key of
 * their node, not a pointer to it. Signals become calls on the tree that are queued until Qt has
 * finished with its items, while update() walks the open nodes and makes the items match. Since
 * update() itself sets off the same signals, `showing_` is true while it runs and the handlers
 * then do nothing.
 */
#include "platform/forms/desktop/theme.h"
#include "platform/forms/lists/tree.h"
#include "platform/forms/widgets/control_view.h"
#include "platform/forms/widgets/lists/header_bar.h"
#include "platform/forms/widgets/main_window.h"

#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace tavelorn {
namespace {

constexpr int keyRole = Qt::UserRole;
// The name of the icon that an item shows, kept so that showNode() loads one only when the name
// changes.
constexpr int iconRole = Qt::UserRole + 1;

QString keyOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, keyRole).toString() : QString();
}

/// Rows as high as those of a grid, with no frame of their own around the current one.
class RoomyRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width() + 12, option.fontMetrics.height() + 6};
    }
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Both changes come after Qt has filled in the option. The second gives a selected row its
        // usual text colour, including one set for its node, in place of the highlight's own.
        option->state &= ~QStyle::State_HasFocus;
        option->palette.setBrush(QPalette::HighlightedText, option->palette.text());
    }
};

class TreeWidget : public QTreeWidget {
public:
    explicit TreeWidget(const Tree& tree) : characters_(tree.width()), lines_(tree.lines()) {
        highlightWith(theme::currentRowWithoutFocus);
    }

    QSize sizeHint() const override {
        // Used when the tree gives no width of its own: one column asks for 320 pixels, three for
        // 320 + 200 = 520.
        const int usualWidth = 320 + 100 * (columnCount() - 1);
        return {characters_ ? characters_ * fontMetrics().averageCharWidth() : usualWidth,
                lines_ * (fontMetrics().height() + 6)};
    }

private:
    // Qt's own would select the first node.
    void focusInEvent(QFocusEvent*) override { highlightWith(theme::currentRow); }
    void focusOutEvent(QFocusEvent*) override { highlightWith(theme::currentRowWithoutFocus); }

    void highlightWith(const QColor& color) {
        QPalette colors = palette();
        colors.setColor(QPalette::Highlight, color);
        setPalette(colors);
    }

    int characters_;
    int lines_;
};

class TreeView : public ControlView {
public:
    explicit TreeView(Tree& tree) : TreeView(tree, new TreeWidget(tree)) {}

    TreeView(Tree& tree, TreeWidget* widget) : ControlView(tree, widget), tree_(tree), widget_(*widget) {
        // Comes before the signals are connected, so that setting up the columns calls nothing in
        // the tree.
        setLook();
        // Queued where the handler may add or remove nodes, since Qt is still in the middle of its items.
        const auto later = [this](std::function<void()> work) {
            QMetaObject::invokeMethod(
                this, [this, work] { act(work); }, Qt::QueuedConnection);
        };
        // The tree is captured outright: GCC 12's undefined-behaviour checks misread a `this` captured
        // through three nested lambdas and stop the program.
        const auto forward = [=, this, tree = &tree_](void (Tree::*member)(const QString&)) {
            // The key is read at once, because the item may be deleted before the queued work
            // runs. `showing_` is tested here too, since by then update() would have set it back.
            // Signals with a second argument, such as the previous item or the column, fit as
            // well, as Qt drops what a slot does not take.
            return [=, this](const QTreeWidgetItem* item) {
                if (!showing_)
                    later([=, key = keyOf(item)] { (tree->*member)(key); });
            };
        };
        connect(widget, &QTreeWidget::currentItemChanged, this, forward(&Tree::moveTo));
        connect(widget, &QTreeWidget::itemExpanded, this, forward(&Tree::expand));
        connect(widget, &QTreeWidget::itemCollapsed, this, forward(&Tree::collapse));
        connect(widget, &QTreeWidget::itemChanged, this, forward(&Tree::toggle));
        connect(widget, &QTreeWidget::itemDoubleClicked, this,
                [=, this] { later([this] { doubleClicked(); }); });
        connect(widget, &QWidget::customContextMenuRequested, this,
                [=, this] { later([this] { tree_.rightClick(); }); });
    }

private:
    void setLook() {
        widget_.setHeader(new HeaderBar(&widget_));
        widget_.setItemDelegate(new RoomyRows(&widget_));
        widget_.setUniformRowHeights(true);
        // doubleClicked() decides this instead; with both at work a branch would open and close
        // again.
        widget_.setExpandsOnDoubleClick(false);
        widget_.setContextMenuPolicy(Qt::CustomContextMenu);
        widget_.setHeaderHidden(tree_.columns().isEmpty());
        // The labels also set the number of columns, on which the lines below depend. With several
        // columns the first takes the spare room and the others fit their contents.
        widget_.setHeaderLabels(tree_.columns());
        widget_.header()->setStretchLastSection(widget_.columnCount() == 1);
        widget_.header()->setSectionsMovable(false);
        widget_.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        if (widget_.columnCount() > 1)
            widget_.header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }

    void doubleClicked() {
        // When activate() returns true the double click is used up. Otherwise it opens or closes
        // the selected node, if there is one and it can expand.
        const TreeNode* node = tree_.activate() ? nullptr : tree_.selectedNode();
        if (node && node->canExpand())
            node->isExpanded() ? tree_.collapse(node->key()) : tree_.expand(node->key());
    }

    void update() override {
        const QScopedValueRollback showing(showing_, true);
        // Cleared first, as the item it points to may be deleted below. showNode() sets it again
        // when it meets the selected node; if that lies in a closed branch, it stays null and no
        // item is current.
        selected_ = nullptr;
        showNodes(tree_.roots(), *widget_.invisibleRootItem());
        if (widget_.currentItem() != selected_)
            widget_.setCurrentItem(selected_);
    }

    /// Only open branches have items, so a large tree costs what is in view.
    void showNodes(const std::vector<TreeNode*>& nodes, QTreeWidgetItem& parent) {
        while (parent.childCount() > std::ssize(nodes))
            delete parent.child(parent.childCount() - 1);
        for (int index = 0; index < std::ssize(nodes); ++index) {
            const TreeNode& node = *nodes[index];
            QTreeWidgetItem& item =
                index < parent.childCount() ? *parent.child(index) : *new QTreeWidgetItem(&parent);
            showNode(node, item);
            if (node.isExpanded())
                showNodes(node.children(), item);
            if (item.isExpanded() != node.isExpanded())
                item.setExpanded(node.isExpanded());
        }
    }

    void showNode(const TreeNode& node, QTreeWidgetItem& item) {
        item.setData(0, keyRole, node.key());
        if (item.data(0, iconRole).toString() != node.icon) {
            item.setData(0, iconRole, node.icon);
            item.setIcon(0, node.icon.isEmpty() ? QIcon() : themeIcon(node.icon));
        }
        item.setData(0, Qt::CheckStateRole,
                     node.checked ? QVariant(*node.checked ? Qt::Checked : Qt::Unchecked) : QVariant());
        // A closed branch may have no items yet, so Qt could not tell by itself that it needs the
        // sign for opening it.
        item.setChildIndicatorPolicy(node.canExpand() ? QTreeWidgetItem::ShowIndicator
                                                      : QTreeWidgetItem::DontShowIndicatorWhenChildless);
        QFont bold;
        bold.setBold(true);
        for (int column = 0; column < widget_.columnCount(); ++column) {
            item.setText(column, column == 0 ? node.text : node.details.value(column - 1));
            // An empty value takes away the colour or the bold type that a reused item had from an
            // earlier node.
            item.setData(column, Qt::ForegroundRole,
                         node.color ? QVariant(toQColor(*node.color)) : QVariant());
            item.setData(column, Qt::FontRole, node.bold ? QVariant(bold) : QVariant());
        }
        if (&node == tree_.selectedNode())
            selected_ = &item;
    }

    Tree& tree_;
    TreeWidget& widget_;
    QTreeWidgetItem* selected_ = nullptr;
    bool showing_ = false;
};

} // namespace

ControlView* Tree::createView() {
    return new TreeView(*this);
}

} // namespace tavelorn
