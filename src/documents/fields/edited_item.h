#pragma once

#include "core/messages.h"
#include "documents/framework/edited_document.h"
#include "platform/tables/held_reads.h"

#include <functional>

namespace tavelorn {

class Window;

/// The item that an item window (`polobj`) edits, with what its fields, hooks and save share. The item hooks
/// and ulozpol() work on this alone, so an item can be filled, checked and saved with no window at all. The
/// item window passes its own record, to which its fields are bound:
///
///     EditedItem entry_{document, record()};
struct EditedItem {
    EditedItem(EditedDocument& document, Record& item) : document(document), item(item) {}

    EditedDocument& document;
    /// `dokldata`: the item being edited, a row of the document's item table.
    Record& item;
    /// The value that the field under entry had when the entry began (`puvodni`). A hook that accepts a
    /// change stores the new value here, so an unchanged value is neither tested nor recomputed again.
    Value puvodni;
    /// The key of the stored or copied item being edited (`aktpol`); blank for a new one. An existing item
    /// stands at the copy's current row while it is saved.
    QString aktpol;
    /// The stock price of the item at its location, as the window shows it (`sklcena`).
    Decimal sklcena;
    /// Country of origin and customs classification of the document's goods, where the window keeps them
    /// (`zemepuvodu`, `celnizarazeni`); none where it does not.
    std::optional<QString> zemepuvodu;
    std::optional<QString> celnizarazeni;
    /// Whether the field of the paid document (`lsaldo`, `saldo`, `bsaldo`) is shown, where the window has
    /// it; the save then asks for it to be filled.
    std::optional<bool> saldoShown;
    /// Whether the window takes prices with VAT (`cenavcdph`), where it says so; otherwise the card decides.
    std::optional<bool> cenavcdph;
    /// Whether the window's entry mode is the total with VAT (`bezdph`), where it has one.
    std::optional<bool> bezdph;
    /// The quantity not invoiced yet as the user has typed it (`neuctmnoz`), while that is entered.
    std::optional<Decimal> neuctmnoz;
    /// The permit mark and quantity of a request's window (`povolpouprave`, `povomn`), where it has them:
    /// with POVOLPOUPR the save permits the item for delivery, that quantity or all that is not delivered.
    std::optional<bool> povolpouprave;
    std::optional<Decimal> povomn;
    /// A price is required (`nutnacena`): an item filled from its code whose unit price comes out 0 gets 1.
    bool nutnacena = false;
    /// Whether the location can be entered; a text item has none.
    bool locationEnabled = true;
    /// The user has changed the item's type since it was loaded: some windows then let the unit of measure
    /// follow the type alone, no longer the right to change it.
    bool typeChanged = false;
    /// What the item's steps have read of its goods (stock state, layers, request) since its code was
    /// accepted, so that each check and price reads it once; let go when the item is saved.
    std::shared_ptr<HeldReads> reads = std::make_shared<HeldReads>();

    /// The code-list picker of the item's code, given the typed code; it answers the chosen code, or nothing
    /// when it could not wait for the user (a window set that is not modal) or nothing was chosen. Without
    /// one, nothing is ever chosen.
    std::function<std::optional<QString>(const QString& typed)> pickCode;
    /// Which locations the window offers, beside those of the item's type that are open for it.
    std::function<bool(const Record& location)> locationFilter;
    /// Brings the window up to date after a hook changed the item.
    std::function<void()> refresh;

    bool isNew() const { return aktpol.isEmpty(); }
    /// Whether the item's field still holds the value that its entry began with.
    bool unchanged(FieldHandle field) const { return puvodni == item.value(field.name()); }
    const Unit& unit() const { return document.unit(); }
    Record& header() { return document.header(); }
    void refreshWindow() const {
        if (refresh)
            refresh();
    }
};

/// A window that edits one item of a document: the item window, and any that stands in for it.
class ItemHolder {
public:
    virtual ~ItemHolder() = default;
    virtual EditedItem& itemEntry() = 0;
};

/// What the item hooks are given: the public name of the document's window set and ".polobj".
QString itemWindowPath(const EditedDocument& document);
/// The item that the item window of a set edits, found by that path or by the set's name alone; null when
/// the set has no item window open.
EditedItem* editedItemOf(const QString& path);
/// The same for a window of the set, or the item window itself.
EditedItem* editedItemOf(Window& window);

/// Refuses an item field's value: shows the POLOZKY message as a passing notice and answers false.
bool refuseItem(int message);

/// Tells that the free stock does not cover a quantity (POLOZKY 6 or 13), with how much of it is free, in
/// the item's unit of measure, so that the user knows what can still be taken.
void tellShortage(int message, Decimal free, const QString& unitOfMeasure,
                  const MessageOptions& options = {});

} // namespace tavelorn
