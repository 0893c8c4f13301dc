#pragma once

#include "platform/forms/widgets/window_view.h"

class QKeyEvent;
class QMouseEvent;

namespace tavelorn {

/// Sees the keys and clicks for every widget of a window before the widget does, and puts them through the
/// window's focus protocol. No widget takes Qt's focus on a click by itself.
class WindowView::Input : public QObject {
public:
    explicit Input(WindowView& view);

private:
    void watch(QObject* object);
    bool eventFilter(QObject* receiver, QEvent* event) override;
    bool filter(QWidget& receiver, QEvent& event);
    bool keyPressed(QWidget& receiver, QKeyEvent& event);
    bool mousePressed(QWidget& receiver, QMouseEvent& event);
    bool keepsKey(const QKeyEvent& event) const;

    WindowView& view_;
    Window& window_;
    bool pressRefused_ = false;
};

} // namespace tavelorn
