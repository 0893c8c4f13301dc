#pragma once

#include "platform/forms/controls/fluent.h"
#include "platform/forms/lists/items.h"

namespace tavelorn {

/// Rows of values, one of which is current. Its value is a column of that row, and `changed` runs when the
/// user goes to another row or changes the selection.
class ListBox : public Fluent<ListBox> {
public:
    ListBox();

    ListBox& items(Items items);
    /// Without this every column is shown, as wide as its text. Captions give it a header.
    ListBox& columns(std::vector<ListColumn> columns);
    /// The column, from 0, that gives the value.
    ListBox& boundColumn(int column);
    /// Ctrl and Shift select several rows.
    ListBox& multiple();
    /// Each row has a check box, which a click on it or the space bar flips.
    ListBox& checkable();
    /// A check box that a click anywhere on its row flips, and Enter too: for a list whose rows are only
    /// chosen or left out, where Enter has nothing else to do. In a movable list a row that is dragged keeps
    /// its mark.
    ListBox& flippedByClick();
    /// Rows can be dragged, or moved by Ctrl+Up and Ctrl+Down.
    ListBox& movable();
    /// The least height, in rows.
    ListBox& lines(int count);
    /// Enter or a double click on a row.
    ListBox& activated(std::function<void()> handler);
    /// The user has flipped the check box of this row.
    ListBox& toggled(std::function<void(int index)> handler);

    /// In the order in which they are shown. Code may change them, and their marks.
    Items& items() { return items_; }
    const Items& items() const { return items_; }
    const std::vector<ListColumn>& columns() const { return columns_; }
    bool isCheckable() const { return checkable_; }
    bool isFlippedByClick() const { return checkable_ && flippedByClick_; }
    bool isMovable() const { return movable_; }
    int lines() const { return lines_; }
    /// -1 when the value is in no row.
    int currentIndex() const;
    /// Runs no handler.
    void setCurrentIndex(int index);
    bool isSelected(int index) const;
    std::vector<int> selectedIndexes() const;
    std::vector<int> checkedIndexes() const;

    // For the user

    void moveTo(int index, Qt::KeyboardModifiers modifiers = {});
    void toggle(int index);
    void dragRow(int from, int to);
    void typeAhead(QChar character);
    /// False when nothing handles it.
    bool activate();

protected:
    /// True when the class has used it.
    virtual bool onActivate() { return false; }
    virtual void onToggle(int /*index*/) {}

    bool onKey(QKeyCombination key) override;
    ControlView* createView() override;

private:
    void extendSelection(int index, Qt::KeyboardModifiers modifiers);
    std::vector<int> indexesWith(bool Item::*mark) const;

    Items items_;
    std::vector<ListColumn> columns_;
    int boundColumn_ = 0;
    bool multiple_ = false;
    bool checkable_ = false;
    bool flippedByClick_ = false;
    bool movable_ = false;
    int lines_ = 6;
    int current_ = -1; // tells apart rows that have one value
    int anchor_ = 0;   // where a selection with Shift begins
    TypeAhead typeAhead_;
    std::function<void()> activated_;
    std::function<void(int)> toggled_;
};

} // namespace tavelorn
