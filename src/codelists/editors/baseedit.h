#pragma once

#include "codelists/editors/key_check.h"
#include "codelists/lists/code_table.h"
#include "platform/formula/registry.h"
#include "ui/controls/table_member.h"
#include "ui/windows/mainform.h"

#include <variant>

namespace tavelorn {

/// What an editor is made from. openEditor() (opening.h) is the usual way to one.
struct EditorCall {
    QString name; ///< its public name
    /// In the order of its key, standing on the row.
    Cursor table;
    bool isNew = false;
    /// An existing row that is not read-only is locked already, and the editor unlocks it.
    bool readOnly = false;
    QString list; ///< the public name of the list window
    Value extra;
    /// A row edited by itself, with no lock.
    bool single = false;

    /// From the arguments that data gives an editor class: name, new-row flag, read-only flag, alias, list,
    /// extra value. With a tag as the seventh, the second is the row's key and the fifth the table's file.
    static EditorCall from(std::span<Value> arguments);
};

/// A save check that is left to the hook row of this table code, control COMMAND2 and kind P.
struct SaveHook {
    QString table;
};

using SaveCheck = std::variant<KeyCheck, SaveHook>;

/// The base of the editors of a code list's row. A plain one is a caption, a check and its fields:
///
///     class skobcied : public baseedit {
///     public:
///         explicit skobcied(const EditorCall& call) : baseedit(call, "Definice obalu",
///         KeyCheck{skobci::obalkod}) {}
///     private:
///         Layout fields() override { return Form{{"\\<Kód", field(skobci::obalkod).enabled(!aktdokl)}}; }
///     };
///
/// The row is the window's record(), which formulas know as `dokldata`. docs/codelists.md tells more.
class baseedit : public mainform {
public:
    /// All that the save button does: the checks, ulozdokl() and closing. False when the row was refused or
    /// could not be written; the user has then been told why, and what they typed is still there.
    bool save();
    /// Writes the row and its card parts in one transaction, unchecked. A failure throws and changes nothing.
    virtual void ulozdokl();
    /// Whether the row passes a key check against its table.
    bool passes(const KeyCheck& check) { return check.accepts(*this, *table_, aktrec); }

    const CodeTable& list() const { return list_; }
    /// The sets that go with the table.
    const Unit& unit() const { return unit_; }
    /// The row as it was loaded or last saved; blank for a new one.
    const Record& stored() const { return stored_; }
    const SaveCheck& saveCheck() const { return check_; }
    /// Whether it was opened from a list window; only then do the list's settings apply.
    bool hasList() const { return !ciselnik_.isEmpty(); }
    bool holdsLockOf(const Cursor& row) const;
    /// The edited table (`aktdoali`), which a client of the exchange server names in the message of a save.
    Cursor& aktdoali() { return *table_; }

    bool aktdokl;            ///< the row exists; false for a new one until it is saved
    const bool look;         ///< read-only
    RecordNumber aktrec;     ///< the row's record number; 0 while it is new
    Value doplnkovyparametr; ///< whatever the opener passed

protected:
    baseedit(const EditorCall& call, Live<QString> caption, SaveCheck check);

    // What a subclass adds, in the order in which it runs

    /// All above the buttons. The record is loaded by then.
    virtual Layout fields() = 0;
    /// Buttons at the left of the bar.
    virtual Layout actions() { return {}; }
    /// Gives a new row its defaults and loads whatever else the window shows.
    virtual void initform() {}
    /// The checks and questions before a save. One that adds its own calls this class's too.
    virtual bool checkRow();
    /// Writes what depends on the row, in its transaction: no questions here, and a failure throws. The
    /// record is the row as written; `aktdokl` and stored() still tell how it was before.
    virtual void ulozakce() {}
    /// After the transaction: messages, windows that follow, and tables of another folder.
    virtual void afterSave() {}
    /// The window has closed and the row is unlocked.
    virtual void destrform() {}
    /// True passes by the list's KONTRAKCE and the exchange server: the row always goes to the firm's own
    /// table.
    virtual bool savesDirectly() const { return false; }
    /// Whether closing would lose something, which the user is then asked about.
    virtual bool isModified() const;

    /// The whole table in the order of its key, which formulas know as `AktDoAli`. It may be moved freely.
    Cursor& table() { return *table_; }

    /// For an ulozdokl() that writes the row otherwise: takes the current row of table() as the saved one.
    void takeWrittenRow();
    /// Refuses a save: raises the message, takes the focus to the field and answers false.
    bool refuse(const QString& group, int message, FieldHandle field);
    /// Refuses a save whose field holds a formula that cannot be read, which would fail wherever it is used
    /// later; what the formula names is only known there.
    bool readsAsFormula(Field<QString> field);

    Layout layout() override;
    void whenActivated(bool firstTime) override;

private:
    bool init() final;
    bool canClose() final;
    void whenClosed() final;

    void nacti();
    void writeRow();
    bool write();

    soubor table_;
    CodeTable list_;
    Unit unit_;
    SaveCheck check_;
    QString ciselnik_;
    bool jenpol_;
    Record stored_;
    Record opened_; // with a new row's defaults
};

/// The table codes of the registered editors whose save hook has no row, and which so check nothing.
QStringList missingSaveHooks();

namespace detail {
void noteEditor(const QString& className, std::function<SaveCheck(const EditorCall&)> checkOf);
}

/// Registers an editor class for the lists that name it.
template <std::derived_from<baseedit> Editor>
void registerEditor(Registry& names, const QString& className) {
    names.objectClass(className, [](std::span<Value> arguments) {
        return Window::createForName<Editor>(EditorCall::from(arguments));
    });
    detail::noteEditor(className, [](const EditorCall& call) { return Editor(call).saveCheck(); });
}

} // namespace tavelorn
