#pragma once

#include "platform/forms/desktop.h"
#include "platform/forms/keys.h"
#include "support/driver/fiber.h"
#include "support/driver/notice_recorder.h"

#include <QWidget>

namespace tavelorn {

/// The program under test, running on a stack of its own so that the test can go on while it waits for the
/// user, and the keyboard, mouse and window manager that it sees.
class Stage : public QObject {
public:
    Stage();
    ~Stage() override;

    /// Runs `work` on the program's side and returns when the program waits for the user again.
    /// Throws UserFailure when something has reached the failure handler.
    void run(Work work);

    void press(const Keystroke& stroke);
    /// At a point of the widget, which nothing may cover.
    void click(QWidget* widget, QPoint point, Qt::MouseButton button = Qt::LeftButton, int times = 1);

    /// Comes before every action and reading: throws when a message is open that the test has not expected,
    /// and takes any other modal window as expected.
    void look();
    /// The text of the open message box or of the notice that waits for a key.
    std::optional<QString> message() const;
    void expectMessage();

    const NoticeRecorder& notices() const { return notices_; }

    /// Sets up the screen, before the Desktop starts Qt.
    struct Screen {
        Screen();
    };

private:

    void serve();
    void idle();
    void breakForeignLoop();
    bool eventFilter(QObject* receiver, QEvent* event) override;
    std::optional<QString> surprise() const;

    Screen screen_;
    Desktop desktop_;
    NoticeRecorder notices_;
    FailureHandler formerFailureHandler_;
    QStringList failures_;
    Fiber program_{[this] { serve(); }};
    Work next_;
    bool eventsFlow_ = false;
    bool ending_ = false;
    int rounds_ = 0;
};

} // namespace tavelorn
