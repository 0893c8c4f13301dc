#pragma once

#include "documents/saving/save_document.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace tavelorn {

class HeldReads;
class Window;

/// What the items of a document add up to while it is edited.
struct RunningTotals {
    Decimal doklcena;        ///< the items' DCENA
    Decimal dokldph;         ///< the items' DCENADPH
    Decimal nezaokrdoklcena; ///< DCENA without the rounding line
};

/// One document as it is being edited, whichever window shows it or none: the unit it is pinned to, the
/// header, the working copies of its items and the running totals. The document window, the reservation
/// window and the item windows hand this to the checks, the fillers and SaveDoc(), so that a document can be
/// filled, checked and saved without being shown.
///
///     EditedDocument doc(unit);
///     doc.newCopies();
///     Record item = doc.items().newRecord();
///     item[skuchb::cislouc] = doc.nextItemKey();
///     ...
///     doc.addItem(item);
///
/// It holds its unit by value, so a save stays in it whichever window becomes active meanwhile.
class EditedDocument {
public:
    /// A document of the unit, whose items are of the kind that its module keeps, if any.
    explicit EditedDocument(Unit unit);
    EditedDocument(Unit unit, std::optional<ItemKind> kind);
    EditedDocument(const EditedDocument&) = delete;
    EditedDocument& operator=(const EditedDocument&) = delete;
    EditedDocument(EditedDocument&&) = default;
    EditedDocument& operator=(EditedDocument&&) = default;

    const Unit& unit() const { return unit_; }
    /// The kind of its items (`typpol`); none for a module without items.
    std::optional<ItemKind> itemKind() const { return kind_; }
    /// "PZHB", "UCHB", "ZBHB" or "CPPL"; empty without items.
    QString typpol() const;
    /// The key field of the items (`orderdoc`).
    Field<QString> itemKey() const;

    /// The header being edited (`dokldata`).
    Record& header() { return keptIn_ ? *keptIn_ : ownHeader_; }
    const Record& header() const { return keptIn_ ? *keptIn_ : ownHeader_; }
    /// Keeps the header in `record` from now on, taking what it holds: a window binds its controls to its
    /// own record, and so edits the header in place. The record must outlive this document.
    void keepHeaderIn(Record& record);
    /// The stored number (`aktdokl`); empty until the header is first written.
    const DocumentNumber& number() const { return number_; }
    void setNumber(const DocumentNumber& number) { number_ = number; }
    bool isNew() const { return number_.isEmpty(); }

    /// Whether it is being edited (`editace`), and whether it may not be (`jencist`).
    bool editace = false;
    bool jencist = false;
    /// The public name of the window set that shows it, which hooks are given; empty when none does.
    QString windowName;
    /// The document it is copied from (`Impdoklad`); empty otherwise.
    DocumentNumber impdoklad;
    /// The creator declared it a credit note (`_toto_je_dobropis`).
    bool creditNote = false;
    /// The visible number handed out when it was opened (`cislodokladu`); 0 when the unit numbers on insert.
    Decimal cislodokladu;
    /// A partner is required before it is saved (`povprkod`).
    bool povprkod = true;
    /// The header's home amount is left as it is on save (`neprepcastku`).
    bool neprepcastku = false;
    /// The long texts `desc1` to `desc20`, the first at index 0.
    QStringList desc = QStringList(20);
    /// What its opening from `impdoklad` read ahead of the source for the filling that follows (novydoc),
    /// which uses it once and lets go: the source's lines and what hangs on them come in the round trip of
    /// its header and texts.
    std::shared_ptr<HeldReads> sourceReads;
    /// The identity under which a new document went to the exchange server. It stays until the server's
    /// number comes back, so that a save sent again after an answer that never came is not stored twice.
    QString exchangeSave;

    // Working copies. Until newCopies() or loadCopies(), it has none.

    bool hasCopies() const { return items_.has_value(); }
    /// `xali`, ordered by the item key and hiding cancelled rows. Throws Error when there are no copies.
    Cursor& items();
    /// `xsc` and `xkomp`; null for kinds that have none, or before the copies are made.
    Cursor* serialNumbers() { return serialNumbers_ ? &*serialNumbers_ : nullptr; }
    Cursor* components() { return components_ ? &*components_ : nullptr; }
    /// Whether its copies, once made, have serial numbers and components.
    bool hasSerialNumberCopy() const;
    bool hasComponentCopy() const;
    /// The stored table of the items (`polali`), in the order of their key.
    Cursor storedItems() const;
    /// What SaveDoc() takes.
    WorkingCopies copies();

    /// A working copy that a module keeps beside the items, such as the persons that its items stand for:
    /// made empty from `source`, in its order, the first time it is asked for, written by the module's own
    /// save step, and dropped with the item copies.
    Cursor& sideCopy(const QString& name, const std::function<Cursor()>& source);
    /// That copy, or null while none was made.
    Cursor* findSideCopy(const QString& name);

    /// Empty copies, for a new document (`novydoc` before filling).
    void newCopies();
    /// Copies of the stored rows of the document (`naplndoc`); the serial numbers of an invoice or delivery
    /// come from its FIFO layers where the firm keeps them there.
    void loadCopies();
    /// The same from what `held` read ahead of them with the reads of copiesReads(), and others.
    void loadCopies(HeldReads& held);
    /// What loadCopies() reads of the document `number` (the number that it will have by then), for
    /// HeldReads::readAhead: its rows of each table.
    std::vector<std::function<void()>> copiesReads(const DocumentNumber& number) const;

    // Items

    /// A provisional key for a new item (`MAXCISLO`), counting `maxpol`.
    QString nextItemKey();
    int maxpol = 0;
    /// Appends a row to the item copy, marked changed, and adds it to the totals.
    void addItem(const Record& row);
    /// Rewrites the current row of the item copy, marked changed, and replaces its part of the totals.
    void replaceItem(const Record& row);
    /// The user enters the invoiced sums of this item (`mnozuc`, `ucena`, `ucenadph`) by hand, as a work
    /// item's window does. The save writes them as the copy holds them where they differ from the copy as it
    /// was made; where they do not, the stored ones stay, which another user's invoice may have raised
    /// meanwhile.
    void entersInvoicedSums(const QString& key);
    /// The same for every item, as an event's items carry their invoiced sums, whichever window or filler
    /// gave them.
    void entersAllInvoicedSums() { allInvoicedEntered_ = true; }
    /// Whether the save writes the item's invoiced sums as the copy holds them.
    bool writesInvoicedSums(const Record& row) const;

    /// Kept as a service case by a module that is not a service's (an order of a case's layout): its items
    /// wait, as a production's, for the product and the partner in the header.
    bool asServiceCase = false;
    /// Whether the totals are kept: a window that shows none leaves them alone.
    bool keepsTotals = true;
    RunningTotals totals;
    /// Sums the totals anew from the item copy.
    void sumTotals();
    /// Whether this document rounds its total by a rounding line: its PRROZL, else the unit's ZAOKRDOKL.
    bool roundsTotal() const;

    /// Moves the item copy to the row with this key; false, and at the end, when there is none.
    bool seekItem(const QString& key);
    /// The module row's flags of stock transfers and assemblies, which need no partner for their items.
    bool needsPartnerForItems() const;
    /// Whether the working copy holds a live item (a rounding line counts), which a re-pricing could change.
    bool hasLiveItems();

    /// Stores the items of a document whose header is stored, as SaveDoc() does.
    SaveResult saveItems(const SaveOptions& options = {});
    /// What the items' step of a save passes to saveItems(): a caller that saves without a window may ask for
    /// one save what the unit's switches would say for all of them.
    SaveOptions itemOptions;
    /// After SaveDoc(), which leaves the copies as they were: the rows that it stored take the keys they
    /// were stored under and are no longer changed, and those that failed stay as they were typed, still
    /// changed. A save again then writes only what is missing, so a lost connection costs nothing typed. It
    /// needs no read of the store, which may be out of reach.
    void settleSavedItems(const SaveResult& saved);

private:
    /// Whether the copy of serial numbers is made from the document's FIFO layers.
    bool serialsFromLayers() const;

    Unit unit_;
    std::optional<ItemKind> kind_;
    Record ownHeader_;
    Record* keptIn_ = nullptr; // a window's record, which then holds the header instead

    DocumentNumber number_;
    std::optional<Cursor> items_;
    std::optional<Cursor> serialNumbers_;
    std::optional<Cursor> components_;
    /// The invoiced sums of each item as the copy was made, and the items whose sums the user enters.
    std::map<QString, std::array<Decimal, 3>> invoicedAsMade_;
    std::set<QString> invoicedEntered_;
    bool allInvoicedEntered_ = false;
    std::map<QString, Cursor> sideCopies_;
};

/// What a window that edits a document gives the item windows, hooks and checks of its set.
class DocumentHolder {
public:
    virtual ~DocumentHolder() = default;
    virtual EditedDocument& document() = 0;
};

/// The document that the window set of `window` edits, or null.
EditedDocument* documentOf(Window& window);
/// The same for a window set's public name, as hooks are given it ("FV0100000000" or "FV0100000000.polobj").
EditedDocument* documentOf(const QString& path);

} // namespace tavelorn
