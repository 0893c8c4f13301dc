#pragma once

#include "platform/forms/controls/text_box.h"
#include "platform/forms/lists/items.h"

namespace tavelorn {

/// A box with a list that drops down. Its value is a column of the chosen row; one that is in no row is
/// shown as it is. Typing selects, and a choice from the list is validated at once.
///
///     field<ComboBox>(sypohb::lokace).items([this] { return Items::of(locations, {skjelo::lokace,
///     skjelo::loknazev}); })
///
/// A subclass that overrides onEnter(), onLeave() or onKey() calls this class's too.
class ComboBox : public Fluent<ComboBox, TextBox> {
public:
    static constexpr int linesInList = 12;

    /// May be given at any time, also while the list is down.
    ComboBox& items(Items items);
    /// Asked when the rows are first needed, and again after each entry. They are let go on leaving.
    ComboBox& items(std::function<Items()> load);
    /// Without this every column is shown, as wide as its text.
    ComboBox& columns(std::vector<ListColumn> columns);
    /// The column, from 0, that gives the value.
    ComboBox& boundColumn(int column);
    /// The column that the closed box shows and typing searches, when it is not the bound one.
    ComboBox& shownColumn(int column);
    /// Any text may be typed, as in a text box.
    ComboBox& editable(bool editable = true);
    /// Delete empties the value, which is validated as a choice is.
    ComboBox& clearable(bool clearable = true);

    /// Buttons under the open list. A click closes the list and then runs the action.
    struct ListButton {
        QString caption;
        std::function<void()> action;
    };
    ComboBox& listButtons(std::vector<ListButton> buttons);

    const Items& items() const;
    const std::vector<ListButton>& listButtons() const { return listButtons_; }
    const std::vector<ListColumn>& columns() const { return columns_; }
    int boundColumn() const { return boundColumn_; }
    int shownColumn() const { return shownColumn_.value_or(boundColumn_); }
    bool showsValue() const { return editable_ || shownColumn() == boundColumn_; }
    bool isEditable() const { return editable_; }
    /// What the closed box shows.
    QString shownText() const;
    /// The row of the value; -1 when there is none.
    int chosenIndex() const;
    /// Null when the value is in no row.
    const Item* chosenItem() const;

    /// As the user's choice: sets the value and validates it. False when refused.
    bool chooseIndex(int index);
    /// Drops the list down at the row of the value, or the first that begins with the typed text. A
    /// validation that refuses may call it to offer what is right.
    void dropDown();
    void closeUp();
    /// The same, and the list is off the screen on return, as it must be before the user is asked anything.
    void closeUpAtOnce();
    bool isDroppedDown() const { return droppedDown_; }
    /// The row that Enter would choose from the open list, or -1.
    int highlightedIndex() const { return highlighted_; }
    void highlight(int index);
    /// For views: the user has typed this character in a box that is not editable.
    void typeAhead(QChar character);
    /// For views: the user has changed the text of an editable box.
    void edit(const QString& text);

protected:
    /// The list is about to drop down.
    virtual void onDropDown() {}
    /// The user has changed the text of an editable box.
    virtual void onTyped() {}
    /// The row that the open list should stand on, or -1. A class with long lists bounds the search.
    virtual int indexToHighlight() const;
    /// The row that the user has picked from the list, for as long as it gives the value; or null.
    const Item* pickedItem() const;

    void onEnter() override;
    void onLeave() override;
    bool onKey(QKeyCombination key) override;
    bool validatesOnLeaving() const override;
    bool commitInput() override;
    ControlView* createView() override;

private:
    bool choose(const Value& value);
    bool onKeyInList(const QString& key);
    void select(int index);
    void releaseItems();

    mutable std::optional<Items> items_;
    std::function<Items()> load_;
    std::vector<ListColumn> columns_;
    std::vector<ListButton> listButtons_;
    int boundColumn_ = 0;
    std::optional<int> shownColumn_;
    bool editable_ = false;
    bool clearable_ = false;

    bool droppedDown_ = false;
    int highlighted_ = -1;
    int chosen_ = -1;               // tells apart rows that have one value
    std::optional<Value> accepted_; // by the validation of a choice, so leaving need not ask again
    TypeAhead typeAhead_;
};

} // namespace tavelorn
