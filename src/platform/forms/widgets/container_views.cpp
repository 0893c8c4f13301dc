/*
 * Arranges panels and page frames, with all that stands in them, in Qt layouts. Building runs from
 * the outside in: the constructor of a view calls ControlView::build() for its children, whose
 * constructors do the same. The arrangement is then fixed, and update() changes only titles, size
 * policies and the state of the tabs. These size policies depend on those of the children, so
 * children have to be synced before their container. A click on a tab is kept from Qt and handed
 * to the frame, whose current page update() then shows.
 */
#include "platform/forms/controls/button.h"
#include "platform/forms/controls/choices.h"
#include "platform/forms/controls/containers.h"
#include "platform/forms/controls/displays.h"
#include "platform/forms/keys.h"
#include "platform/forms/widgets/control_view.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

namespace tavelorn {
namespace {

constexpr int gap = 6;      // between controls
constexpr int wideGap = 10; // between the parts of a window
constexpr int columnGap = 16;
/// A window is made wide enough for this many tabs. More would not fit a small screen, so they scroll.
constexpr std::size_t mostTabsInView = 8;

using Controls = std::vector<Control*>;

// The pointers do not own the children and are meant for use while a view is being built.
Controls childrenOf(const Control& control) {
    Controls children;
    for (const auto& child : control.children())
        children.push_back(child.get());
    return children;
}

bool isContainer(const Control* control) {
    return dynamic_cast<const Panel*>(control) || dynamic_cast<const PageFrame*>(control);
}

/// Whether anything visible inside has a use for more room in that direction.
bool wantsRoom(const Control& container, Qt::Orientation direction) {
    // Reads the size policies that the children have now, so it gives the right answer only after
    // their own update().
    return std::ranges::any_of(container.children(), [&](const std::shared_ptr<Control>& child) {
        if (!child->wantsToShow())
            return false;
        // cellsOf() takes such a row apart and builds its items singly, so the row itself never
        // gets a view and its children are asked instead.
        if (!child->view()) // a row of a form
            return wantsRoom(*child, direction);
        return child->view()->widget()->sizePolicy().expandingDirections().testFlag(direction);
    });
}

/// Takes the spare room of a layout for as long as nothing else in it wants that.
class Filler : public QSpacerItem {
public:
    // The layout owns the filler once it is inserted, so the reference to it stays good.
    Filler(const QLayout& layout, Qt::Orientation direction)
        : QSpacerItem(0, 0), layout_(layout), direction_(direction) {}

    // Worked out anew at each call, because controls come and go while the window is open. A
    // hidden widget counts as empty and does not hold the filler back. In a box layout an item
    // with a stretch factor does, even if its policy does not expand.
    Qt::Orientations expandingDirections() const override {
        const auto* box = qobject_cast<const QBoxLayout*>(&layout_);
        for (int index = 0; index < layout_.count(); ++index) {
            const QLayoutItem& item = *layout_.itemAt(index);
            // A QSpacerItem is always empty, so the filler passes over itself here. Without that
            // test it would call itself without end.
            if (!item.isEmpty() && (item.expandingDirections() & direction_ || (box && box->stretch(index))))
                return {};
        }
        return direction_;
    }

private:
    const QLayout& layout_;
    Qt::Orientation direction_;
};

QBoxLayout* rowOf(const Controls& controls, bool toTheRight = false) {
    auto* row = new QHBoxLayout;
    row->setSpacing(std::ranges::any_of(controls, isContainer) ? columnGap : gap);
    for (Control* control : controls)
        row->addWidget(ControlView::build(*control), control->stretch());
    // At index 0 the filler pushes the controls to the right; -1 appends it, which keeps them at
    // the left.
    row->insertSpacerItem(toTheRight ? 0 : -1, new Filler(*row, Qt::Horizontal));
    return row;
}

/// The forms of groups that stand one below another begin their fields on one line, as a single form would.
/// The captions are known only once the window is filled, so the forms are aligned whenever a group shows.
class GroupFormAligner : public QObject {
public:
    GroupFormAligner(std::vector<QGridLayout*> forms, QObject* owner)
        : QObject(owner), forms_(std::move(forms)) {}

    // Returns false so that the group still handles its own show event.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            align();
        return false;
    }

private:
    // Works in two passes, since the widest label is known only after all forms were measured:
    // labels of 40 and 90 pixels give both forms a first column of 90. An item in column 0 that is
    // a layout, as for a line without a label, has no widget and is not counted.
    void align() {
        int widest = 0;
        for (QGridLayout* form : forms_) {
            for (int row = 0; row < form->rowCount(); ++row) {
                if (QLayoutItem* label = form->itemAtPosition(row, 0); label && label->widget())
                    widest = std::max(widest, label->widget()->sizeHint().width());
            }
        }
        for (QGridLayout* form : forms_) {
            // Setting a width invalidates the layout even if it is the same, so an equal one is
            // left alone.
            if (form->columnMinimumWidth(0) != widest)
                form->setColumnMinimumWidth(0, widest);
        }
    }

    std::vector<QGridLayout*> forms_;
};

// Looks for grids one level inside the group boxes, so it has to run after the groups are built. A
// single form has nothing to align with.
void alignFormsOfGroups(const std::vector<QWidget*>& widgets) {
    std::vector<QWidget*> groups;
    std::vector<QGridLayout*> forms;
    for (QWidget* widget : widgets) {
        if (!qobject_cast<QGroupBox*>(widget))
            continue;
        for (QWidget* inner : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (auto* form = qobject_cast<QGridLayout*>(inner->layout())) {
                forms.push_back(form);
                groups.push_back(widget);
            }
        }
    }
    if (forms.size() < 2)
        return;
    auto* aligner = new GroupFormAligner(std::move(forms), groups.front());
    // A group with two forms is listed twice, but Qt keeps a filter only once per object, so it
    // still aligns once per show.
    for (QWidget* group : groups)
        group->installEventFilter(aligner);
}

QBoxLayout* columnOf(const Controls& controls) {
    auto* column = new QVBoxLayout;
    column->setSpacing(std::ranges::any_of(controls, isContainer) ? wideGap : gap);
    const bool allButtons =
        std::ranges::all_of(controls, [](Control* c) { return dynamic_cast<Button*>(c); });
    std::vector<QWidget*> widgets;
    for (Control* control : controls) {
        QWidget* widget = ControlView::build(*control);
        // Replaces the fixed width that ButtonView sets, so that buttons in one column grow to the
        // width of the widest.
        if (allButtons)
            widget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        column->addWidget(widget, control->stretch());
        widgets.push_back(widget);
    }
    alignFormsOfGroups(widgets);
    const bool endsWithButtons = !controls.empty() && Panel::is(controls.back(), Panel::Buttons);
    // The flag counts as 0 or 1. Of three controls ending with a button row, the filler goes to
    // index 2 and pushes that row to the bottom; otherwise it goes to index 3, after them all.
    column->insertSpacerItem(column->count() - endsWithButtons, new Filler(*column, Qt::Vertical));
    return column;
}

/// A label and the controls after it.
struct FormCell {
    Control* label = nullptr;
    Controls controls;
};

// Splits one line of a form into cells. Label, field, label, field, label gives two: the last
// label cannot open a cell and joins the second field as its unit. Each cell has at least one
// control, because a label opens one only if something follows it, and formOf() relies on that.
// Cells after the first always have a label.
std::vector<FormCell> cellsOf(Control& line) {
    const Controls items = Panel::is(&line, Panel::Row) ? childrenOf(line) : Controls{&line};
    std::vector<FormCell> cells;
    for (Control* item : items) {
        // A label that follows another is a value, and one at the end a unit. A check box that begins a row
        // with more after it says, as a label would, what the row is for, and so stands where labels do.
        const bool heads = dynamic_cast<Label*>(item) || (cells.empty() && dynamic_cast<CheckBox*>(item));
        const bool opensCell =
            heads && item != items.back() && (cells.empty() || !cells.back().controls.empty());
        if (opensCell || cells.empty())
            cells.push_back({opensCell ? item : nullptr});
        if (!opensCell)
            cells.back().controls.push_back(item);
    }
    return cells;
}

// Each pair takes two grid columns, one for labels and one for controls, and the row with the most
// cells sets the number of pairs. With two pairs, a row with a single labelled field has its label
// in column 0 and the field across columns 1 to 3.
QGridLayout* formOf(const Controls& lines) {
    std::vector<std::vector<FormCell>> rows;
    int pairs = 1;
    for (Control* line : lines)
        pairs = std::max<int>(pairs, rows.emplace_back(cellsOf(*line)).size());

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(wideGap);
    grid->setVerticalSpacing(gap);
    // A label stands level with the first line of its controls.
    const QLineEdit sample;
    // A field 26 high with a font height of 16 gives 5 pixels above and below the label text.
    const int inset = (sample.sizeHint().height() - sample.fontMetrics().height()) / 2;
    for (int row = 0; row < std::ssize(rows); ++row) {
        for (int pair = 0; pair < std::ssize(rows[row]); ++pair) {
            const FormCell& cell = rows[row][pair];
            if (cell.label) {
                QWidget* label = ControlView::build(*cell.label);
                const bool isText = dynamic_cast<Label*>(cell.label);
                label->setContentsMargins(pair ? columnGap : 0, isText ? inset : 0, 0, isText ? inset : 0);
                grid->addWidget(label, row, 2 * pair,
                                (isText ? Qt::AlignTop : Qt::AlignVCenter) | Qt::AlignLeft);
            }
            // Something like a lone line of text starts at the left edge, under the labels. A
            // field without a label still lines up with the other fields.
            const bool alone = !cell.label && !cell.controls.front()->takesFocus();
            const int first = alone ? 0 : 2 * pair + 1;
            // The last cell of a row reaches to the right edge of the grid, however few cells the
            // row has.
            const int end = &cell == &rows[row].back() ? 2 * pairs : 2 * pair + 2;
            grid->addLayout(rowOf(cell.controls), row, first, 1, end - first);
            grid->setColumnStretch(2 * pair + 1, 1);
        }
    }
    grid->addItem(new Filler(*grid, Qt::Vertical), int(rows.size()), 0);
    return grid;
}

class PanelView : public ControlView {
public:
    explicit PanelView(Panel& panel)
        : ControlView(panel, panel.kind() == Panel::Group ? new QGroupBox : new QWidget), panel_(panel) {
        QLayout* layout = arranged(childrenOf(panel));
        if (panel.kind() == Panel::Group)
            layout->setContentsMargins(wideGap, wideGap, wideGap, wideGap);
        else
            layout->setContentsMargins(0, hasTab() ? wideGap : 0, 0, 0);
        widget()->setLayout(layout);
    }

private:
    bool hasTab() const {
        const auto* frame = dynamic_cast<PageFrame*>(panel_.parent());
        return frame && frame->hasTabs();
    }

    QLayout* arranged(const Controls& controls) const {
        switch (panel_.kind()) {
        case Panel::Row: return rowOf(controls);
        case Panel::Buttons: return rowOf(controls, true);
        case Panel::Form: return formOf(controls);
        default: return columnOf(controls);
        }
    }

    void update() override {
        if (auto* box = qobject_cast<QGroupBox*>(widget()))
            box->setTitle(withAccessKey(panel_.keyedCaption()));

        // Side by side, panels are equally high; one below another, equally wide.
        const bool inRow = Panel::is(panel_.parent(), Panel::Row);
        const bool fills = inRow || !panel_.parent() || panel_.kind() == Panel::Page;
        const bool widens = panel_.kind() == Panel::Form || panel_.kind() == Panel::Group ||
                            wantsRoom(panel_, Qt::Horizontal);
        // Maximum keeps a panel at its size hint, and Preferred lets it grow without asking for
        // more. A panel in a row without stretch is therefore no wider than its contents need.
        const auto across = inRow && !panel_.stretch() ? QSizePolicy::Maximum : QSizePolicy::Preferred;
        const auto down = fills || panel_.stretch() ? QSizePolicy::Preferred : QSizePolicy::Maximum;
        widget()->setSizePolicy(widens ? QSizePolicy::Expanding : across,
                                wantsRoom(panel_, Qt::Vertical) ? QSizePolicy::Expanding : down);
    }

    Panel& panel_;
};

// The index of a page in pages_ is also that of its tab. Hidden pages keep their tab, only made
// invisible, so the two never shift against each other.
class PageFrameView : public ControlView {
public:
    explicit PageFrameView(PageFrame& frame, QTabWidget* tabs = new QTabWidget)
        : ControlView(frame, tabs), frame_(frame), tabs_(tabs), pages_(frame.children()) {
        for (const auto& page : pages_)
            tabs->addTab(build(*page), QString());
        // ControlView::build() leaves a NoFocus policy as it is, so neither the tabs nor their bar
        // can take the focus from a control.
        tabs->setFocusPolicy(Qt::NoFocus);
        tabs->setDocumentMode(!frame.hasTabs());
        // Without scroll buttons the bar asks for the width of all its tabs: eight pages widen the
        // window, nine scroll.
        tabs->setUsesScrollButtons(!frame.hasTabs() || pages_.size() > mostTabsInView);
        tabs->tabBar()->setVisible(frame.hasTabs());
        tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
        tabs->tabBar()->installEventFilter(this);
        tabs->installEventFilter(this);
    }

private:
    /// Qt never turns a page by itself.
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (receiver == tabs_) {
            // The key press is stopped here but marked as not accepted, so Qt offers it to the
            // parent widget next. Other events go on unchanged.
            event->setAccepted(event->type() != QEvent::KeyPress && event->isAccepted());
            return event->type() == QEvent::KeyPress;
        }
        // The second press of a quick pair arrives as a double click, so both count. The wheel is
        // swallowed, as it would turn pages; other events pass.
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return event->type() == QEvent::Wheel;
        const int index = tabs_->tabBar()->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // tabAt() gives -1 beside the tabs. The press is swallowed below in any case, so the tab
        // bar never selects a tab on its own.
        if (index >= 0 && tabs_->isTabEnabled(index))
            act([&] { frame_.turnTo(*pages_[index]); });
        return true;
    }

    void update() override {
        for (int index = 0; index < std::ssize(pages_); ++index) {
            const Control& page = *pages_[index];
            if (const QString text = withAccessKey(page.keyedCaption()); text != tabs_->tabText(index))
                tabs_->setTabText(index, text);
            if (tabs_->isTabVisible(index) != page.wantsToShow())
                tabs_->setTabVisible(index, page.wantsToShow());
            tabs_->setTabEnabled(index, page.isEnabled());
        }
        // Comes after the loop, because Qt selects another tab itself when the current one is
        // hidden or disabled.
        if (const Control* page = frame_.currentPage())
            tabs_->setCurrentWidget(page->view()->widget());
        const bool grows = frame_.stretch() || wantsRoom(frame_, Qt::Vertical);
        tabs_->setSizePolicy(QSizePolicy::Expanding, grows ? QSizePolicy::Expanding : QSizePolicy::Maximum);
    }

    PageFrame& frame_;
    QTabWidget* tabs_;
    Control::Children pages_;
};

} // namespace

ControlView* Panel::createView() {
    return new PanelView(*this);
}

ControlView* PageFrame::createView() {
    return new PageFrameView(*this);
}

} // namespace tavelorn
