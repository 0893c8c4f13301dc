#pragma once

#include "platform/forms/color.h"
#include "platform/forms/event_loop.h"

#include <QSize>
#include <QString>

#include <memory>
#include <optional>

namespace tavelorn {

/// The main window, with its menu bar, toolbars and status bar. While the one Desktop exists the program has
/// a display. Without it the static members do nothing, so that their callers also run unattended.
class Desktop {
public:
    /// Starts Qt and shows the main window.
    Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    ~Desktop();

    static bool exists();

    static void setTitle(const QString& title);
    static QString title();
    static void resize(QSize size);
    static void maximize();
    static QSize size();
    static QSize screenSize();
    /// The colour behind the windows; nothing gives the theme's back.
    static void setBackground(std::optional<Color> color);
    static std::optional<Color> background();

    static void setStatusText(const QString& text);
    /// A field at the right end of the status bar, such as the clock. The empty text removes it.
    static void setStatusField(const QString& name, const QString& text);

    /// Runs when the user or the operating system asks to close the main window, which stays open: the
    /// handler ends the program if it agrees. With no handler the request ends all waits.
    static void onCloseRequest(Work handler);
    /// Runs on every key, click and mouse move.
    static void onUserActivity(Work handler);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

/// Shows the hourglass for a scope, except while the program waits for the user.
class BusyCursor {
public:
    BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor();
};

/// With no Desktop the clipboard is private to the process.
QString clipboardText();
void setClipboardText(const QString& text);

} // namespace tavelorn
