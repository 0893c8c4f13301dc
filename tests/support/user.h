#pragma once

#include "platform/forms/color.h"
#include "platform/forms/event_loop.h"

#include <QPoint>
#include <QRect>
#include <QStringList>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

class QWidget;

namespace tavelorn {

class Stage;

/// The letter, in lower case, and the caption that it stands in.
using AccessKeyList = std::vector<std::pair<QChar, QString>>;

/// The user could not do what the test asked, or met something that it did not expect.
class UserFailure : public std::runtime_error {
public:
    explicit UserFailure(const QString& what) : std::runtime_error(what.toStdString()) {}
};

/// Works the program through real key and mouse events, on a Desktop of its own; see docs/testing.md.
/// Each action returns when the program waits for the user again, be it in a modal window.
///
/// A control is looked for in the front window, then in toolbars and tool windows: by its name, by a path of
/// names ("platce.prkod"), or, for a button, by its caption or tool tip. Rows are counted from 0.
class User {
public:
    User();
    /// Ends all waits and closes all windows. A message or modal window that the test never looked at fails
    /// it.
    ~User();

    /// Runs any code of the program that may wait for the user.
    User& start(Work work);

    // Menus and windows

    /// Follows prompts from the menu bar, or from the pop-up that is open.
    template <class... Prompts>
    User& choose(const Prompts&... prompts) {
        return choosePath({QString(prompts)...});
    }
    User& choosePath(const QStringList& prompts);
    /// The same by the keyboard: Alt and the pad's underlined letter, then each entry's letter, or the arrows
    /// down to an entry that underlines none, and Enter.
    User& chooseByKeys(const QStringList& prompts);
    /// Brings forward the window whose title contains the text.
    User& switchTo(const QString& title);
    /// The close box of the front window, or of the main window when there is none.
    User& closeWindow();
    User& page(const QString& caption);
    /// The captions of the front window's pages that the user can turn to, in the order of their tabs.
    QStringList pages();

    // Mouse and keyboard

    User& click(const QString& control);

    /// A click where an open pop-up does not reach, which the pop-up gets first, as it does the mouse's.
    User& clickBesidePopUp(const QString& control);
    User& doubleClick(const QString& control);
    User& rightClick(const QString& control);
    /// Clicks a check box unless it is so already.
    User& check(const QString& control, bool checked = true);
    /// Clicks into a field and types over its content. The field is validated when it is left.
    User& type(const QString& control, const QString& text);
    /// Types where the focus is; "\n" is Enter and "\t" is Tab.
    User& type(const QString& text);
    /// Keys by name: press("CTRL+S"), press("DOWN", "ENTER").
    template <class... Keys>
    User& press(const Keys&... keys) {
        return pressKeys({QString(keys)...});
    }
    /// At a point of a control that the caller has found itself, as random trials do.
    User& clickInside(QWidget* control, QPoint point, Qt::MouseButton button = Qt::LeftButton, int times = 1);
    /// Lets time pass for the timers, which otherwise stand still.
    User& waits(std::chrono::milliseconds time);

    // Grids, lists, trees and combos

    /// Clicks the first row with a cell of this text.
    User& pick(const QString& control, const QString& cellText);
    User& pickRow(const QString& control, int row);
    User& doubleClickRow(const QString& control, int row);
    User& clickCell(const QString& control, int row, const QString& header);
    User& clickHeader(const QString& control, const QString& header);

    // Messages and dialogs

    /// Expects the text in the open message box, which only then may be answered; with none open, in the
    /// notice or anywhere in the front window.
    User& sees(const QString& text);
    /// Whether a message is open that says it; it then counts as seen.
    bool isAsked(const QString& text);
    /// Answers the open file or folder dialog.
    User& picksFile(const QString& path);
    /// Closes the file dialog that is open without choosing.
    User& cancelsFile();
    User& picksColor(Color color);

    // Reading

    /// As shown, without blanks around it; of a group of options the chosen one's caption.
    QString text(const QString& control);
    /// What a text box holds behind its echo: the letters of a password box that shows only dots.
    QString heldText(const QString& control);
    bool isChecked(const QString& control);
    bool isVisible(const QString& control);
    bool isEnabled(const QString& control);
    bool isReadOnly(const QString& control);
    /// Whether a text field shows the whole of its text, none of it cut off at the field's edge.
    bool showsWholeText(const QString& control);
    /// The size of the control's letters, in points.
    qreal letterSize(const QString& control);
    /// The name of the control that has the focus.
    QString focus();
    /// Of the front window; empty when there is none.
    QString title();
    /// The buttons that the front window's caption offers, of "minimise", "maximise" and "close" in that
    /// order.
    QStringList titleButtons();
    /// The titles of all windows, the front one last.
    QStringList windows();
    /// How far the front window, its caption and edges counted, reaches beyond the room that the screen gives
    /// windows: 0 when it is all on the screen.
    int pixelsOffScreen();
    /// How far a scrolled view's content reaches beyond its sides, which the user must scroll to see: 0 when
    /// all its width is in view.
    int pixelsCutSideways(const QString& control);

    /// Where the control stands in the front window, in pixels from the window's top left corner.
    QRect placeInWindow(const QString& control);

    QStringList headers(const QString& control);
    /// The headers that the user sees now, not scrolled away or covered.
    QStringList headersInView(const QString& control);
    /// The headers that are too long for their columns, and so are cut off.
    QStringList clippedHeaders(const QString& control);
    /// The texts of the cells that are too long for their columns, and so are cut off as they are drawn.
    QStringList clippedCells(const QString& control);
    /// Every row: a long list, which reads on only as it is scrolled, is scrolled to its end and back.
    std::vector<QStringList> rows(const QString& control);
    QStringList column(const QString& control, const QString& header);
    /// -1 when there is none.
    int currentRow(const QString& control);
    /// Whether the list of a combo is down.
    bool isDroppedDown(const QString& control);
    /// Whether the combo's open list stands between the left and right edges of the combo's window.
    bool listStaysInItsWindow(const QString& control);

    /// The entries of the bar, of the open pop-up, or of the pop-up that the prompts lead to. A separator
    /// reads
    /// "-", a disabled entry "(Tisk)" and a marked one "✓ Tisk".
    template <class... Prompts>
    QStringList menu(const Prompts&... prompts) {
        return menuAt({QString(prompts)...});
    }
    /// Whether a pop-up of a menu is open.
    bool isMenuOpen();
    /// The notice on the screen now, and all that there have been.
    QString notice();
    QStringList notices();
    QString statusText();

    /// The underlined letters of the front window, of what it shows and of the tabs of its pages; those of
    /// the main menu bar.
    AccessKeyList accessKeys();
    /// Of those, the ones that the user sees now: not on a page behind another.
    AccessKeyList accessKeysInView();
    AccessKeyList menuBarKeys();
    /// Alt and the letter that the front window underlines in the caption.
    User& pressAccessKey(const QString& caption);
    /// Tab until the control has the focus, as a user moves through a window (Ctrl+Tab out of a text that
    /// keeps its tabs); fails when Tab never reaches it.
    User& tabTo(const QString& control);
    /// Tab to the control, select what it holds and type the text over it.
    User& retype(const QString& control, const QString& text);

    /// Saves a picture of the whole screen, or of the front window.
    User& picture(const QString& path);
    User& pictureOfWindow(const QString& path);

    /// The same for a path of prompts.
    QStringList menuAt(const QStringList& prompts);

private:
    QWidget* openMenus(const QStringList& prompts, const QString& firstWanted);
    User& pressKeys(const QStringList& names);
    /// Visible, or the failure lists what is.
    QWidget* find(const QString& control);
    /// Visible and enabled.
    QWidget* reach(const QString& control);

    std::unique_ptr<Stage> stage_;
};

} // namespace tavelorn
