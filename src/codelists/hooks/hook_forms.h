#pragma once

#include "codelists/editors/baseedit.h"

namespace tavelorn {

/// What the two forms of a hook row share. They are modal, so there is one at a time.
class HookForm : public baseedit {
public:
    /// The one that is open. Throws Error when there is none.
    static HookForm& current();

    /// Opens the source of the function that is called before a control is entered.
    void VWhenEdit();
    /// Opens the source of the function that validates it.
    void VValidEdit();

protected:
    HookForm(const EditorCall& call, const QString& caption);

    /// The whole form, with the subclass's rows that name the control.
    Layout formWith(const Row& control, const Row& detail);
    bool checkRow() override;
};

/// The form of a hook of a control, or of an editor's button.
class sypoed00 : public HookForm {
public:
    explicit sypoed00(const EditorCall& call) : HookForm(call, "Funkce prvku") {}

private:
    Layout fields() override;
    void initform() override;
    bool checkRow() override;
};

/// The form of a numbered button, whose POLOZKA is its name followed by two digits.
class sybued00 : public HookForm {
public:
    explicit sybued00(const EditorCall& call) : HookForm(call, "Funkce tlačítka") {}

private:
    Layout fields() override;
    void initform() override;
    bool checkRow() override;
    void composeName();

    QString name_;
    int por_ = 0;
};

/// Asks which of the two forms a new row needs.
class sytyed00 : public mainform {
public:
    enum Kind { ControlHook = 1, ButtonRow };

    sytyed00();

    int typpol = ControlHook;

private:
    Layout layout() override;
};

} // namespace tavelorn
