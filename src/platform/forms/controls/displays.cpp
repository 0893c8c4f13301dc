#include "platform/forms/controls/displays.h"

#include "platform/forms/window.h"

namespace tavelorn {
namespace {

bool isDisplay(const std::shared_ptr<Control>& control) {
    return dynamic_cast<const Display*>(control.get()) != nullptr;
}

/// Whether the user can come to the control, or to one inside it: a label's fields may stand in a row of
/// their own, as a path with its button.
bool canBeReached(const Control& control) {
    if (!control.takesFocus())
        return std::ranges::any_of(control.children(),
                                   [](const auto& inner) { return canBeReached(*inner); });
    return control.isTabStop() && control.isVisible() && control.isEnabled();
}

} // namespace

// clang-format off
Label& Label::wrapped() { wrapped_ = true; invalidate(); return *this; }
Label& Label::heading() { heading_ = true; invalidateLayout(); return *this; }
Picture& Picture::file(Live<QString> path) { file_ = std::move(path); invalidate(); return *this; }
Picture& Picture::data(Live<QByteArray> bytes) { data_ = std::move(bytes); invalidate(); return *this; }
Picture& Picture::icon(Live<QString> name) { icon_ = std::move(name); invalidate(); return *this; }
Picture& Picture::size(int lines) { size_ = lines; invalidate(); return *this; }
ProgressBar& ProgressBar::maximum(Decimal value) { maximum_ = value; invalidate(); return *this; }
// clang-format on

Label& Label::doubleClicked(std::function<void()> handler) {
    doubleClicked_ = std::move(handler);
    return *this;
}

void Label::doubleClick() {
    if (doubleClicked_ && isEnabled())
        run(doubleClicked_);
}

bool Label::wantsToShow() const {
    if (!Control::wantsToShow() || !Panel::is(parent(), Panel::Row))
        return Control::wantsToShow();

    const Children& row = parent()->children();
    const auto self = std::ranges::find(row, this, &std::shared_ptr<Control>::get);
    if (self == row.end())
        return false;
    const auto end = std::find_if(self + 1, row.end(), isDisplay);
    if (end != self + 1)
        return std::any_of(self + 1, end, std::mem_fn(&Control::wantsToShow));

    const bool isUnit = end == row.end() && self != row.begin() && Panel::is(parent()->parent(), Panel::Form);
    return !isUnit || self[-1]->wantsToShow();
}

void Label::access() {
    window().focus().moveFrom(*this);
}

bool Label::answersAccessKey() const {
    if (!Panel::is(parent(), Panel::Row))
        return true;
    // Over fields that the user cannot enter, as in a document only viewed, the letter is left to the
    // controls that can use it, such as that window's buttons.
    const Children& row = parent()->children();
    const auto self = std::ranges::find(row, this, &std::shared_ptr<Control>::get);
    const auto end = std::find_if(self == row.end() ? self : self + 1, row.end(), isDisplay);
    return std::any_of(self == row.end() ? self : self + 1, end,
                       [](const auto& control) { return canBeReached(*control); });
}

Label& label(Live<QString> text) {
    return make<Label>().caption(std::move(text));
}

void ProgressBar::advance(Decimal amount) {
    setValue(value().number() + amount);
    window().repaint();
}

int ProgressBar::percent() const {
    return maximum_ > 0 ? std::clamp<Decimal>(value().number() * 100 / maximum_, 0, 100).toInt() : 0;
}

Control& spacer() {
    return make<Spacer>().stretch(1);
}

Control& separator() {
    return make<Separator>();
}

} // namespace tavelorn
