#include "rules/fifo/valuation.h"

#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "rules/fifo/carry_on.h"
#include "rules/fifo/credit_notes.h"
#include "rules/fifo/layers.h"
#include "rules/module_kinds.h"

#include <QSet>

namespace tavelorn {
namespace {

Decimal netOf(const Record& line) {
    return (line[skuchb::cena] - line[skuchb::cenadph]).abs();
}

std::vector<Decimal> spread(Decimal value, const Portions& portions) {
    std::vector<Decimal> quantities;
    for (const Portion& portion : portions)
        quantities.push_back(portion.quantity);
    return shares(value, quantities);
}

/// Goods with their value, from which parts are taken; the last part gets exactly the rest.
struct Pool {
    Decimal quantity;
    Decimal value;

    void add(const Record& row, int sign) {
        quantity += sign * row[skrohb::mnoz];
        value += sign * row[skrohb::skcena];
    }
    Decimal valueOf(Decimal part) const { return share(value, part, quantity); }
    void take(Decimal part, Decimal partValue) {
        quantity -= part;
        value -= partValue;
    }
};

Decimal atRequestPrice(Books& books, const Record& request, Decimal quantity) {
    const Decimal whole = request[skpzhb::mnoz];
    if (request[skpzhb::dodano] != whole)
        return share(netOf(request), quantity, whole);
    Decimal rest = netOf(request);
    for (const FifoRow& earlier : movedRowsOf(books, request[skpzhb::cislopz]))
        rest -= share(netOf(request), earlier[skrohb::mnoz], whole);
    return std::max(rest, Decimal());
}

std::vector<Decimal> atTwinsValue(Books& books, const Record& request, const Portions& portions) {
    Pool onTheWay;
    QHash<QString, Pool> byNumber;
    for (const auto& [key, sign] : {std::pair(request[skpzhb::cislopr], 1), {request[skpzhb::cislopz], -1}}) {
        for (const FifoRow& row : movedRowsOf(books, key)) {
            onTheWay.add(row, sign);
            byNumber[row[skrohb::scislo]].add(row, sign);
        }
    }
    if (onTheWay.quantity <= 0)
        return spread(atRequestPrice(books, request, quantityOf(portions)), portions);

    std::vector<Decimal> values;
    for (const auto& [number, quantity] : portions) {
        Pool& own = byNumber[number];
        const bool hasOwnValue = own.quantity >= quantity && quantity < onTheWay.quantity;
        values.push_back(std::max((hasOwnValue ? own : onTheWay).valueOf(quantity), Decimal()));
        own.take(quantity, values.back());
        onTheWay.take(quantity, values.back());
    }
    return values;
}

/// What the issued rows drew, less what was received already, is spread over what is still to be received: by
/// planned value, or by quantity when nothing has a price.
Decimal atComponentsValue(Books& books, const Record& request, Decimal quantity) {
    const DocumentNumber assembly(request[skpzhb::cislopz]);
    Decimal cost;
    for (const FifoRow& row : movedRowsOf(books, assembly))
        cost += row[skrohb::skstr] ? -row[skrohb::skcena] : row[skrohb::skcena];

    Pool planned{quantity, quantity * request[skpzhb::djcena]};
    const Decimal ownValue = planned.value;
    for (const Record& row : books.open(skpzhb::table, "cislopz").startingWith(assembly)) {
        if (!row[skpzhb::skstr] || row[skpzhb::typ] != "SK" || row[skpzhb::zruseno])
            continue;
        const Decimal toCome = row[skpzhb::mnoz] - row[skpzhb::dodano];
        planned.quantity += toCome;
        planned.value += toCome * row[skpzhb::djcena];
    }
    cost = std::max(cost, Decimal());
    return planned.value.isZero() ? share(cost, quantity, planned.quantity)
                                  : share(cost, ownValue, planned.value);
}

Decimal valueOfItem(Books& books, const Record& item) {
    const Record& module = books.moduleOf(item[skuchb::cislouc]);
    const bool takesNet = item[skuchb::skcena] <= 0 || module[symods::typm] == "I" || isProduction(module);
    return takesNet ? netOf(item) : item[skuchb::skcena];
}

bool isUntouched(const Record& layer) {
    return layer[skrohb::zbyva] == layer[skrohb::mnoz] && layer[skrohb::zbcena] == layer[skrohb::skcena];
}

/// A layer that was drawn on takes its value too, and so do the rows that drew on it: answers whether they
/// are to be drawn again.
bool giveValue(Books& books, FifoRow& row, Decimal value) {
    if (!isDelivered(row)) {
        changeFifoRow(books, row, {{skrohb::uccena, value}});
        return false;
    }
    if (isUntouched(row)) {
        changeFifoRow(books, row,
                      {{skrohb::uccena, value}, {skrohb::skcena, value}, {skrohb::zbcena, value}});
        return false;
    }
    // Even at an unchanged value the takers draw again: an invoice for part of a drawn layer may have taken
    // the drawn part, and what is left must stand where the layers' order leaves it.
    changeFifoRow(books, row, {{skrohb::uccena, value}, {skrohb::skcena, value}});
    return true;
}

/// Goods that a credit note takes back come back at the value at which they left (VRATDOBRCENU), the item's
/// earlier rows counting as returned once they have their value. Goods still on their way back are valued so
/// too: what a credit note takes back from the cost of sales is what the goods cost, not what they were sold
/// for. A layer that was drawn on takes its value as well, and the rows that drew on it follow.
class CreditedGoods {
public:
    CreditedGoods(Books& books, const Record& item)
        : books_(books), item_(item[skuchb::cislouc]), corrected_(item[skuchb::oprcislo]) {
        // A voucher names a request there.
        if (!corrected_.isEmpty() && isProduction(books.moduleOf(corrected_)))
            corrected_.clear();
    }

    /// Nothing when the goods have no value to come back at, as none of them left: then the item's own value
    /// holds. Goods that left at nothing come back at nothing.
    std::optional<Decimal> valueOf(const FifoRow& row) {
        if (corrected_.isEmpty())
            return std::nullopt;
        const Decimal value = returnedValue(row);
        valued_.insert(row.number);
        if (value.isZero() && !goodsLeftUnder(books_.firm(), books_.set(), corrected_))
            return std::nullopt;
        return value;
    }

private:
    Decimal returnedValue(const FifoRow& row) const {
        const auto hasValue = [this](const Record& other, RecordNumber number) {
            return other[skrohb::cislouc] != item_ || valued_.contains(number);
        };
        return VRATDOBRCENU(books_.firm(), books_.set(), corrected_, row[skrohb::cislozb], row[skrohb::mnoz],
                            hasValue);
    }

    Books& books_;
    QString item_;
    QString corrected_;
    QSet<RecordNumber> valued_;
};

void revalueCreditsOf(Books& books, const QString& sold) {
    Cursor credits = books.open(skuchb::table, "oprcislo");
    for (const Record& credit : credits.startingWith(sold))
        revalueItem(books, credit);
}

} // namespace

std::vector<Decimal> valuesOfReceipt(Books& books, const Record& request, const Portions& portions) {
    if (portions.empty())
        return {};
    const Record& module = books.moduleOf(request[skpzhb::cislopz]);
    if (module[symods::ispres])
        return atTwinsValue(books, request, portions);
    const auto valueOf = module[symods::ismont] ? atComponentsValue : atRequestPrice;
    return spread(valueOf(books, request, quantityOf(portions)), portions);
}

void revalueItem(Books& books, const Record& item) {
    if (!item[skuchb::skstr])
        return;
    FifoRows rows = fifoRows(books, "cislouc", {item[skuchb::cislouc]});
    // Waiting rows go last, so that a later delivery does not move a heller on an earlier one.
    std::ranges::stable_partition(rows, isDelivered);
    const std::vector<Decimal> values = spread(valueOfItem(books, item), portionsOf(rows));

    CreditedGoods credited(books, item);
    QStringList drawnReceipts;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        FifoRow& row = rows[index];
        if (giveValue(books, row, credited.valueOf(row).value_or(values[index])))
            drawnReceipts << row[skrohb::cislozb];
    }
    drawnReceipts.removeDuplicates();
    QStringList sold;
    for (const QString& receipt : drawnReceipts) {
        Redrawn redrawn = redrawReceipt(books, receipt);
        sold << redrawn.items << carryOnFrom(books, redrawn.issues);
    }
    revalueCreditsLater(books, sold);
}

void revalueCreditsLater(Books& books, QStringList sold) {
    sold.removeDuplicates();
    // Goods that credit notes take back come back at the value at which they left.
    for (const QString& item : sold)
        books.later("credits of " + item, [&books, item] { revalueCreditsOf(books, item); });
}

void revalueItem(Books& books, const QString& key) {
    Cursor items = books.open(skuchb::table, "cislouc");
    if (items.seek(key))
        revalueItem(books, items.record());
}

FifoRows movedRowsOf(Books& books, const KeyPiece& request) {
    FifoRows rows = fifoRows(books, "cislopz", {request});
    std::erase_if(rows, [](const FifoRow& row) { return !isDelivered(row) || isCorrection(row); });
    return rows;
}

} // namespace tavelorn
