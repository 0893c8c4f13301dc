#pragma once

#include "platform/forms/window.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace tavelorn {

/// Shows a window for as long as it is shown: in a frame of the workspace, as a dialog or as a toolbar.
/// The window's own code sees it only through this header, which needs no widgets.
class WindowView : public QObject {
public:
    static void open(Window& window);
    /// Deletes the widgets that are out of use, except those of a window whose handler is still running.
    static void sweep();
    /// Closes every window and deletes its widgets at once, for the end of the Desktop.
    static void shutDown();

    ~WindowView() override;

    Window& window() const { return *window_; }
    /// The QMdiSubWindow, the dialog or the toolbar.
    QWidget* frame() const;

    /// Brings all widgets up to date, and Qt's focus to where the window's is.
    void sync();
    void focusMoved() { focusArrived_ = true; }
    void layoutChanged() { layoutStale_ = true; }
    /// Follows the window's state and dock position.
    void place();
    void raise();
    /// Hides it for good; the window has no view from now on.
    void retire();

    bool isRepaintDue() const;
    void repaint();
    QSize designedSize() const;
    /// While it is minimised, the size that it had before.
    QSize size() const;

private:
    class Body;
    class Input;

    explicit WindowView(Window& window);

    void makeSubWindow();
    void makeDialog();
    void makeToolbar();
    void buildContent();
    void fillToolbar(Control& control);
    void showFrame();
    /// Floats the toolbar that the window keeps at hand over this modal dialog, which Qt would let nothing
    /// else beside; returnToolbar() docks it again where it was.
    void carryToolbar();
    void returnToolbar();
    void fitContent();
    void holdSizeOfRigidDialog();
    void syncFocus(bool insist);
    void resized();
    void stateChanged();
    void activatedByUser();
    void closeRequested();
    void noteActivity();
    bool isRetired() const { return window_->view() != this; }
    bool eventFilter(QObject* receiver, QEvent* event) override;

    std::shared_ptr<Window> window_;
    QPointer<QWidget> frame_;
    Body* body_ = nullptr; // a toolbar has none
    QWidget* content_ = nullptr;
    std::vector<std::pair<QAction*, Control*>> tools_;
    std::vector<QPointer<QObject>> outOfUse_;
    QElapsedTimer sinceRepaint_;
    bool layoutStale_ = true;
    bool focusArrived_ = true;
    QSize unminimisedSize_;
    WindowView* carried_ = nullptr;  // the view of the toolbar floating over this dialog
    bool carriedAway_ = false;       // of a toolbar's view: it floats over a modal dialog
    QPointer<QWidget> dockedBefore_; // the toolbar that followed the carried one in its area
    Qt::ToolBarArea dockedIn_ = Qt::TopToolBarArea;
};

} // namespace tavelorn
