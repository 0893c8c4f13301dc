// A control's place in its window: finding, adding and removing.

#include "platform/forms/controls/displays.h"
#include "platform/forms/window.h"

namespace tavelorn {

// Only the topmost control's window_ counts. The result is null while the tree stands in no
// window.
Window* Control::findWindow() const {
    return parent_ ? parent_->findWindow() : window_;
}

// Stricter than findWindow(): a detached control may keep its parent_, so each step up also checks
// that the parent still lists the control.
bool Control::isPlaced() const {
    const Control* top = this;
    for (; top->parent_; top = top->parent_) {
        if (top->indexInParent() == top->parent_->children_.size())
            return false;
    }
    return top->window_ != nullptr;
}

Window& Control::window() const {
    if (Window* window = findWindow())
        return *window;
    throw Error(QString("Prvek „%1“ není umístěn v okně.").arg(name_));
}

// Unnamed containers leave no trace: "a" in an unnamed panel inside "p" gives the window's path
// and ".p.a".
QString Control::path() const {
    const QString above = parent_ ? parent_->path() : window().path();
    return name_.isEmpty() ? above : above + u'.' + name_;
}

bool Control::contains(const Control& other) const {
    return &other == this || (other.parent_ && contains(*other.parent_));
}

// Searches depth first in the order of the children. Without intoNamed, unnamed containers are
// looked through and named ones stay closed.
Control* Control::findName(const QString& name, bool intoNamed) const {
    for (const auto& child : children_) {
        if (child->name_ == name)
            return child.get();
        if (intoNamed || child->name_.isEmpty()) {
            if (Control* found = child->findName(name, intoNamed))
                return found;
        }
    }
    return nullptr;
}

Control* Control::find(const QString& path) const {
    // The path is lowered but name_ is compared as it stands, so only names kept in lower case are
    // found.
    const QString first = path.section(u'.', 0, 0).trimmed().toLower();
    const QString rest = path.section(u'.', 1);
    if (first.isEmpty())
        return nullptr;

    // A name of its own goes before the same name inside a named container.
    Control* found = findName(first, false);
    if (!found)
        found = findName(first, true);
    // A path may begin with this control's own name: "p.a" asked of "p" looks for "a". The name
    // alone finds nothing, as the rest is then empty.
    if (!found)
        return first == name_ ? find(rest) : nullptr;
    return rest.isEmpty() ? found : found->find(rest);
}

std::vector<Control*> Control::all() {
    std::vector<Control*> controls{this};
    for (const auto& child : children_)
        std::ranges::copy(child->all(), std::back_inserter(controls));
    return controls;
}

Label* Control::captionLabel() const {
    // Goes back from the nearest sibling: at index 3 it tries 2, 1 and 0. Without a parent it
    // starts at 0 and ends at once, which avoids the error of indexInParent().
    for (std::size_t index = parent_ ? indexInParent() : 0; index-- > 0;) {
        if (auto* label = dynamic_cast<Label*>(parent_->children_[index].get()))
            return label;
    }
    return nullptr;
}

// For a control that was detached but keeps its parent, the result is the number of siblings, one
// past the last index. detach() and isPlaced() rely on that.
std::size_t Control::indexInParent() const {
    if (!parent_)
        throw Error(QString("Prvek „%1“ není součástí rozvržení.").arg(name_));
    const Children& siblings = parent_->children_;
    return std::ranges::find(siblings, this, &std::shared_ptr<Control>::get) - siblings.begin();
}

/// It keeps its parent, so that a handler that removes its own control still finds the window.
std::shared_ptr<Control> Control::detach() {
    const std::size_t index = indexInParent();
    // A second detach finds no entry and changes nothing. In the first, self is taken before the
    // erase, which could otherwise free the control while its members are still in use.
    if (index < parent_->children_.size()) {
        const auto self = shared_from_this();
        parent_->children_.erase(parent_->children_.begin() + index);
        if (!findWindow())
            parent_ = nullptr;
        return self;
    }
    return shared_from_this();
}

void Control::insert(std::size_t index, const Layout& child) {
    const std::shared_ptr<Control>& control = child.control();
    if (!control)
        return;
    const bool wasPlaced = control->findWindow();
    // Taking the control out moves the later siblings down by one. With a, b, c, inserting a at 2
    // becomes 1, which gives b, a, c.
    if (control->parent_ == this && control->indexInParent() < index)
        --index;
    if (control->parent_)
        control->detach();
    control->parent_ = this;
    children_.insert(children_.begin() + std::min(index, children_.size()), control);

    // Only a tree that had no window before is told, so a move within a window does not call
    // onPlaced() again.
    if (findWindow() && !wasPlaced) {
        for (Control* placed : control->all())
            placed->onPlaced();
    }
    takesFocus() ? invalidate() : invalidateLayout(); // the view of such a control makes those inside it
}

void Control::add(const Layout& last) {
    insert(children_.size(), last);
}

void Control::addBefore(const Layout& sibling) {
    const std::size_t index = indexInParent();
    parent_->insert(index, sibling);
}

void Control::addAfter(const Layout& sibling) {
    const std::size_t index = indexInParent();
    parent_->insert(index + 1, sibling);
}

void Control::replaceWith(const Layout& other) {
    // The new control goes in first, while this one still marks the place.
    addBefore(other);
    remove();
}

void Control::remove() {
    // The window is looked up first, and self keeps the control alive once the parent has let it
    // go.
    Window* window = findWindow();
    std::shared_ptr<Control> self = detach();
    if (window)
        window->layoutChanged(std::move(self));
}

} // namespace tavelorn
