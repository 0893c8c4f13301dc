#pragma once

#include <QModelIndex>
#include <QWidget>

class QAbstractItemView;

namespace tavelorn {

/// A caption as it reads: without the mark of its access key, its shortcut and blanks around it.
QString plainCaption(const QString& caption);
/// For the text of a failure.
QString describe(const QWidget* widget);
/// The front window and the controls that it shows, for the text of a failure.
QString describeScreen();

/// The windows in which the user can act now, the front one first.
QList<QWidget*> reachableWindows();
/// A visible control by name, path or caption; null when there is none.
QWidget* findControl(const QString& control);

/// The widget itself or the first visible one inside it that is a `Kind`; null when there is none.
template <class Kind>
Kind* partOf(QWidget* widget) {
    if (auto* whole = qobject_cast<Kind*>(widget))
        return whole;
    for (Kind* part : widget->findChildren<Kind*>())
        if (part->isVisible())
            return part;
    return nullptr;
}

QString shownText(QWidget* widget);
/// The title and every text of a window.
QStringList allTexts(QWidget* window);

/// The rows of a grid, list, tree or combo as the user sees them: shown columns in their order, and in a tree
/// the rows of open branches.
class ShownRows {
public:
    /// Throws UserFailure when the control has no rows.
    explicit ShownRows(QWidget* control);

    QAbstractItemView* view() const { return view_; }
    int count() const;
    QStringList headers() const;
    QStringList texts(int row) const;
    int current() const;

    // These throw UserFailure when there is no such thing. A column is given by its place among those shown.
    QModelIndex cell(int row, int column = 0) const;
    int rowWith(const QString& cellText) const;
    int columnWith(const QString& header) const;
    int modelColumn(int column) const { return columns_[column]; }
    /// Reads a long list on to its last row, as a user who scrolls down to the end of it, and scrolls back to
    /// where it was.
    void readToEnd() const;

private:
    /// Scrolls a long list to its last rows read; true when it has read more.
    bool scrolledOn() const;

    QWidget* control_;
    QAbstractItemView* view_;
    QList<int> columns_;
    QModelIndexList treeRows_;
};

} // namespace tavelorn
