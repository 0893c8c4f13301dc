#pragma once

#include "platform/forms/forms.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// A window made of a test's own layout, which writes its events into a diary.
class Declared : public Window {
public:
    explicit Declared(Layout content, const QString& caption = "Okno", QStringList* diary = nullptr)
        : content_(std::move(content)), diary_(diary) {
        setCaption(caption);
    }

    bool agreesToClose = true;

    /// The name of the control that has the focus.
    QString focused() { return focus().current() ? focus().current()->name() : QString(); }
    void press(const QString& key) { handleKey(*parseKey(key)); }

private:
    Layout layout() override { return std::exchange(content_, {}); }
    void onActivate() override { note("+"); }
    void onDeactivate() override { note("-"); }
    bool canClose() override { return agreesToClose; }
    void onClosed() override { note("x"); }

    void note(const char* event) {
        if (diary_)
            diary_->append(event + caption());
    }

    Layout content_;
    QStringList* diary_;
};

/// For tests with no display.
class WindowsTest : public testing::Test {
protected:
    ~WindowsTest() override { Window::closeAll(); }

    std::shared_ptr<Declared> shown(Layout content, const QString& caption = "Okno") {
        auto window = Window::create<Declared>(std::move(content), caption, &diary);
        window->show();
        return window;
    }

    /// What has happened since it was last asked.
    QString events() { return std::exchange(diary, {}).join(u' '); }

    QStringList diary;
};

} // namespace tavelorn
