// Shows the sample order with a toolbar and a progress window. It prints where the focus is and what was
// saved.

#include "platform/forms/desktop.h"
#include "platform/forms/timer.h"
#include "platform/forms/windows/sample_order.h"

#include <iostream>
#include <thread>

using namespace tavelorn;
using namespace std::chrono_literals;

namespace {

// The user cannot close this window; recalculate() does so once the bar is full.
class Progress : public Window {
    Layout layout() override {
        setKind(WindowKind::Tool);
        setCaption("Přepočet");
        setClosable(false);
        return Column{"Přepočítávají se stavy skladu…", field<ProgressBar>("prubeh").maximum(200)};
    }
};

class Tools : public Window {
public:
    // Replaced at each opening, so readers must go through this member to follow the newest order.
    std::shared_ptr<Window> order;

private:
    Layout layout() override {
        setKind(WindowKind::Toolbar);
        return Row{
            iconButton("novy", "document-new", "Nová objednávka", [this] { openOrder(); }),
            iconButton("prepocet", "view-refresh", "Přepočet", recalculate),
            separator(),
            iconButton("lupa", "zoom-in", "Zvětšovat písmo s oknem", [] {}).toggle(),
        };
    }
    bool init() override {
        // The watch in main dereferences the order, so one must exist before the timer starts.
        openOrder();
        return true;
    }

    void openOrder() {
        order = create<sample::Order>();
        // The toggle is read here, at opening; switching it later does not touch an order already
        // shown.
        order->setFontScaling(control("lupa").value().logical());
        order->show();
    }

    static void recalculate() {
        const auto progress = create<Progress>();
        progress->show();
        // The 200 steps match the bar's maximum, and at 10 ms apiece take two seconds or more.
        for (int step = 0; step < 200; ++step) {
            std::this_thread::sleep_for(10ms);
            progress->control<ProgressBar>("prubeh").advance();
        }
        progress->close();
    }
};

// A closed order counts as saved when it has a result. The closed case comes first, before the
// focus is looked at.
QString stateOf(Window& order) {
    if (order.isClosed())
        return order.result().isEmpty() ? "closed" : "saved";
    const Control* focused = order.focus().current();
    return focused ? focused->name() + " = " + focused->value().toDisplay() : "no focus";
}

} // namespace

int main() {
    const Desktop desktop;
    const auto tools = Window::create<Tools>();
    tools->show();

    Timer watch(50ms, [&, told = QString()]() mutable {
        // exchange stores the new state and hands back the former one, so a line is printed just
        // when the state changes.
        if (const QString state = stateOf(*tools->order); state != std::exchange(told, state))
            std::cout << state << std::endl;
    });
    watch.start();
    // The condition is never met, which keeps the program running.
    waitUntil([] { return false; });
}
