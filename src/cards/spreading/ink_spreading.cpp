/*
 * Works out how many colour-sheets each order printed per day and issues the offset inks onto the
 * orders in those proportions. spreadInks first assembles the counted shortfalls into the CMY
 * item, then takes the entries of printedSheets and splits the two ink amounts by their cmy and
 * pantone figures. printedSheets reads one of two sources and merges rows through SheetEntries.
 * The assembly has to come first, because its success decides whether anything is issued onto the
 * orders.
 */
#include "cards/spreading/ink_spreading.h"

#include "cards/records/operation_records.h"
#include "cards/tools/order_write_off.h"
#include "cards/tools/tool_documents.h"
#include "cards/tools/write_off.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "documents/stock/stock_figures.h"
#include "handles/sypohb.h"
#include "handles/vypreb.h"
#include "handles/vytisk.h"
#include "platform/formula/variables.h"
#include "platform/forms/prompter.h"

#include <map>

namespace tavelorn {
namespace {

constexpr int refusedAssemblyMessage = 110;
const Date firstDayOfPrintRecords(2009, 5, 1);

/// How an order's product counts its sides.
struct Sides {
    bool front = false;
    bool back = false;
};

Sides sidesOf(const Record& header) {
    const QString product = header[sypohb::kodsest];
    if (product.startsWith(u"KP") || product.startsWith(u"KI") || product.startsWith(u"PT"))
        return {true, true};
    return {product.startsWith(u"KS"), false};
}

/// The colours (units) and the colour kind (tens) of a side packed as the material plan keeps them.
struct SideColours {
    int count;
    int kind;
};

SideColours coloursOf(const Decimal& packed) {
    // A packed 23 gives 3 colours of kind 2; higher digits are dropped, so 123 reads the same.
    const int value = packed.toInt();
    return {value % 10, value / 10 % 10};
}

// Adds up the sheets by order and day, keeping the entries in the order in which they first came.
// positions_ holds indexes instead of pointers, because entries_ may move in memory as it grows.
// take() moves the entries out but leaves positions_ filled, so it must be the last call.
class SheetEntries {
public:
    void add(const DocumentNumber& order, Date day, const Decimal& cmy, const Decimal& pantone) {
        const QString key = order.text() + QString::number(day.year() * 10000 + day.month() * 100 + day.day());
        auto at = positions_.find(key);
        if (at == positions_.end()) {
            at = positions_.emplace(key, entries_.size()).first;
            entries_.push_back({order, day, {}, {}});
        }
        entries_[at->second].cmy += cmy;
        entries_[at->second].pantone += pantone;
    }

    std::vector<ColourSheets> take() { return std::move(entries_); }

private:
    std::vector<ColourSheets> entries_;
    std::map<QString, std::size_t> positions_;
};

std::optional<Record> headerOf(const DocumentNumber& order) {
    const std::optional<Unit> unit = orderUnit(order);
    if (!unit)
        return std::nullopt;
    Cursor headers = openHeaders(*unit);
    headers.seek(order);
    return headers.record();
}

} // namespace

bool isOffsetInk(const QString& code) {
    return code.startsWith(u"04O") || code.startsWith(u"04I") || code.startsWith(u"08C");
}

std::vector<ColourSheets> printedSheets(const Unit& stock, const Period& period) {
    const QString press = period.location == u"TD" ? "TD" : "TI";
    std::map<QString, std::optional<Record>> headers;
    // Remembers the header of each order for this call, and also that none was found, so an order
    // with many rows is looked up once. The returned reference stays valid while more headers are
    // added, as a map does not move its elements.
    const auto header = [&](const DocumentNumber& order) -> const std::optional<Record>& {
        const auto known = headers.find(order.text());
        return known != headers.end() ? known->second : (headers[order.text()] = headerOf(order));
    };
    SheetEntries entries;
    // The start of the period alone chooses the source: a period that begins before this day and
    // ends after it is read from the print runs throughout.
    if (period.from < firstDayOfPrintRecords) {
        for (const Record& run : openPrintRuns(stock).all()) {
            const DocumentNumber order = run[vytisk::doklad];
            // The header is looked up last, so only rows of the right period and press cost a
            // search.
            if (!period.holds(run[vytisk::datzada]) || !QString(run[vytisk::stav]).startsWith(press) ||
                !header(order))
                continue;
            prompter().notify("Připravuji doklad " + order.text());
            const Sides sides = sidesOf(*header(order));
            const SideColours front = coloursOf((*header(order))[sypohb::porident]);
            const SideColours back = coloursOf((*header(order))[sypohb::lident]);
            Decimal cmy, pantone;
            // Kind 1 goes to CMY, kind 2 to PANTONE, and any other kind to neither. A side of 3
            // colours of kind 1 over 500 sheets adds 1500.
            const auto add = [&](const SideColours& side, const Decimal& sheets) {
                if (side.kind == 1)
                    cmy += side.count * sheets;
                else if (side.kind == 2)
                    pantone += side.count * sheets;
            };
            if (sides.front)
                add(front, run[vytisk::pkons] - run[vytisk::ppocs]);
            if (sides.back)
                add(back, run[vytisk::zkons] - run[vytisk::zpocs]);
            // An order whose product counts no side still gets an entry, with zero sheets.
            entries.add(order, run[vytisk::datzada], cmy, pantone);
        }
        return entries.take();
    }
    for (const Record& record : openRecords(stock).all()) {
        const DocumentNumber order = record[vypreb::doklad];
        const QString measure = record[vypreb::stav];
        if (!period.holds(record[vypreb::datzada]) || !measure.startsWith(press + "-SIT") || !header(order))
            continue;
        prompter().notify("Připravuji doklad " + order.text());
        const Sides sides = sidesOf(*header(order));
        // A measure that goes on after "-SIT" with neither L nor R passes the filter above but
        // leaves the sheets at zero.
        const bool front = measure.startsWith(press + "-SITL");
        const bool back = measure.startsWith(press + "-SITR");
        Decimal sheets;
        // Only the colour count is used; the tens digit, which picks the ink for the print runs,
        // plays no part here. With 4 colours, a quantity of 250 gives 1000.
        if (front && sides.front)
            sheets = coloursOf((*header(order))[sypohb::porident]).count * record[vypreb::mnoz];
        else if (back && sides.back)
            sheets = coloursOf((*header(order))[sypohb::lident]).count * record[vypreb::mnoz];
        entries.add(order, record[vypreb::datzada], press == u"TI" ? sheets : Decimal(),
                    press == u"TD" ? sheets : Decimal());
    }
    return entries.take();
}

bool spreadInks(const Unit& stock, const CountedList& list, const Period& period, const InkItems& inks) {
    AssemblyDraft draft{.location = period.location, .product = inks.cmy};
    Decimal cmy;
    for (const CountedItem& ink : list) {
        // Surpluses are left out instead of being set against shortfalls: one ink short by 5 and
        // another over by 2 give 5, not 3.
        if (ink.shortage() <= 0)
            continue;
        draft.components.push_back({ink.code, ink.shortage(), ink.description});
        cmy += ink.shortage();
    }
    if (cmy > 0) {
        // Only the amount assembled now is spread, not what the CMY item held before.
        draft.productQuantity = cmy;
        if (!saveAssembly(draft).complete()) {
            const Scope lent{{"kod", inks.cmy}};
            Chyba("KORVA", refusedAssemblyMessage);
            return false;
        }
    } else {
        // With no shortfall there is nothing to assemble, and the actual stock of the CMY item is
        // spread instead.
        cmy = stockFigures(stock, period.location, inks.cmy).actual;
    }
    // Read after the assembly has been saved, since the counted list may hold this item as a
    // component too.
    const Decimal pantone = stockFigures(stock, period.location, inks.pantone).actual;

    const std::vector<ColourSheets> sheets = printedSheets(stock, period);
    // These vectors and the shares made from them run parallel to `sheets`, so no entry may be
    // skipped or reordered before the loop that writes off.
    std::vector<Decimal> cmySheets, pantoneSheets;
    for (const ColourSheets& entry : sheets) {
        cmySheets.push_back(entry.cmy);
        pantoneSheets.push_back(entry.pantone);
    }
    // Each order's share is rounded on its own; the rounding's remainder stays with the ink item.
    const std::vector<Decimal> cmyShares = roundedShares(cmy, cmySheets);
    const std::vector<Decimal> pantoneShares = roundedShares(pantone, pantoneSheets);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const ColourSheets& entry = sheets[i];
        prompter().notify("Aktualizuji doklad " + entry.order.text());
        writeOffOnto(entry.order, period.location,
                     {{entry.order, entry.day, inks.cmy, cmyShares[i]},
                      {entry.order, entry.day, inks.pantone, pantoneShares[i]}});
    }
    return true;
}

} // namespace tavelorn
