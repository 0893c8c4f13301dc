#include "cards/tools/consumption_count.h"

#include "cards/entry/stock_items.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "stock/common/stock_at_date.h"

#include <QDir>

#include <map>

namespace tavelorn {
namespace {

/// The longest line of INVENTURY.TXT that is read.
constexpr qsizetype lineLimit = 1024;

const QStringList inks{"04", "06"};

bool beginsWithAny(const QString& code, const QStringList& starts) {
    return std::ranges::any_of(starts, [&](const QString& start) { return code.startsWith(start); });
}

/// The code starts of the location's own line of INVENTURY.TXT: the first line that begins with its code
/// and has a tab, its list behind the tab (`listedCodes`). The count lines that the write-off appends to
/// the same file have no tab, so that an item whose code begins with the location's never stands for its
/// list. Nothing without the file or such a line, or when the line lists nothing.
std::optional<QStringList> locationCodes(const QString& location) {
    const QString path = QDir(startFolder()).filePath("INVENTURY.TXT");
    if (!fileExists(path))
        return std::nullopt;
    for (QString line : readText(path).split('\n')) {
        line = line.left(lineLimit).remove('\r');
        const qsizetype tab = line.indexOf('\t');
        if (!line.startsWith(location) || tab < 0)
            continue;
        const QStringList codes = listedCodes(line.mid(tab + 1));
        if (codes.isEmpty())
            return std::nullopt;
        return codes;
    }
    return std::nullopt;
}

/// Which codes the location mode lists: the inks alone when asked, else those of the location's line, else
/// all but the inks, which have their own stock-takings.
std::function<bool(const QString&)> locationFilter(const CountingRequest& request) {
    if (request.inksOnly)
        return [](const QString& code) { return beginsWithAny(code, inks); };
    if (const std::optional<QStringList> codes = locationCodes(request.location))
        return [codes = *codes](const QString& code) { return beginsWithAny(code, codes); };
    return [](const QString& code) { return !beginsWithAny(code, inks); };
}

CountedItem itemOf(const Unit& stock, const QString& code, const Decimal& book) {
    const std::optional<Record> card = stockItem(stock, code);
    return {code, card ? QString((*card)[skcisl::popis]).trimmed() : code, book, {}, {}};
}

/// What the location held of each item at the end of the day, by code.
std::map<QString, Decimal> heldAt(const Unit& stock, const QString& location, Date day) {
    std::map<QString, Decimal> held;
    for (const HeldStock& item : stockAtDate(stock, location, day))
        held[item.code.trimmed()] = item.quantity;
    return held;
}

CountedList byLocation(const Unit& stock, const CountingRequest& request) {
    const auto counts = locationFilter(request);
    CountedList list;
    for (const auto& [code, book] : heldAt(stock, request.location, request.day)) {
        if (book > 0 && counts(code))
            list.push_back(itemOf(stock, code, book));
    }
    return list;
}

CountedList byCode(const Unit& stock, const CountingRequest& request) {
    const QString start = request.code.trimmed();
    std::map<QString, Decimal> listed;
    for (const auto& [code, book] : heldAt(stock, request.location, request.day)) {
        if (code.startsWith(start))
            listed[code] = book;
    }
    Cursor cards = stock.open(skcisl::table, "kod");
    for (const Record& card : cards.startingWith(Prefix{start}))
        listed.try_emplace(QString(card[skcisl::kod]).trimmed(), Decimal());
    CountedList list;
    for (const auto& [code, book] : listed)
        list.push_back(itemOf(stock, code, book));
    return list;
}

/// Each stock item of the order once: an item on two of its lines is counted, and written off, once.
CountedList byOrder(const Unit& stock, const CountingRequest& request) {
    const std::map<QString, Decimal> held = heldAt(stock, request.location, request.day);
    std::map<QString, Decimal> listed;
    Cursor items = stock.open(skpzhb::table, "cislopz");
    for (const Record& item : items.startingWith(Prefix{request.order.trimmed()})) {
        if (QString(item[skpzhb::typ]).trimmed() != u"SK")
            continue;
        const QString code = QString(item[skpzhb::kod]).trimmed();
        const auto book = held.find(code);
        listed.try_emplace(code, book == held.end() ? Decimal() : book->second);
    }
    CountedList list;
    for (const auto& [code, book] : listed)
        list.push_back(itemOf(stock, code, book));
    return list;
}

} // namespace

CountedList countingList(const Unit& stock, const CountingRequest& request) {
    if (request.location.trimmed().isEmpty())
        return {};
    switch (request.mode) {
    case CountingMode::Location:
        return byLocation(stock, request);
    case CountingMode::Code:
        return byCode(stock, request);
    case CountingMode::Order:
        return byOrder(stock, request);
    }
    return {};
}

Date consumptionBookingDay(Date day, bool byCode) {
    if (byCode)
        return day;
    if (day.month() == 12 && day.day() > 26)
        return day.lastOfMonth();
    return day.day() > 15 ? day : day.firstOfMonth() - 1;
}

} // namespace tavelorn
