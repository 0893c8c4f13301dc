#pragma once

#include "core/writes/write_context.h"
#include "ledger/stock/price_log.h"

#include <map>
#include <memory>
#include <set>

namespace tavelorn {

class Remainders;

/// What the caller of DouctujSklad asks of a run, in the order of its parameters after the unit.
struct StockRunOptions {
    /// The stock value of an invoice item whose stock item carries incidental costs is never raised.
    bool inneprepdn = false;
    /// A row whose pricing fails is recorded and passed over; the run then answers false.
    bool inblokchyby = false;
    /// Value-only mode: the layers keep the quantities they have, and only their values follow. It also
    /// lets a user without the exclusive status run it.
    bool indocrohb = false;
    /// The rules run as for an ordinary write, never in the service mode.
    bool inneuctuj = false;
    /// DOUCT.TXT is appended to instead of written anew.
    bool inaddlog = false;
};

/// What a price rule did with the row the walk stands on.
enum class Pricing {
    Done,  ///< the row carries the run's stamp now
    Waits, ///< it depends on rows not priced yet in this run, and a later pass comes back to it
};

/// Under which key the value-only mode lists a receipt that a layer write prices.
enum class LayerKey {
    /// Its delivery item and serial number.
    WithSerialNumber,
    /// Its delivery item, and the serial number only where the row tracks serial numbers: for plain and
    /// transfer receipts.
    SerialNumberWhenTracked,
};

/// The re-posting of one stock unit: prices every FIFO row again, pass after pass, so that stock values
/// follow the movements they come from. The price rules (price_rules.h) work on the row X on which the walk
/// stands, through the tables and common writes below. Each row is priced in a transaction of its own, which
/// the walk begins inside its batch of rows before it calls a rule and commits after it; the database rules
/// post every change to the journal.
class StockRun {
public:
    /// Takes the unit's next stamp. The unit row "SK" + `unit` must exist.
    StockRun(Database& firm, const QString& unit, const StockRunOptions& options, PriceLog& log);
    ~StockRun();
    StockRun(const StockRun&) = delete;
    StockRun& operator=(const StockRun&) = delete;

    const StockRunOptions& options() const { return options_; }
    /// The stock unit, whose sets name the tables of the run.
    const Unit& unit() const { return unit_; }
    Database& firm() const { return unit_.firm(); }

    // The row being processed

    /// X as it is stored now: read when the walk reached it, and again after each write to it.
    const Record& row() const { return row_; }
    /// The invoice, internal-document or production item that X names in CISLOUC, for the rules of linked
    /// rows; blank for other rows.
    const Record& linkedItem() const { return linkedItem_; }

    // The tables of the run

    /// SKCISL by KOD, standing on X's item; at the end when it has none.
    Cursor& stockItems() { return stockItems_; }
    /// SKJELO by LOKACE, standing on X's location.
    Cursor& locations() { return locations_; }
    /// SKPZHB by CISLOPZ: request items.
    Cursor& requests() { return requests_; }
    /// SKUCHB by CISLOUC, twice: invoice, internal-document and production items.
    Cursor& items() { return items_; }
    Cursor& otherItems() { return otherItems_; }
    /// The second handle of the FIFO rows, for sums and searches; it never moves the walk. Without a tag it
    /// is in stored order.
    Cursor& fifoRows(const QString& tag = {});
    /// A request item, an item of SKUCHB and a header of a document of the delivery's sets; none when
    /// missing.
    std::optional<Record> request(const QString& key);
    std::optional<Record> item(const QString& key);
    std::optional<Record> header(const DocumentNumber& document);
    /// The row of SYMODS of the module whose document a key names; blank when there is none.
    const Record& moduleOf(const QString& key);

    // The state of the run

    /// 1 for the first pass; after a stall the count jumps to 31, then to 61.
    int pass() const { return pass_; }
    bool valueOnly() const { return options_.indocrohb; }
    /// The number of this run, which a FIFO row carries in PRICINA once priced.
    const QString& stamp() const { return stamp_; }
    bool isPriced(const Record& fifoRow) const;
    /// The FIFO rows of the firm carry the serial numbers of their goods (the firm's comment has "SCROHB").
    bool rowsCarrySerialNumbers() const { return serialsInRows_; }
    /// The row's goods are kept by serial number: its item has SERNO, or its location both SCPRIJ and SCVYD.
    /// It moves stockItems() and locations() onto them.
    bool tracksSerialNumbers(const Record& fifoRow);

    // The common writes. Each takes the lock of the row it writes, writes it under the database rules, which
    // post the change, and marks the pass as having changed something.

    /// X is a receipt layer worth `value`; `posted` becomes its UCCENA, which stays as it is without one. In
    /// the normal mode the layer is whole again for the issues that follow in this run; in the value-only
    /// mode its quantity and value join the run's list of the receipt under `key`.
    void writeLayer(Decimal value, std::optional<Decimal> posted = std::nullopt,
                    LayerKey key = LayerKey::WithSerialNumber);
    /// X is an issue worth `value`.
    void writeIssue(Decimal value);
    /// UCCENA of X becomes `value`, logged in the form of a posted value when it changes: the invoice issue
    /// rule and the purchase value of a receipt.
    void writePostedValue(Decimal value);
    /// Logs, when X's SKCENA is not `value`, the change to DOUCT00 and to DOUCT.TXT. A rule that logs calls
    /// it before its write.
    void logPrice(Decimal value);
    /// CENA and DCENA of the item become `price`, logged in the form of an item price when either changes.
    void writeItemPrice(const QString& item, Decimal price);
    /// SKCENA of the item becomes `value`, unlogged.
    void writeItemValue(const QString& item, Decimal value);

    // The serial-free list: transfer issue items whose receipts are priced without matching serial numbers

    bool isSerialFree(const QString& request) const { return serialFree_.contains(request); }
    void makeSerialFree(const QString& request) { serialFree_.insert(request); }

private:
    // The walk (stock_walk.cpp) moves X and the pass, and the issue and correction rules (issue_rules.cpp)
    // consume what is left of receipts in this run.
    friend class StockWalk;
    friend class Consumption;

    WriteContext context() const;
    /// Writes X, whose SKCENA goes from what it was to `value`: a layer keeps what is left of it, and the
    /// receipt that X draws on, if any, gives that much less.
    void writeValue(Changes changes, Decimal value);
    void writeRow(Cursor& rows, const Changes& changes);
    Cursor& itemCursor(const QString& key);

    StockRunOptions options_;
    Unit unit_;
    PriceLog& log_;
    QString stamp_;
    int pass_ = 0;
    bool changed_ = false;
    bool serialsInRows_ = false;

    Cursor walk_;
    Cursor sums_;
    Cursor stockItems_;
    Cursor locations_;
    Cursor requests_;
    Cursor items_;
    Cursor otherItems_;
    /// Those of request(), item() and the item writes, which leave the handles above where the rules put
    /// them.
    Cursor requestLookUp_;
    Cursor itemLookUp_;
    Cursor sourceLayers_;
    std::map<QString, Cursor> tagged_;
    std::map<QString, std::optional<Unit>> units_;
    std::map<QString, Cursor> headers_;

    Record row_;
    Record linkedItem_;
    /// The layer of the receipt that X drew on last, which answers for a change of X's value; 0 for the
    /// first.
    RecordNumber source_ = 0;
    std::set<QString> serialFree_;
    std::unique_ptr<Remainders> remainders_;
};

} // namespace tavelorn
