#pragma once

#include "platform/forms/controls/choices.h"
#include "platform/forms/controls/text_box.h"

namespace tavelorn {

class Registry;

/// The general cell of editable grids (statement lines, instalments, price overviews): a line that the user
/// has touched is marked in its field `ZMENA`, so that the save knows which lines to write.
class vykaztext : public TextBox {
protected:
    Verdict check() override;
};

/// The same for a logical field, such as the refill of a machine.
class vykazcheck : public CheckBox {
protected:
    Verdict check() override;
};

/// A read-only cell whose double click, or named keys, press buttons of its window, so that the user need not
/// leave the list to act on its line.
class ButtonCell : public TextBox {
public:
    /// Keys by name (keys.h) and the names of the buttons that they press.
    struct KeyButton {
        QString key;
        QString button;
    };

    ButtonCell(QString onActivation, std::vector<KeyButton> keys = {});

    bool activateCell() override;

protected:
    bool onKey(QKeyCombination key) override;

private:
    bool pressButton(const QString& name);

    QString onActivation_;
    std::vector<KeyButton> keys_;
};

/// Of the assigned lines: the line leaves the document.
class upprirazenotext : public ButtonCell {
public:
    upprirazenotext() : ButtonCell("zrusit") {}
};

/// Of the free lines: the line is assigned to the document.
class upvolnetext : public ButtonCell {
public:
    upvolnetext() : ButtonCell("priradit") {}
};

/// Of a set's components: Enter goes down into a component's own components, Backspace one level up.
class skvkusvnorse : public ButtonCell {
public:
    skvkusvnorse() : ButtonCell("detail", {{"ENTER", "detail"}, {"BACKSPACE", "zpet"}}) {}
};

/// Makes the cells known to column settings, which name a column's cell class.
void registerStatementCells(Registry& names);

} // namespace tavelorn
