#pragma once

#include "core/writes/write_back.h"
#include "documents/saving/item_kind.h"

#include <functional>
#include <memory>

namespace tavelorn {

/// What a document is edited in; see MkDoc(). Serial numbers and components name their item by the key that
/// it has in `items`. Without them the stored ones stay.
struct WorkingCopies {
    const Cursor& items;
    const Cursor* serialNumbers = nullptr;
    const Cursor* components = nullptr;
    /// Whether an item's invoiced sums (`mnozuc`, `ucena`, `ucenadph`) are written as the copy holds them,
    /// as under `Neaktualizovat_MnozUC`; otherwise the stored ones stay. None keeps them for every item.
    std::function<bool(const Record& item)> writesInvoicedSums;
};

struct SaveOptions {
    /// Left out, it is the kind that the unit's module keeps.
    std::optional<ItemKind> itemKind;

    /// Goods are delivered whatever the location, the unit and the user's rights say, and as deliversWhole.
    bool neptej_se_a_dodej = false;
    /// An item that the save delivers at once, and whose goods the stock then does not cover,
    /// refuses the whole save: nothing of it is written (SaveResult::refusedWhole), and its failure names the
    /// item, its location and what is short there. Otherwise the item is stored and waits for its goods.
    bool deliversWhole = false;
    /// The unit's switches that suppress automatic delivery notes are ignored.
    bool Prestododej = false;
    /// Issues get no automatic delivery note in this one save, as under the unit's switch BEZDLVYD, which
    /// stays as it is for every other save of the unit.
    bool bezdlvyd = false;
    /// The production items, by their stored keys, whose goods wait permitted since their delivery failed
    /// earlier: they are delivered again, though nothing of their quantities changed, where their location
    /// takes automatic notes, and by the serial numbers that the copy now gives them.
    QStringList deliverWaiting;
    /// Cancelling an item cancels its delivery, as with the right DELDODL.
    bool DEL_DODACI_LIST = false;
    /// An issue is delivered only when the stock covers it; the others are listed in IMPCHYBY.TXT.
    bool Import_polozek_dokladu = false;
    /// The one account of all production vouchers, for a carry-over.
    std::optional<QString> Uz_Vyr_Ucet;

    /// How many changed rows are written in one transaction, each under a savepoint of its own, so that each
    /// is still whole or nothing and one that fails does not stop the others. A document's rows, with the
    /// automatic delivery notes that they make, then pay for one begin, one stamp of the firm and one commit
    /// together rather than for each; on a server the reads that the rules repeat for each row are kept
    /// within it. The writer's turn is held the while, so others who write the firm wait that much longer:
    /// the default takes the lines of an ordinary document at once, while a carry-over or an import that has
    /// the firm to itself may take more. On a server a write that another user's lock refuses may be told
    /// only at a later row, and then fails all the rows of its transaction, which the user is told of. 1
    /// gives each row a transaction.
    int rowsPerTransaction = 100;

    /// The automatic delivery notes that earlier saves of the same document made, by location, which the
    /// items of this save go into, and which the notes that it makes join. A document saved in parts then has
    /// one note for each location, as when it is saved at once; none gives each save notes of its own.
    std::shared_ptr<std::vector<DirectNote>> notesOfEarlierParts;
    /// Whether the save tells the user of the rows that failed, and logs them. A caller that saves a document
    /// in parts tells them of all the parts at once (reportFailures) rather than once a part.
    bool tellsFailures = true;

    /// The flags of imports and carry-overs for the row writes and the rules, such as `Nemenit_cislopz`. What
    /// belongs to one row, and the unit and the document, the save fills in.
    WriteContext flags;
};

/// Stores the items that have ZMENA under a document whose header is stored already, with all that follows:
/// accounts, commission receipts, automatic delivery notes, the other half of a transfer, exchange
/// differences, the costing of a production. An item whose key is not stored is new. A copy of delivery rows
/// that has CISLOUC delivers for those invoice items.
///
/// Each row is whole or nothing, and one that fails does not stop the others, unless the goods of an item
/// that was to move at once are short (SaveOptions::deliversWhole). The user is told of all such rows as soon
/// as no transaction is open. The copies stay as they are, ZMENA included. The rows
/// wait for the disk once, together, before this returns.
///
///     Cursor items = MkDoc(unit.open(skuchb::table), "cislouc", {doklad});
///     ...
///     if (!SaveDoc(unit, doklad, {items}).ok())
///
/// Throws Error when there is no such document.
SaveResult SaveDoc(const Unit& unit, const DocumentNumber& doklad, const WorkingCopies& copies,
                   const SaveOptions& options = {});

/// Cancels an item's serial numbers and components in the working copies; either may be null.
void RUSPOLS(ItemKind kind, const QString& itemKey, const Cursor* serialNumbers, const Cursor* components);

} // namespace tavelorn
