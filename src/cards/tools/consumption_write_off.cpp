#include "cards/tools/consumption_write_off.h"

#include "cards/entry/stock_items.h"
#include "cards/tools/consumption_count.h"
#include "cards/tools/tool_documents.h"
#include "cards/tools/write_off.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/working_date_scope.h"
#include "core/messages.h"
#include "documents/details/serial_offer.h"
#include "documents/framework/document_opening.h"
#include "documents/stock/stock_card.h"
#include "handles/skcisl.h"
#include "handles/skstlo.h"
#include "handles/skstsc.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"

#include <QDir>

namespace tavelorn {
namespace {

constexpr int noUnitMessage = 124;
constexpr int codeWidth = 15;

const QString plant = "KORVADINE";
const QString consumptionAccount = "501117";
/// The locations of the chip line, the packing and the mailing, which are booked to production.
const QStringList productionLocations{"BA", "CI", "SD"};

/// The unit of ID that the user's setting `JEDNAKT` names, else the first; told when there is none.
std::optional<Unit> internalUnit() {
    const QString chosen = IsprisText("JEDNAKT", {"ID"}).trimmed();
    std::optional<Unit> unit = chosen.isEmpty() ? Unit::first(session().firm(), "ID") : Unit::find(session().firm(), "ID", chosen);
    if (!unit)
        Chyba("KORVA", noUnitMessage);
    return unit;
}

QString settingOr(const QString& setting, const Unit& unit, const QString& otherwise) {
    const QString value = IsprisText(setting, placeOf(unit)).trimmed();
    return value.isEmpty() ? otherwise : value;
}

/// The issue lines of an item's shortfall. An item whose location tells its pieces apart by serial number
/// goes out under the numbers it holds there, in their order, a line for each; what they do not cover goes
/// on a line of no number, which the save refuses as it does a typed line.
std::vector<ToolLine> shortfallLines(const Unit& stock, const QString& location, const CountedItem& item) {
    const ToolLine whole{.code = item.code, .quantity = item.book - item.counted, .description = item.description,
                         .unitPrice = 1};
    const std::optional<Record> card = stockItem(stock, item.code);
    if (!card || serialTracking(stock, location, *card) == SerialTracking::None)
        return {whole};
    std::vector<ToolLine> lines;
    Decimal left = whole.quantity;
    Cursor pieces = serialPieces(stock, location, item.code, false);
    for (const Record& piece : pieces.all()) {
        if (left <= 0)
            break;
        const Decimal taken = std::min(left, Decimal(piece[skstsc::stav]));
        ToolLine line = whole;
        line.quantity = taken;
        line.serial = piece[skstsc::scislo];
        lines.push_back(line);
        left -= taken;
    }
    if (left > 0) {
        ToolLine rest = whole;
        rest.quantity = left;
        lines.push_back(rest);
    }
    return lines;
}

/// The document's header values and its lines, one for each difference that is booked.
IssueDraft draftOf(const Unit& unit, const ConsumptionWriteOff& writeOff, const Unit& stock) {
    const bool production = productionLocations.contains(writeOff.location);
    IssueDraft draft{.partner = settingOr("PRIDVYPRKD", unit, plant),
                     .text = "Inventura lokace " + writeOff.location,
                     .location = writeOff.location,
                     .centre = settingOr("PRIDVYSTRE", unit, production ? "03" : "02"),
                     .project = settingOr("PRIDVYPROJ", unit, production ? "0000000004" : "0000000003"),
                     .account = settingOr("PRIDVYUCET", unit, consumptionAccount),
                     .addTo = writeOff.addTo};
    const bool receipts = Ispris("INVPRIJ", placeOf(unit));
    for (const CountedItem& item : writeOff.list) {
        if (item.book > item.counted) {
            for (ToolLine& line : shortfallLines(stock, writeOff.location, item))
                draft.lines.push_back(std::move(line));
        } else if (item.book < item.counted && receipts) {
            const std::optional<Record> card = stockItem(stock, item.code);
            draft.lines.push_back({.code = item.code,
                                   .quantity = item.counted - item.book,
                                   .description = item.description,
                                   .receipt = true,
                                   .unitPrice = card ? Decimal((*card)[skcisl::acena]) : Decimal()});
        }
    }
    return draft;
}

/// The booking day of the count, never before the firm's accounting period: the firm keeps the books of
/// one year, so a count early in January that the month's rule books into December of the year before is
/// booked on the first day of its own year.
Date bookingDay(const ConsumptionWriteOff& writeOff) {
    const Date day = consumptionBookingDay(writeOff.day, writeOff.byCode);
    const Date first = firmRow()[symain::startdat];
    return day < first ? first : day;
}

/// The day the write-off's document is issued on. It is the booking day where the unit's documents may
/// stand in it; a unit that keeps its issue dates rising, and has a document issued later already, issues
/// it on the working date the user counted on (or on the unit's last day, where that is later still), so
/// that the document is numbered after those it follows, and still books its lines on the booking day.
Date issueDay(const Unit& unit, Date booking, Date counted) {
    const Record& row = unit.row();
    const Date last = row[syjedn::ldat];
    if (row[syjedn::datposl] || booking >= last)
        return booking;
    return std::max(counted, last);
}

void appendCounts(const CountedList& list) {
    QString lines;
    for (const CountedItem& item : list)
        lines += "\r\n" + padded(item.code, codeWidth) + "|" + czech::plainNumber(item.book, 3) + "|" +
                 czech::plainNumber(item.counted, 3);
    appendText(countFile(), lines);
}

/// Each counted item's stock state at the location learns when it was counted and by whom.
void stampCounted(const Unit& stock, const ConsumptionWriteOff& writeOff) {
    Cursor states = stock.open(skstlo::table, "kod");
    for (const CountedItem& item : writeOff.list) {
        if (states.seek(writeOff.location, item.code))
            states.update({{skstlo::datzada, DateTime(writeOff.day)}, {skstlo::zadaval, session().gaktjmeno}});
    }
}

} // namespace

QString countFile() {
    return QDir(startFolder()).filePath("INVENTURY.TXT");
}

ConsumptionResult writeOffIntoConsumption(const Unit& stock, const ConsumptionWriteOff& writeOff) {
    const std::optional<Unit> unit = internalUnit();
    if (!unit)
        return {false, writeOff.addTo};
    DocumentNumber document = writeOff.addTo;
    {
        const Date counted = session().gdatum;
        const WorkingDateScope booking(bookingDay(writeOff));
        // The document is dated as the making of any document dates it: for a user who keeps to today,
        // today, in place of the booking day.
        keepWorkingDateToday();
        IssueDraft draft = draftOf(*unit, writeOff, stock);
        draft.issued = issueDay(*unit, session().gdatum, counted);
        if (!draft.lines.empty()) {
            const ToolSave saved = saveInternalDocument(*unit, draft);
            if (!saved.outcome.complete())
                return {false, writeOff.addTo};
            document = saved.number;
        }
    }
    appendDayAudit("ODPIS SKLAD", writeOff.day, writeOff.location);
    appendCounts(writeOff.list);
    stampCounted(stock, writeOff);
    return {true, document};
}

} // namespace tavelorn
