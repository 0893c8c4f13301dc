#pragma once

#include "platform/files/code_frames.h"
#include "platform/forms/window.h"
#include "ui/controls/serial_agent.h"

namespace tavelorn {

/// The toolbar that acts on the list in which the user is working. It also owns the bar-code reader's port.
class maintool : public Window {
public:
    maintool();

    /// Follows the active window and its current row, and so do the data menus. Windows reach it through
    /// shell::refreshDataToolbar().
    void obnov();
    /// While reading is on, what the reader sends is typed into whatever has the focus. When the port cannot
    /// be opened this throws, and reading is off. A window's own switch calls it by name.
    void setReading(bool on);

private:
    Layout layout() override;
    bool init() override;
    void onClosed() override;

    /// What a grid calls at every move, so it does nothing unless a button would change.
    void followRow();
    void enableButtons();
    void showOptionalButtons();
    void search();

    commagent reader_;
    CodeFrames codes_;
    QStringList built_; // of the buttons that lead to a higher layer
};

/// For the data menus, which mirror the toolbar: presses its button of this name.
void pressDataButton(const QString& name);
/// Whether the user could press it now.
bool canPressDataButton(const QString& name);
/// The classes and routines without which the button is of no use.
QStringList targetsOfDataButton(const QString& name);

} // namespace tavelorn
