#pragma once

#include "codelists/details/card_part.h"
#include "ui/controls/table_member.h"
#include "ui/grids/maingrid.h"

#include "platform/forms/forms.h"

namespace tavelorn {

/// Rows of another table that belong to a card: a grid with buttons to add, edit and cancel them. They are
/// edited in a working copy and saved with the card.
///
///     sideList("kontakty", unit().open(obkont::table, "partner"))
///         .linked(obkont::prno, obprtn::jednno).linked(obkont::prkod, obprtn::kod)
///         .editedIn("obkontdet")
///
/// Its controls are `radky`, `novy`, `oprav` and `zrus`. It is read-only, and has no buttons, when its
/// window is.
class SideList : public Fluent<SideList, Panel>, public CardPart {
public:
    /// The table's order begins with the linked fields. The grid view is named after the table.
    explicit SideList(Cursor table);

    /// The next piece of the key: a field of the rows, and the card's field whose value it has. The rows
    /// follow when the card's changes.
    SideList& linked(FieldHandle own, FieldHandle ofCard);
    /// The same for a piece that is constant.
    SideList& linked(FieldHandle own, const Value& value);
    /// A row takes the card's key only when it is created: a stored row stays under the key it was stored
    /// with when the card's key changes, since records made under the former key still read it there.
    SideList& linkedOnlyOnCreation();
    /// The `detpol` class that edits a row, and its extra value. While it is not built, its buttons are
    /// hidden.
    SideList& editedIn(const QString& className, const Value& extra = {});
    SideList& captions(const QString& add, const QString& edit, const QString& cancel);
    /// The messages of the group SKCISL that answer editing and cancelling when there is no row.
    SideList& whenEmpty(int onEdit, int onCancel);
    /// Cancelling a row asks SYSTEM 11 first.
    SideList& askingToCancel();
    /// Asked before a row is edited or cancelled; a refusal says why.
    SideList& guardedBy(RowTest mayChange);
    /// The same, told whether the row is to be cancelled.
    SideList& guardedBy(std::function<bool(const Record& row, bool cancelling)> mayChange);
    /// Without the rights to change rows only new ones can be added: the edit and cancel buttons are hidden.
    SideList& changeable(bool allowed);
    /// The buttons can be used only while this holds; the rows stay and are saved.
    SideList& buttonsEnabled(Live<bool> condition);
    /// Rows that are only shown beside the card's own: they are never saved, nor given the card's key.
    SideList& showingAlso(RowTest isShownOnly);
    /// These columns can be typed into in the grid; a row so changed is saved again.
    SideList& typedIn(const QStringList& columns);
    /// Another button, after the three.
    SideList& withAction(const Layout& action);

    maingrid& grid() const { return grid_; }
    /// The working copy without its cancelled rows, standing on the grid's. Code that writes to it sets
    /// ZMENA.
    Cursor& rows() { return *rows_; }
    /// Adds a row as a new one of this card, whichever card it came from.
    void addRow(Record row);
    /// The stored rows of another card, by the value of the first link, cancelled ones too.
    std::vector<Record> storedRowsOf(const Value& card) const;

    void load(const Record& card, bool isStored) override;
    void save(const Record& card) override;
    bool isUnsaved() const override;

private:
    struct Link {
        FieldHandle own;
        std::function<Value(const Record& card)> value;
    };

    Changes linksOf(const Record& card) const;
    /// Whether saving gives the row the card's key.
    bool takesKeyOnSave(const Record& row) const;
    bool isEditable() const;
    bool hasDetail() const;
    bool mayChangeRow(int messageForNone, bool cancelling);
    /// What the user knows the list by: the title of its frame or its page.
    QString title() const;
    void openDetail(bool isNew);
    void cancelRow();

    Cursor table_;
    soubor rows_;
    maingrid& grid_;
    std::vector<Link> links_;
    QString detailClass_;
    Value extra_;
    int noRowToEdit_ = 3, noRowToCancel_ = 3;
    bool asks_ = false;
    std::function<bool(const Record&, bool)> mayChange_;
    bool changeable_ = true;
    bool linkedOnlyOnCreation_ = false;
    RowTest isShownOnly_;
    Live<bool> buttonsEnabled_ = true;
};

SideList& sideList(const QString& name, Cursor table);

} // namespace tavelorn
