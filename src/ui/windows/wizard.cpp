/*
 * Moves through the pages of a frame without tabs, asking the frame each time where it stands
 * instead of keeping a step number here. Back and Next look for the nearest offered step and turn
 * to it through goTo(). pages() has to come first, since it sets the weak pointer that the rest
 * works on.
 */
#include "ui/windows/wizard.h"

namespace tavelorn {

Layout Wizard::pages(const std::vector<Layout>& steps) {
    Pages frame{};
    frame.withoutTabs();
    for (std::size_t index = 0; index < steps.size(); ++index)
        frame.add(Page{"", steps[index]}.named("strana" + QString::number(index + 1)));
    frame_ = frame.control();
    return frame;
}

Control& Wizard::back() {
    return button("zpet", CB_ZPET, [this] { goBack(); }).icon("go-previous").enabled([this] {
        return current() > 1;
    });
}

Control& Wizard::next(Live<bool> mayGoOn) {
    return button("dalsi", CB_DALSI, [this] { goNext(); })
        .icon("go-next")
        .asDefault()
        .enabled([this, mayGoOn] { return current() < count() && mayGoOn.get(); });
}

int Wizard::count() const {
    const auto frame = frame_.lock();
    return frame ? int(frame->children().size()) : 0;
}

int Wizard::current() const {
    const auto frame = frame_.lock();
    if (!frame)
        return 0;
    const Control* shown = static_cast<const PageFrame&>(*frame).currentPage();
    const auto& pages = frame->children();
    // A position from 0 becomes a step from 1; a current page that is not among the children gives
    // 0.
    const auto found = std::ranges::find(pages, shown, &std::shared_ptr<Control>::get);
    return found == pages.end() ? 0 : int(found - pages.begin()) + 1;
}

bool Wizard::isOffered(int step) const {
    return step == 1 || step == count() || offered_(step);
}

// Needs a living frame and a step from 1 to count().
Control& Wizard::page(int step) const {
    return *frame_.lock()->children().at(step - 1);
}

bool Wizard::goTo(int step) {
    return static_cast<PageFrame&>(*frame_.lock()).turnTo(page(step));
}

bool Wizard::goNext() {
    // If step 3 is not offered and step 4 is, step 2 leads to 4. When the turn itself is refused,
    // the answer is false and no further step is tried.
    for (int step = current() + 1; step <= count(); ++step) {
        if (isOffered(step))
            return goTo(step);
    }
    return false;
}

bool Wizard::goBack() {
    for (int step = current() - 1; step >= 1; --step) {
        if (isOffered(step))
            return goTo(step);
    }
    return false;
}

int Wizard::stepOf(const Control& control) const {
    for (int step = 1; step <= count(); ++step) {
        if (page(step).contains(control))
            return step;
    }
    return 0;
}

} // namespace tavelorn
