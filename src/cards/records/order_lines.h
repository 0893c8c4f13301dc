#pragma once

#include "core/context/unit.h"

#include <map>
#include <optional>

namespace tavelorn {

/// The material that an order plans for the two sides of its sheets, from its material plan (VYSPEC);
/// empty where it plans none.
struct SheetPlan {
    QString front; ///< the first of PPLAST, POPLAST and PAPIR
    QString back;  ///< the first of ZPLAST and ZOPLAST
};

/// Print windows that use no paper take `withPaper` false.
SheetPlan sheetPlanOf(const Unit& unit, const DocumentNumber& order, bool withPaper = true);

/// The code of the first live row of the material plan of the first of `types` that the order has, in code
/// order; empty when it has none: {"ZPLAST", "ZOPLAST"} gives the back plastic, {"KCIP"} the contact chip.
QString plannedMaterial(const Unit& unit, const DocumentNumber& order,
                        std::initializer_list<const char*> types);
/// The same row whole, for a window that reads the figures packed into it (OPRAVIL).
std::optional<Record> plannedRow(const Unit& unit, const DocumentNumber& order,
                                 std::initializer_list<const char*> types);

/// The stock codes of the waste that a window takes back into stock, as its class presets them.
struct WasteCodes {
    QString oneSided; ///< `odpadpl`
    QString twoSided; ///< `odpadpl1`
    QString cards;    ///< `odpadkart`
};

/// How a named stock item is priced on its line.
enum class StockPricing {
    AtStockPrice, ///< its stock price at the location; a negative quantity returns material
    AtZero,       ///< at 0; a positive quantity is a receipt (usable waste taken back)
};

/// The order's planned line of a material at a location: a live issue line of the item, not the product,
/// whose target is the location; `also` narrows which lines count.
std::optional<Record> plannedLineOf(const Unit& unit, const DocumentNumber& order, const QString& location,
                                    const QString& code, const RowTest& also = {});

/// Where a work line stands: the location it leaves, and the one it goes to (empty for none).
struct WorkPlace {
    QString from;
    QString to;
};

/// The lines that one save adds to a production order, in a working copy of its items.
///
/// Every new line gets the order's number, "Z" and its position in the copy in seven digits, passing over a
/// key that a stored item has: a new line never takes the place of an item of the order. Only a planned line
/// that nothing has been permitted or delivered of keeps its key, and is replaced by the consumption. A line
/// whose item is not found is left out, without a message.
///
/// What an operation consumes leaves stock once. A planned line that a state of the order has released or
/// issued in advance is the first part of its material's consumption at its location: the first save that
/// consumes the material settles it, issuing only what the consumption goes beyond it, and giving back what
/// it left of it as a return to the line (ARADEK), which the line counts as returned (MNOZOPR). A line that
/// holds consumption refers to itself in KRODKAZ, the settled planned line as each new line of a save does,
/// so that no later save takes it for an advance.
///
///     OrderLines lines(unit, header, "TI");
///     lines.addOverhead(kodvrez, minutes);
///     lines.addPlannedMaterial(plan.front, fronts);
class OrderLines {
public:
    OrderLines(const Unit& unit, const Record& header, QString location);

    /// Overhead work of `workCode` for the minutes, in hours, at the price of the order's price type for its
    /// partner. Negative minutes are a reversal: the hours as they are, the totals signed, the receipt side.
    bool addOverhead(const QString& workCode, const Decimal& minutes);
    /// The order's price of a work item for its partner, for so many minutes of it; nothing for a work item
    /// that is not found.
    std::optional<Decimal> workPrice(const QString& workCode, const Decimal& minutes) const;
    /// Work of `workCode` for the minutes at `price`, in hours, where `place` says; written also for 0
    /// minutes. Negative minutes are a reversal, as in addOverhead.
    bool addWork(const QString& workCode, const Decimal& price, const Decimal& minutes,
                 const WorkPlace& place);

    /// The consumption of a material that the order plans at this location: its planned line with the
    /// quantity, or a copy of it beside the planned line when some of it is permitted or delivered. A
    /// negative quantity returns the material: the line is a receipt of the quantity as it is; while nothing
    /// of the planned line is permitted or delivered there is nothing to return, and the plan stays.
    bool addPlannedMaterial(const QString& code, const Decimal& quantity);
    /// The same for a planned line found by plannedLine().
    bool addPlannedMaterial(const Record& planned, const Decimal& quantity);
    /// The consumption of a planned material at its stock price at the location, always a line of its own:
    /// it takes the planned line's key when nothing of that line is permitted or delivered and no line of
    /// this save has taken it yet, else a new one. Its description begins with `mark`; a negative quantity
    /// returns the material.
    bool addPlannedAtStockPrice(const Record& planned, const Decimal& quantity, const QString& mark);
    /// plannedLineOf() at this location.
    std::optional<Record> plannedLine(const QString& code, const RowTest& also = {}) const;
    /// A material issued from the location at a unit price of 1, its totals the quantity itself; written also
    /// for 0, so that the order shows that a planned material was not used.
    bool addIssueAtUnitPrice(const QString& code, const Decimal& quantity);
    /// Waste taken back into stock at the location at a unit price of 1, its totals the quantity.
    bool addWasteReceipt(const QString& code, const Decimal& quantity);
    /// A named item issued from the location; see StockPricing for the sign.
    bool addStockMaterial(const QString& code, const Decimal& quantity,
                          StockPricing pricing = StockPricing::AtStockPrice, const QString& mark = {});
    /// The waste of a print run, with the right ZAPISODPAD of the order's unit only. One-sided waste is taken
    /// back as `oneSided`. Two-sided waste is taken back as `twoSided`, and issues of `oneSided` what it has
    /// free at the location, never more.
    void addPrintWaste(const WasteCodes& codes, const Decimal& oneSided, const Decimal& twoSided);
    /// The waste of a screen-printing run, with the right ZAPISODPAD of the order's unit only: the back's
    /// destroyed sheets less the front's taken back as `oneSided` (given out again when the front's are
    /// more), the front's issued of `oneSided` up to what the location has free after that, and taken back as
    /// `twoSided`.
    void addScreenWaste(const WasteCodes& codes, const Decimal& back, const Decimal& front);
    /// The order's main product line made to `quantity` at this location, all of it permitted but what is
    /// delivered, as of `date`: it keeps its key and takes the place of the stored line. Nothing without a
    /// main product line or for a quantity of 0.
    bool setProductQuantity(const Decimal& quantity, Date date);
    /// Cards issued from `from`, which need not be the window's location, at 1 a piece, so that the order's
    /// costing prices them; an item that keeps serial numbers goes out under `serial`.
    bool addJobCards(const QString& code, const Decimal& quantity, const QString& from,
                     const QString& serial);

    /// Cards kept in stock (overproduction, advertising or the customer's own) issued from `from` at no
    /// price; an item that keeps serial numbers goes out under `serial`, permitted at once. Given the key of
    /// an open issue line of the order, the issue takes that key, so that the save rewrites that line instead
    /// of adding one.
    bool addStockCards(const QString& code, const Decimal& quantity, const QString& from,
                       const QString& serial, const QString& replacing = {});

    /// A stored line of the order rewritten as `line` holds it, under its own key; it takes a place in the
    /// copy, so that the lines added after it are numbered from the next one.
    void changeLine(const Record& line);
    /// A line of the stock item `code` at `at`, of `type` ("SK" or "VK"), with `figures` set over it; nothing
    /// when the item is not found. For a line whose form no other operation shares.
    bool addItemLine(const QString& type, const QString& code, bool receipt, const QString& at,
                     const Changes& figures);

    /// A serial-number row for a line added before, under the key that the line has in the copy; `also` sets
    /// further fields of the row.
    void addSerialNumber(const QString& lineKey, const QString& code, const QString& serial,
                         const Decimal& quantity, const QString& at = {}, const Changes& also = {});

    /// A named item issued from the location at `price`, its target the location too; a negative quantity
    /// returns it, with negative totals.
    bool addAtPrice(const QString& code, const Decimal& quantity, const Decimal& price);

    /// A stored line of the order written back as `line` holds it, under its own key, as when a window lets
    /// the user release or raise what the order's lines hold.
    void rewrite(const Record& line);

    /// The key of the line added last.
    const QString& lastKey() const { return lastKey_; }
    bool isEmpty() const;

    const Unit& unit() const { return unit_; }
    const Record& header() const { return header_; }
    const QString& location() const { return location_; }
    Cursor& items() { return items_; }
    /// Null while no serial number was added.
    const Cursor* serialNumbers() const { return serialNumbers_ ? &*serialNumbers_ : nullptr; }

private:
    /// The order's number, "Z" and the next position of the copy that no stored item has taken.
    QString newKey();
    /// A new line of the copy with the fields that every line of a save has.
    Record newLine(const QString& type, const Record& card, bool receipt, const QString& at = {});
    bool addWaste(const QString& code, const Decimal& quantity, bool receipt);
    /// Two-sided waste taken back as `twoSided`, and issued of `oneSided` what the location has free beyond
    /// what the save has `taken` of it.
    void addTwoSidedWaste(const WasteCodes& codes, const Decimal& twoSided, const Decimal& taken = {});
    /// A line of a stock item at a unit price of 1, its totals the quantity, on either side.
    bool addAtUnitPrice(const QString& code, const Decimal& quantity, bool receipt);
    void insert(const Record& line);

    /// What a state released in advance of a planned line of the material at the location, and what of it
    /// the consumption of this save has not taken yet.
    struct Advance {
        Record planned;
        Decimal issued;    ///< what left stock and has not come back
        Decimal permitted; ///< what is released and waits to leave
        Decimal taken;
        QString returnKey; ///< the line that gives back what left and was not used, while there is some
    };
    /// The unsettled advance of the material, found once a save; null when there is none.
    Advance* advanceOf(const QString& code);
    /// Takes what it can of a consumption of `quantity` from the material's advance, and answers the part
    /// that must still leave stock.
    Decimal drawOnAdvance(const QString& code, const Decimal& quantity);
    /// Writes the planned line, marked settled, and the return of what its advance has left, into the copy.
    void settle(Advance& advance);
    /// Marks a line as one that holds what an operation consumed.
    static void markConsumed(Record& line);
    /// Puts `line` into the copy over a line of its key, or as a line of its own.
    void put(const Record& line);

    Unit unit_;
    Record header_;
    QString location_;
    Cursor items_;
    std::optional<Cursor> serialNumbers_;
    int added_ = 0;
    QString lastKey_;
    std::map<QString, std::optional<Advance>> advances_;
};

} // namespace tavelorn
