#pragma once

#include "platform/formula/registry.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"
#include "ui/windows/mainform.h"

#include <gmock/gmock.h>

namespace tavelorn {

/// A main window with whatever the test puts into it.
class SampleWindow : public mainform {
public:
    explicit SampleWindow(const QString& caption, const QString& name = {}, Layout content = field("text"))
        : mainform(caption, name), content_(std::move(content)) {}

private:
    Layout layout() override { return content_; }

    Layout content_;
};

/// Stands in for the application object, and counts what it is told.
struct SampleShell : ScriptObject {
    SampleShell() {
        systemtool.method("obnov", [this] { ++refreshes; });
        stopky.method("reset", [this] { ++resets; });
        systemuser.property("savefiltr", savefiltr);
        property({"systemtool", &systemtool});
        property({"stopky", &stopky});
        property({"systemuser", &systemuser});
        variables::publish({"yksystem", this});
    }

    ScriptObject systemtool, stopky, systemuser;
    int refreshes = 0, resets = 0;
    bool savefiltr = false;
};

struct UiTest : testing::Test {
    std::shared_ptr<SampleWindow> open(const QString& caption, const QString& name = {},
                                       Layout content = field("text")) {
        const auto window = Window::create<SampleWindow>(caption, name, std::move(content));
        user.start([window] { window->show(); });
        return window;
    }

    /// Registers a class whose window shows its name, and whose creations are kept in `created`.
    void pretendClass(const QString& className) {
        registry().objectClass(className, [this, className](std::span<Value> arguments) {
            created.emplace_back(arguments.begin(), arguments.end());
            return refuses ? Value(false) : Window::createForName<SampleWindow>(className);
        });
    }

    TestFirm firm{{registerUi}};
    SampleShell application;
    std::vector<std::vector<Value>> created;
    bool refuses = false;
    Value result;
    User user;
};

} // namespace tavelorn
