#pragma once

#include "documents/fields/edited_item.h"
#include "documents/framework/item_layout.h"
#include "documents/framework/item_save.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// The item window of every document (`polobj`): one item of the document's working copy, on the pages
/// that its layout gives. Its record() is the item, which formulas know as `dokldata`. A new item's window
/// goes on with the next item after each save, until the user closes it or answers no to POLOZKY 102. Its
/// fields and their hooks share the item through its EditedItem, which holds that record.
class basepol : public detform, public ItemHolder {
public:
    basepol(ItemLayout layout, const QString& typpol, const QString& key, bool readOnly);

    /// All that the save button does (`ulozdata`). False when the item was refused.
    bool ulozdata();
    /// Shows a new item prepared elsewhere in place of the blank one; the window closes after its save.
    void prefill(const Record& prepared);
    /// Opens the serial numbers (`detserc`, window `polsc`, or `polsc02` as the unit sets it, as member
    /// `scobj`) and the breakdown (`detrozkl`, `polrozkl` as `kompobj`) of the item.
    void detserc();
    void detrozkl();

    EditedDocument& document() { return *document_; }
    /// The item being edited; the window has one once it is opened.
    EditedItem& itemEntry() override;
    const ItemLayout& itemLayout() const { return layout_; }
    /// The control of a field of the layout, made as the layout says, for a layout's own body. Throws Error
    /// when the layout has no such field.
    Control& placed(const QString& field);
    /// Whether the item is not in the copy yet.
    bool isNew() const { return !entry_ || entry_->isNew(); }
    /// Whether it is in the document's stored items, and not only in the copy.
    bool isStored() const;

    const QString typpol;
    /// Read-only; a class may decide so in its init(), before the base's.
    bool jencist;
    /// The user answered no to POLOZKY 102: the window closes after this save.
    bool zavritokno = false;

protected:
    Layout layout() override;
    bool init() override;
    void whenActivated(bool firstTime) override;
    void whenClosed() override;

    /// Prepares a new item (`nactinova`); `previous` is the one saved before it in this window.
    virtual void nactinova(const Record* previous = nullptr);
    /// Shows the item that the copy stands on (`nactidata`).
    virtual void nactidata();
    /// The fields of one page of the layout, or those above the pages for an empty caption.
    Layout page(const QString& caption);

private:
    bool openEntry();
    void filterLocations();
    Control& controlFor(const ItemField& field);
    bool mayEdit(const ItemField& field) const;
    Layout label(const ItemField& field);
    /// The buttons: refused for an item that has no serial numbers or breakdown.
    void serialNumbers();
    /// Whether the line's movement is to carry serial numbers.
    bool needsSerialNumbers() const;
    void breakdown();

    ItemLayout layout_;
    QString openedKey_; // blank for a new item
    EditedDocument* document_ = nullptr;
    std::optional<EditedItem> entry_;
    std::optional<Cursor> stored_; // the source of a read-only window
    bool saved_ = false;
};

} // namespace tavelorn
