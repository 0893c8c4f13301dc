#pragma once

#include "platform/forms/controls/choices.h"
#include "platform/forms/controls/text_box.h"
#include "ui/combos/novecombo.h"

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

/// The machine of a route statement line (`vykazautomat`): a machine of the service register found by its
/// number fills the line's partner and counters. On a machine's line ("ID01") a machine of the VENDO kind
/// gets the twin line ("ID99") that carries its distributed quantities, and another machine loses it.
class vykazautomat : public novecombo {
public:
    vykazautomat();

    /// Whether the machine accepted last in this column, on any line, was of the VENDO kind (`vendo`). The
    /// codes of a line are cleared only when the line itself held a VENDO machine.
    bool vendo() const { return vendo_; }

protected:
    void onEnter() override;
    Verdict check() override;

private:
    void fillLine(const Record& machine);

    Value puvodni_ = Value(QString());
    bool vendo_ = false;
};

/// An item code of a statement line (`vykazkod`): the items at the line's location that are available, or
/// with Home (Ctrl+A) all of them; on a components line ("ID98") the machine's components. A code chosen on a
/// machine's line is carried to its twin; one chosen on the twin stays there.
class vykazkod : public ComboBox {
public:
    vykazkod();

protected:
    bool mayEnter() override;
    void onEnter() override;
    bool onKey(QKeyCombination key) override;
    Verdict check() override;

private:
    Items offered() const;

    bool all_ = false;
};

/// A quantity of a statement line (`vykazmnoz`), which may not exceed what is available of its code at the
/// line's location, beyond what a saved line has taken from there already; the twin line's quantities are
/// distributed ones and go unchecked.
class vykazmnoz : public TextBox {
public:
    vykazmnoz();

protected:
    bool mayEnter() override;
    void onEnter() override;
    Verdict check() override;

private:
    Value puvodni_;
};

/// The takings of a statement line (`vykaztrzba`): a line whose statement is saved shows the check of its
/// takings against the machine's counter each time the cell is left with takings, changed or not, so that
/// the user can call it up again; only a changed value marks the line for saving.
class vykaztrzba : public TextBox {
protected:
    Verdict check() override;
};

/// The statement line numbers tell their kind by their first four characters; eight digits follow.
namespace statement_lines {
/// The goods loaded from the store into the car, and those that the car brings back: both transfers of SP01,
/// told apart by their digits (the attempt times 100000, or times 110000 for goods back, plus the statement).
inline const QString transfer = "SP01";
/// A machine's line, its components and its twin: the statement times 1000 plus the line's sequence.
inline const QString machine = "ID01";
inline const QString components = "ID98";
inline const QString twin = "ID99";
/// Whether the line is one of the car's transfers, loading or bringing back.
bool isTransfer(const QString& doklad);
/// The other line of a machine's pair: "ID01" and "ID99" with the same rest; empty for any other line.
QString pairOf(const QString& doklad);
} // namespace statement_lines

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
