#pragma once

#include "codelists/editors/key_check.h"
#include "platform/formula/registry.h"
#include "ui/controls/table_member.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// What a row dialog is made from.
struct DetailCall {
    /// The very cursor that the owner's grid shows, standing on the row: a working copy or a live table.
    Cursor rows;
    bool isNew = false;
    /// Whatever the owner passes besides.
    Value extra;

    /// From the arguments that data gives such a class: alias, new-row flag, extra value.
    static DetailCall from(std::span<Value> arguments);
};

/// The base of the dialogs that edit one row of a side list. It is written as an editor is, and a SideList
/// opens it as its window's member `detail`.
///
/// A row of a working copy is marked ZMENA and reaches its table with the card. A row of a live table is
/// checked by that list's KONTRAKCE and written at once.
class detpol : public detform {
public:
    /// All that the save button does. False when the row was refused.
    bool save();
    /// Gives the row the time of its change, where its table keeps one: a table without DATOPRA is written
    /// without a stamp, one that keeps a date takes the date alone.
    void stampChange();

    const bool novaveta; ///< the row is new
    const bool ostre;    ///< it goes straight into a shared table
    const Value extra;

protected:
    /// The key is checked among the rows that the list shows, so it leaves out what ties them to the card.
    detpol(const DetailCall& call, Live<QString> caption, KeyCheck check = {});

    /// All above the buttons. The record is loaded by then.
    virtual Layout fields() = 0;
    /// Gives a new row its defaults.
    virtual void initform() {}
    /// The checks before a save. One that adds its own calls this class's too.
    virtual bool checkRow();

    /// The record of the window that the dialog belongs to.
    Record& card() { return mainOfSet().record(); }
    /// The list's rows; clone them before moving.
    const Cursor& rows() const { return *rows_; }

    Layout layout() override;

private:
    bool init() final;
    void write();

    soubor rows_;
    RecordNumber number_;
    KeyCheck check_;
    Record loaded_;
};

/// Registers a dialog class for the side lists that name it.
template <std::derived_from<detpol> Dialog>
void registerDetail(Registry& names, const QString& className) {
    names.objectClass(className, [](std::span<Value> arguments) {
        return Window::createForName<Dialog>(DetailCall::from(arguments));
    });
}

} // namespace tavelorn
