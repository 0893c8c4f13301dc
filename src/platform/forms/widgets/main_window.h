#pragma once

// The widgets of the Desktop, for the toolkit's own use. All of this needs Desktop::exists().

#include "platform/forms/color.h"

#include <QColor>
#include <QIcon>
#include <QMainWindow>
#include <QMdiArea>

class QMenuBar;
class QToolBar;

namespace tavelorn {

QMainWindow& mainWindow();
/// Holds the modeless windows, each in a QMdiSubWindow, which the theme draws.
QMdiArea& workspace();

/// Docks a toolbar at the top edge, after the others. The main window becomes its parent.
void dockToolbar(QToolBar* toolbar);

/// A bar for use inside a window. It shows the menu of that name and follows its changes.
QMenuBar* newMenuBar(const QString& menuName, QWidget* parent);

/// The window that the user works in: the modal one on top (a top-level widget with Qt::ApplicationModal),
/// else the current QMdiSubWindow, else null.
QWidget* frontWindow();
/// The parent to give a modal window: the modal one on top, else the main window.
QWidget* dialogParent();

/// Set on the prompter's dialogs, in which hot keys do not work.
constexpr const char* promptProperty = "prompt";

/// An icon of the theme, such as "document-save".
QIcon themeIcon(const QString& name);

inline QColor toQColor(Color color) {
    return {color.red, color.green, color.blue};
}

} // namespace tavelorn
