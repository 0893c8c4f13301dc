#pragma once

#include "documents/saving/save_document.h"
#include "maintenance/closing/carry_over.h"
#include "platform/values/document_number.h"

#include <functional>

namespace tavelorn {

// What the carry-overs of unfinished documents (production, service, uninvoiced orders, vending machines)
// share: the units they take, the working date of the closed year's last day, and the save of carried rows
// under a document of the next firm.

/// What the closing window hands a carry-over of unfinished documents.
struct OpenWork {
    QString accountingUnit; ///< the accounting unit closed
    QString kodp;           ///< the accounting group of the closing internal document
    QString closingAccount; ///< its account, the counter account of what it moves through "UZ"
    /// Whether the row of the closing checklist with this key is marked to carry ("ANO").
    std::function<bool(const QString& key)> carries;
};

/// A unit whose documents a step carries: the closed year's, the next firm's and its row in the closed year.
struct CarriedUnit {
    Unit open;
    Unit next;
    Record row;
};

/// The units of the accounting unit in the modules that `picks` takes, in module and unit order, whose
/// checklist row `kind` + accounting unit + module + unit is ticked and that the next firm has too.
std::vector<CarriedUnit> unitsToCarry(const CarryOver& frame, const OpenWork& work, const QString& kind,
                                      const std::function<bool(const Record& module)>& picks);
/// How many rows of these kinds the checklist ticks for the accounting unit: the length of the step's bar.
int tickedRows(const CarryOver& frame, const OpenWork& work, const QStringList& kinds);

/// The closed year's headers of a unit, in number order.
std::vector<Record> headersOf(const Unit& unit);

/// While it lives, the working date is the closed year's last day, by which the saves and the rules date
/// what they write into the next firm.
class OnClosingDay {
public:
    explicit OnClosingDay(const CarryOver& frame);
    OnClosingDay(const OnClosingDay&) = delete;
    OnClosingDay& operator=(const OnClosingDay&) = delete;
    ~OnClosingDay();

private:
    Date previous_;
};

/// The next firm's closing internal document for the unit's accounting set, with its closing store "UZ".
/// Without an internal-document unit of that set the user is told, and there is none: what would go through
/// the closing store then has nothing to balance it.
std::optional<DocumentNumber> closingInternalDocument(const CarryOver& frame, const CarriedUnit& unit,
                                                      const OpenWork& work);

/// A row of the closed year as a step starts to carry it: changed, and completed on the unit's closing date.
Record carriedCopy(const Cursor& copy, const Record& old, const Unit& next);

/// Saves the rows of the working copies under the document in the next firm, whose header must be there, in
/// the document's own unit. Nothing when the next firm lacks that unit.
SaveResult saveUnder(const CarryOver& frame, const DocumentNumber& document, const WorkingCopies& copies,
                     const SaveOptions& options = {});

/// The options of a save of carried items, which keep their keys, and whose production vouchers post on
/// the closing account alone.
SaveOptions keepingKeys(const QString& closingAccount);

/// The lines of the closing internal document by which the goods of carried items pass through the closing
/// store "UZ": goods issued to a document of the closed year come back into the store, to be issued from
/// there in the next year, and goods received from one leave the store the other way. Each line is tied to
/// the old item's key by a serial number in the store, by which a later run finds it again.
class ClosingStoreLines {
public:
    ClosingStoreLines(const CarriedUnit& unit, DocumentNumber closingDocument);

    /// The line for an item that waits in the store, or the one that an earlier run wrote for it.
    void add(const Record& item, const QString& oldKey);
    /// A value of the closed year corrected since an earlier run reaches the closing receipt.
    void reprice(const Record& item, const QString& oldKey, Decimal value);
    bool isEmpty() const { return receipts_.rowCount() == 0 && issues_.rowCount() == 0; }
    /// Saves the items under their document, after the receipts into the store and before the issues
    /// from it, so that each finds its goods there.
    void saveAround(const CarryOver& frame, const DocumentNumber& document, const WorkingCopies& items,
                    const SaveOptions& options) const;

private:
    const CarriedUnit& unit_;
    DocumentNumber closingDocument_;
    Cursor receipts_, issues_, serials_;
    int counter_ = 1;
};

} // namespace tavelorn
