/*
 * Keeps a stack of the living sybott objects, which share one window where they nest. Each holds
 * its own text and count and writes them to the window through display(). Construction pushes the
 * object on `running`; destruction takes it off and lets the one then on top show its state again
 * if it shares the window, and closes the window otherwise.
 */
#include "ui/windows/progress.h"

#include "platform/forms/desktop.h"
#include "platform/forms/forms.h"
#include "platform/formula/registry.h"

namespace tavelorn {

class ProgressWindow : public Window {
public:
    ProgressWindow() {
        setKind(WindowKind::Tool);
        setClosable(false);
    }

    void display(const sybott& progress) {
        akce_->setCaption(progress.text());
        prubeh_->maximum(progress.steps()).setValue(progress.done());
    }

private:
    Layout layout() override {
        akce_ = &label("").named("akce").width(56);
        prubeh_ = &make<ProgressBar>().named("prubeh");
        prubeh_->property("min", min_);
        prubeh_->property({"max", [this] { return max_; },
                           [this](const Value& steps) { prubeh_->maximum(max_ = steps.number()); }});
        return Column{*akce_, *prubeh_};
    }

    Label* akce_ = nullptr;
    ProgressBar* prubeh_ = nullptr;
    Decimal min_;
    Decimal max_ = 100;
};

namespace {

/// The innermost is last.
std::vector<sybott*> running;

} // namespace

sybott::sybott(const QString& text, Decimal steps) {
    // A closed window is not borrowed. Without a desktop window_ stays null, and display() returns
    // at once while the counting goes on.
    if (current() && current()->window_ && !current()->window_->isClosed()) {
        window_ = current()->window_;
    } else if (Desktop::exists()) {
        window_ = Window::create<ProgressWindow>();
        window_->setPublicName("syspata");
    }
    text_ = text;
    // At least 1, so that work with no rows does not give the bar a maximum of 0.
    steps_ = std::max<Decimal>(steps, 1);
    display(false); // a new window is painted anyway, and a routine may borrow it once for every row
    running.push_back(this);
}

sybott::~sybott() {
    // Taken off first, so that current() is now the object around this one: if that stood at 3 of
    // 10, the bar shows 3 of 10 again. Erasing by value also allows objects to end out of order.
    std::erase(running, this);
    guarded([this] {
        if (current() && current()->window_ == window_)
            current()->display(false);
        else if (window_)
            window_->close();
    });
}

sybott* sybott::current() {
    return running.empty() ? nullptr : running.back();
}

void sybott::start(const QString& text, Decimal steps) {
    steps_ = std::max<Decimal>(steps, 1);
    done_ = 0;
    text_ = text;
    display(true);
}

void sybott::setText(const QString& text) {
    text_ = text;
    display(false);
}

void sybott::advance(Decimal steps) {
    setDone(done_ + steps);
}

void sybott::setDone(Decimal steps) {
    done_ = steps;
    display(false);
}

/// A new stage is painted at once, since its first step may be the only one and take long.
void sybott::display(bool atOnce) {
    if (!window_ || window_->isClosed())
        return;
    window_->display(*this);
    if (!window_->isShown())
        window_->show();
    atOnce ? window_->repaintNow() : window_->repaint();
}

void registerProgressWindow(Registry& names) {
    names.window<ProgressWindow>("sybott");
}

} // namespace tavelorn
