/*
 * Finds widgets by name, path or caption in the windows where the user can act, and reads the
 * texts and rows that they show. A search takes the windows in the order of reachableWindows and
 * stops at the first that has a match. ShownRows notes the shown columns and the open tree rows
 * once, when it is built, and its methods turn places on the screen into model indexes through
 * them. After branches open or columns move, a new ShownRows is needed. What cannot be found or
 * read in a control ends in a UserFailure worded with describe.
 */
#include "support/driver/widget_search.h"

#include "platform/forms/widgets/main_window.h"
#include "support/user.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

namespace tavelorn {
namespace {

// Children that are windows of their own, such as a dialog or a dropped list, are left out by
// comparing window(). A toolbar or subwindow can be passed too, as its window() is the main
// window.
QList<QWidget*> visibleIn(const QWidget* window) {
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.removeIf(
        [&](QWidget* widget) { return !widget->isVisible() || widget->window() != window->window(); });
    return widgets;
}

// The last name must be the widget's own; the others must turn up in order among its parents, with
// gaps allowed. "card.town" fits a widget "town" in an unnamed panel inside "Card": the panel is
// skipped and case is ignored.
bool hasPath(const QWidget* widget, QStringList names) {
    const auto fits = [&] { return widget->objectName().compare(names.last(), Qt::CaseInsensitive) == 0; };
    if (!fits())
        return false;
    // fits sees the current widget and the names still left, so each match on the way up uses up
    // one name.
    for (; widget && !names.isEmpty(); widget = widget->parentWidget())
        if (fits())
            names.removeLast();
    return names.isEmpty();
}

/// An enabled one goes before a disabled one.
QWidget* findIn(const QWidget* window, const QString& control) {
    QList<QWidget*> found;
    const QList<QWidget*> widgets = visibleIn(window);
    // Captions are matched whole and with their case, and go into the list before the names, so
    // among enabled matches a caption wins over a name.
    for (QWidget* widget : widgets)
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            if (plainCaption(button->text()) == control || button->toolTip().trimmed() == control)
                found << widget;
    for (QWidget* widget : widgets)
        if (hasPath(widget, control.split(u'.')))
            found << widget;
    // If all matches are disabled the first is returned, and value(0) gives null when there are
    // none.
    const auto enabled = std::ranges::find_if(found, &QWidget::isEnabled);
    return enabled != found.end() ? *enabled : found.value(0);
}

/// Nothing for a widget that only holds others.
std::optional<QString> ownText(const QWidget* widget) {
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->displayText();
    // An ampersand marks an access key only in a label with a buddy; elsewhere it is shown as it
    // is and must stay.
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->buddy() ? plainCaption(label->text()) : label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return plainCaption(button->text());
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (auto* lines = qobject_cast<const QPlainTextEdit*>(widget))
        return lines->toPlainText();
    if (auto* lines = qobject_cast<const QTextEdit*>(widget))
        return lines->toPlainText();
    if (auto* bar = qobject_cast<const QProgressBar*>(widget))
        return bar->text();
    // No value differs from an empty text: an empty line edit has a text of its own, and shownText
    // stops there.
    return {};
}

QAbstractItemView* viewOf(QWidget* control) {
    if (auto* view = qobject_cast<QAbstractItemView*>(control))
        return view;
    if (auto* view = partOf<QAbstractItemView>(control))
        return view;
    throw UserFailure(describe(control) + " has no rows.");
}

QList<int> shownColumns(const QAbstractItemView* view) {
    const QHeaderView* header = nullptr;
    if (auto* table = qobject_cast<const QTableView*>(view))
        header = table->horizontalHeader();
    else if (auto* tree = qobject_cast<const QTreeView*>(view))
        header = tree->header();
    else if (auto* list = qobject_cast<const QListView*>(view))
        return {list->modelColumn()};
    QList<int> columns;
    // Gives model columns in screen order: with the last of three moved to the front and column 1
    // hidden, the result is 2, 0.
    for (int place = 0; header && place < header->count(); ++place)
        if (!header->isSectionHidden(header->logicalIndex(place)))
            columns << header->logicalIndex(place);
    return columns;
}

} // namespace

QString plainCaption(const QString& caption) {
    static const QRegularExpression accessKey("&(.)");
    // Cuts the shortcut after the tab, then drops each ampersand but keeps the character after it,
    // so a doubled one leaves one: "Save && &Close\tCtrl+S" becomes "Save & Close".
    return caption.section(u'\t', 0, 0).replace(accessKey, "\\1").trimmed();
}

QString describe(const QWidget* widget) {
    QString text = widget->objectName();
    // A button without a caption goes by its tooltip. Its quotes keep the text from being empty,
    // so the class name below is for other unnamed widgets.
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        text += " \"" + (button->text().isEmpty() ? button->toolTip() : plainCaption(button->text())) + '"';
    if (text.isEmpty())
        text = widget->metaObject()->className();
    return text.trimmed() + (widget->isEnabled() ? "" : " (disabled)");
}

QString describeScreen() {
    QStringList controls;
    for (const QWidget* window : reachableWindows())
        for (const QWidget* widget : visibleIn(window))
            if (qobject_cast<const QAbstractButton*>(widget) ||
                (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_")))
                controls << describe(widget);
    const QWidget* front = frontWindow();
    return (front ? "\nThe front window is \"" + front->windowTitle() + "\"." : "\nNo window is open.") +
           "\nThe user sees: " + controls.join(", ");
}

QList<QWidget*> reachableWindows() {
    QList<QWidget*> windows;
    if (auto* list = qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget()))
        windows << list; // of a combo, which may have buttons
    if (QWidget* front = frontWindow())
        windows << front;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() == Qt::Tool && top->parentWidget() == dialogParent())
            windows << top;
    // A modal dialog blocks the main window, so the toolbars, the subwindows kept on top and the
    // status bar are added only without one.
    if (QApplication::activeModalWidget())
        return windows;
    for (QToolBar* toolbar : mainWindow().findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        windows << toolbar;
    for (QMdiSubWindow* window : workspace().subWindowList())
        if (window->windowFlags() & Qt::WindowStaysOnTopHint)
            windows << window;
    return windows << mainWindow().statusBar();
}

QWidget* findControl(const QString& control) {
    for (const QWidget* window : reachableWindows())
        if (QWidget* found = findIn(window, control))
            return found;
    return nullptr;
}

QString shownText(QWidget* widget) {
    if (const std::optional<QString> text = ownText(widget))
        return text->trimmed();
    // A group of radio buttons reads as the caption of the chosen one, or as an empty text when
    // none is chosen.
    if (const QList<QRadioButton*> options = widget->findChildren<QRadioButton*>(); !options.isEmpty()) {
        const auto chosen = std::ranges::find_if(options, &QRadioButton::isChecked);
        return chosen == options.end() ? QString() : shownText(*chosen);
    }
    if (qobject_cast<QAbstractItemView*>(widget)) {
        const ShownRows rows(widget);
        return rows.current() < 0 ? QString() : rows.texts(rows.current()).value(0);
    }
    // For a widget that holds others, such as a spin box around its line edit, the first visible
    // part with a text speaks for the whole.
    for (QWidget* part : visibleIn(widget))
        if (ownText(part))
            return shownText(part);
    throw UserFailure(describe(widget) + " shows no text.");
}

QStringList allTexts(QWidget* window) {
    QStringList texts{window->windowTitle()};
    for (QWidget* widget : visibleIn(window)) {
        if (const std::optional<QString> text = ownText(widget))
            texts << *text;
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            texts << plainCaption(group->title());
        else if (qobject_cast<QAbstractItemView*>(widget) && !qobject_cast<QHeaderView*>(widget)) {
            const ShownRows rows(widget);
            for (int row = 0; row < std::min(rows.count(), 100); ++row)
                texts << rows.texts(row);
        }
    }
    texts.removeAll(QString());
    return texts;
}

ShownRows::ShownRows(QWidget* control) : control_(control), view_(viewOf(control)) {
    while (view_->model()->canFetchMore({}))
        view_->model()->fetchMore({});
    columns_ = shownColumns(view_);
    // indexBelow walks down the rows as laid out and enters open branches only: two top rows, the
    // first open with three children, give five entries, while the model's rowCount() is 2.
    if (auto* tree = qobject_cast<QTreeView*>(view_))
        for (QModelIndex row = tree->model()->index(0, 0); row.isValid(); row = tree->indexBelow(row))
            treeRows_ << row;
}

int ShownRows::count() const {
    // treeRows_ is empty for anything but a tree and for a tree without rows, where the model's
    // count is 0 as well.
    return treeRows_.isEmpty() ? view_->model()->rowCount() : int(treeRows_.size());
}

QStringList ShownRows::headers() const {
    QStringList headers;
    for (int column : columns_)
        headers << view_->model()->headerData(column, Qt::Horizontal).toString().trimmed();
    return headers;
}

QStringList ShownRows::texts(int row) const {
    QStringList texts;
    for (int column = 0; column < columns_.size(); ++column)
        texts << cell(row, column).data().toString().trimmed();
    return texts;
}

int ShownRows::current() const {
    const QModelIndex index = view_->currentIndex();
    // The tree list holds indexes of column 0, so the current one is moved there before the
    // search. Without a current cell both ways give -1.
    return treeRows_.isEmpty() ? index.row() : int(treeRows_.indexOf(index.siblingAtColumn(0)));
}

QModelIndex ShownRows::cell(int row, int column) const {
    if (row < 0 || row >= count() || column >= columns_.size())
        throw UserFailure(
            QString("%1 has no row %2; it has %3.").arg(describe(control_)).arg(row).arg(count()));
    // siblingAtColumn keeps the parent of a tree row, which a plain row number would lose.
    return treeRows_.isEmpty() ? view_->model()->index(row, columns_[column])
                               : treeRows_[row].siblingAtColumn(columns_[column]);
}

int ShownRows::rowWith(const QString& cellText) const {
    QStringList seen;
    // The whole trimmed cell must equal the text, and the first such row wins. If 50 rows are read
    // and the text is in row 60, the search scrolls on at row 50 and continues from there. The
    // list is left scrolled, and the failure quotes at most 30 rows.
    for (int row = 0;; ++row) {
        // A long list holds only the rows around those in view, and reads on as it is scrolled.
        if (row == count() && !scrolledOn())
            break;
        if (texts(row).contains(cellText))
            return row;
        if (row < 30)
            seen << texts(row).join(" | ");
    }
    throw UserFailure(describe(control_) + " has no row with \"" + cellText + "\". It shows:\n" +
                      seen.join("\n"));
}

bool ShownRows::scrolledOn() const {
    // The tree rows were noted at construction, so rows read later could not be counted.
    if (!treeRows_.isEmpty())
        return false;
    const int before = count();
    QScrollBar* bar = view_->verticalScrollBar();
    bar->setValue(bar->maximum());
    // Lets the reading that the scroll sets off take place before the rows are counted again.
    QCoreApplication::processEvents();
    return count() > before;
}

void ShownRows::readToEnd() const {
    QScrollBar* bar = view_->verticalScrollBar();
    const int shown = bar->value();
    while (scrolledOn())
        continue;
    bar->setValue(shown);
    QCoreApplication::processEvents();
}

int ShownRows::columnWith(const QString& header) const {
    // The heading must match exactly, the first of equal ones wins, and the result is a place
    // among the shown columns; modelColumn turns it into a model column.
    if (const qsizetype column = headers().indexOf(header); column >= 0)
        return int(column);
    throw UserFailure(describe(control_) + " has no column \"" + header +
                      "\", only: " + headers().join(", "));
}

} // namespace tavelorn
