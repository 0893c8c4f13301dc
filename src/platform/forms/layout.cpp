/*
 * Builds the tree of controls that goes into a window. A held control stays alive in a shared list
 * until a Layout takes it over; containers then add their items in order, and the chained setters
 * change the control itself, which copies of a Layout share.
 */
#include "platform/forms/layout.h"

#include "platform/forms/controls/displays.h"

namespace tavelorn {
namespace {

Control::Children& unplaced() {
    static Control::Children controls;
    return controls;
}

} // namespace

void detail::holdUntilPlaced(std::shared_ptr<Control> control) {
    unplaced().push_back(std::move(control));
}

// control_ takes its own reference before the list drops the held one; the other way round, the
// control could be destroyed here.
Layout::Layout(Control& control) : control_(control.shared_from_this()) {
    std::erase(unplaced(), control_);
}

Layout::Layout(const char* label) : Layout(QString::fromUtf8(label)) {}

Layout::Layout(const QString& label) : Layout(tavelorn::label(label)) {}

Layout::Layout(Control& container, std::initializer_list<Layout> items) : Layout(container) {
    for (const Layout& item : items)
        container.add(item);
}

Control& Layout::operator[](const QString& path) const {
    // The control itself goes before those inside it. Only the path is lowered, so this match
    // needs a name held in lower case.
    if (control_ && control_->name() == path.toLower())
        return *control_;
    if (Control* found = control_ ? control_->find(path) : nullptr)
        return *found;
    throw Error(QString("Rozvržení nemá prvek „%1“.").arg(path));
}

// clang-format off
Layout& Layout::add(const Layout& last) { control_->add(last); return *this; }
// The setters go through control_ without a test, so the layout must hold a control.
Layout& Layout::named(const QString& name) { control_->setName(name); return *this; }
Layout& Layout::visible(Live<bool> condition) { control_->setVisible(std::move(condition)); return *this; }
Layout& Layout::enabled(Live<bool> condition) { control_->setEnabled(std::move(condition)); return *this; }
Layout& Layout::readOnly(Live<bool> condition) { control_->setReadOnly(std::move(condition)); return *this; }
Layout& Layout::stretch(int share) { control_->setStretch(share); return *this; }
Layout& Layout::entered(std::function<void()> handler) { control_->handlers.entered = std::move(handler); return *this; }
// clang-format on

Form::Form(std::initializer_list<Row> rows) : Layout(make<Panel>(Panel::Form)) {
    for (const Row& row : rows)
        add(row);
}

Form::Form(const std::vector<Row>& rows) : Layout(make<Panel>(Panel::Form)) {
    for (const Row& row : rows)
        add(row);
}

Pages& Pages::withoutTabs() {
    // The constructor of Pages makes a PageFrame, which the cast relies on.
    static_cast<PageFrame&>(*control()).withoutTabs();
    return *this;
}

Pages& Pages::walkedByTab() {
    static_cast<PageFrame&>(*control()).walkedByTab();
    return *this;
}

} // namespace tavelorn
