/*
 * Decides when panels show and which page of a frame is in front. The frame holds only weak
 * references to the page asked for and the page last entered; currentPage() works out the front
 * page from them and from what is visible at the time. Code goes through showPage(), which asks
 * nobody, while the user goes through turnTo(), which validates and tests entry before it calls
 * showPage().
 */
#include "platform/forms/controls/containers.h"

#include "platform/forms/controls/displays.h"
#include "platform/forms/window.h"

namespace tavelorn {

bool Panel::is(const Control* control, Kind kind) {
    const auto* panel = dynamic_cast<const Panel*>(control);
    return panel && panel->kind_ == kind;
}

// Spacers do not count as content. A page, or a panel without a parent, shows even when it has
// none.
bool Panel::wantsToShow() const {
    const auto isContent = [](const std::shared_ptr<Control>& child) {
        return child->wantsToShow() && !dynamic_cast<Spacer*>(child.get());
    };
    return Control::wantsToShow() &&
           (kind_ == Page || !parent() || std::ranges::any_of(children(), isContent));
}

void Panel::access() {
    if (auto* frame = dynamic_cast<PageFrame*>(parent()))
        frame->turnTo(*this);
    else
        window().focus().moveFrom(*this);
}

Control* PageFrame::currentPage() const {
    // The chosen page may have been destroyed, removed from the frame or hidden; the first page
    // that wants to show then stands in. A hidden choice is not forgotten, so it returns to the
    // front once it shows again.
    const std::shared_ptr<Control> chosen = chosen_.lock();
    if (chosen && std::ranges::count(children(), chosen) && chosen->wantsToShow())
        return chosen.get();
    const auto first = std::ranges::find_if(children(), &Control::wantsToShow);
    return first == children().end() ? nullptr : first->get();
}

void PageFrame::showPage(Control& page) {
    chosen_ = page.weak_from_this();
    invalidate();
    // In a window, the page's entry handlers run before this returns, not at a later refresh.
    if (isPlaced())
        onRefresh();
}

void PageFrame::showPage(const QString& name) {
    showPage(Layout(*this)[name]);
}

void PageFrame::showFirstPage() {
    chosen_.reset();
    invalidate();
    if (isPlaced())
        onRefresh();
}

void PageFrame::onRefresh() {
    Control* page = currentPage();
    if (page && page != entered_.lock().get()) {
        // Recorded ahead of enter(), so a refresh set off by the page's own handler does not enter
        // the same page again.
        entered_ = page->weak_from_this();
        page->enter();
    }
}

void PageFrame::reveal(Control& inner) {
    for (const auto& page : children()) {
        if (page->contains(inner))
            return showPage(*page);
    }
}

bool PageFrame::turnTo(Control& page) {
    bool turned = &page == currentPage();
    run([&] {
        // The page already in front counts as a success and validates nothing. Otherwise the field
        // being left is validated first, and the page's entry test is asked only if that passes.
        if (turned || !window().focus().validate() || !page.canEnter())
            return;
        showPage(page);
        window().focus().setFrom(page);
        turned = true;
    });
    return turned;
}

bool PageFrame::turn(int direction) {
    // The copy keeps the pages alive and their order fixed while handlers run.
    const Children pages = children();
    const auto count = std::ssize(pages);
    const auto from = std::ranges::find(pages, currentPage(), &std::shared_ptr<Control>::get) - pages.begin();
    for (int distance = 1; distance < count; ++distance) {
        // Adding count keeps the index from going negative: from page 0 of 3 with direction -1, (0
        // + 3 - 1) % 3 = 2, the last page.
        Control& page = *pages[(from + count + distance * direction) % count];
        if (page.isVisible() && page.isEnabled())
            return turnTo(page);
    }
    return false;
}

PageFrame& PageFrame::withoutTabs() {
    tabs_ = false;
    invalidateLayout();
    return *this;
}

PageFrame& PageFrame::walkedByTab() {
    walked_ = true;
    return *this;
}

std::optional<Value> PageFrame::member(const QString& name) {
    if (name != u"ACTIVEPAGE")
        return Control::member(name);
    // The number counts from 1 and includes hidden pages; it is 0 when no page is in front.
    const auto page = std::ranges::find(children(), currentPage(), &std::shared_ptr<Control>::get);
    return page == children().end() ? 0 : int(page - children().begin()) + 1;
}

bool PageFrame::setMember(const QString& name, const Value& value) {
    if (name != u"ACTIVEPAGE")
        return Control::setMember(name, value);
    const int number = value.as<int>();
    if (number < 1 || number > std::ssize(children()))
        throw Error(QString("Strana %1 neexistuje.").arg(number));
    showPage(*children()[number - 1]);
    return true;
}

} // namespace tavelorn
