#include "documents/saving/production.h"

#include "core/writes/row_writes.h"
#include "documents/saving/accounts.h"
#include "documents/saving/delivery_notes.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "rules/cancelling.h"
#include "rules/module_kinds.h"
#include "rules/stock/requests.h"

#include <set>

namespace tavelorn {
namespace {

bool isProductReceipt(const Record& item) {
    return isStock(item) && item[skpzhb::hlav] && item[skpzhb::skstr];
}

bool isReturn(const Record& item) {
    return item[skpzhb::skstr] && !item[skpzhb::hlav];
}

// Prices. Each is for the voucher's whole quantity.

void setPrice(Record& voucher, Decimal unitPrice, Decimal total) {
    voucher.set({{skuchb::djcena, unitPrice.rounded(2)},
                 {skuchb::cena, total.rounded(2)},
                 {skuchb::dcena, total.rounded(2)}});
}

int signOf(const Record& voucher) {
    return voucher[skuchb::skstr] == voucher[skuchb::ucstr] ? 1 : -1;
}

/// What has really left the stock for a request.
std::vector<Record> consumptionOf(const Unit& unit, const QString& request) {
    std::vector<Record> rows = unit.open(skrohb::table, "cislopz").startingWith(request).records();
    std::erase_if(rows, [](const Record& row) { return !isDelivered(row) || isCorrection(row); });
    return rows;
}

/// That of the oldest layer with goods left, or else of the oldest at all.
Decimal unitValueInStock(const Unit& unit, const Record& item) {
    Cursor layers = unit.open(skrohb::table, "fifo");
    if (layers.seek(item[skuchb::lokace], item[skuchb::kod], "T", "A"))
        return layers[skrohb::zbcena] / layers[skrohb::zbyva];
    layers.setRange({item[skuchb::lokace], item[skuchb::kod], "T"});
    const auto isLayer = [](const Record& row) {
        return isDelivered(row) && !isCorrection(row) && !row[skrohb::mnoz].isZero();
    };
    return layers.locate(isLayer) ? layers[skrohb::skcena] / layers[skrohb::mnoz] : 0;
}

/// An issue costs what it drew; what is not delivered yet is estimated.
void UrciVyrVydCenu(const Unit& unit, const Record& item, Record& voucher) {
    Decimal value;
    Decimal consumed;
    for (const Record& row : consumptionOf(unit, item[skpzhb::cislopz])) {
        value += row[skrohb::skcena];
        consumed += row[skrohb::mnoz];
    }
    const Decimal unitPrice =
        consumed.isZero() ? unitValueInStock(unit, item) : (value / consumed).rounded(2);
    const bool isKnown = !consumed.isZero() && item[skpzhb::mnpovo].isZero();
    setPrice(voucher, unitPrice, signOf(voucher) * (isKnown ? value : unitPrice * voucher[skuchb::mnoz]));
}

/// The product costs the material issued, less that returned, and all other vouchers.
void UrciVyrPrijCenu(const Unit& unit, const Record& item, Record& voucher) {
    const DocumentNumber production(item[skpzhb::cislopz]);
    Decimal cost;
    for (const Record& row : unit.open(skrohb::table, "cislopz").startingWith(production)) {
        if (!isCorrection(row) && row[skrohb::cislopz] != item[skpzhb::cislopz])
            cost += row[skrohb::skstr] ? -row[skrohb::uccena] : row[skrohb::uccena];
    }
    for (const Record& other : unit.open(skuchb::table, "cislopz").startingWith(production)) {
        if (!isStock(other))
            cost += other[skuchb::cena];
    }
    setPrice(voucher, cost / voucher[skuchb::mnoz], cost);
}

/// Material comes back at the value at which the row named in ARADEK issued it.
void UrciVyrVratCenu(const Unit& unit, const Record& item, Record& voucher) {
    if (item[skpzhb::aradek].isEmpty()) {
        if (voucher[skuchb::djcena].isZero())
            setPrice(voucher, 0, 0);
        return;
    }
    Decimal value;
    Decimal rest = voucher[skuchb::mnoz];
    for (const Record& row : consumptionOf(unit, item[skpzhb::aradek])) {
        const Decimal part = std::min(rest, row[skrohb::mnoz]);
        value += share(row[skrohb::uccena], part, row[skrohb::mnoz]);
        rest -= part;
    }
    setPrice(voucher, value / voucher[skuchb::mnoz], signOf(voucher) * value);
}

// Vouchers

/// `vouchers` stands on the item's stored voucher, or at the end.
Record pricedVoucher(const Unit& unit, const Record& item, const Cursor& vouchers) {
    const bool isNew = vouchers.atEnd();
    Record voucher = isNew ? vouchers.newRecord() : vouchers.record();
    voucher.copyFrom(item).set({{skuchb::mnoz, item[skpzhb::mnpovo] + item[skpzhb::dodano]},
                                {skuchb::dcenadph, 0},
                                {skuchb::cenadph, 0},
                                {skuchb::dphkod, {}},
                                {skuchb::datusk, isNew ? session().gdatum : vouchers[skuchb::datusk]}});
    if (isNew && isReturn(item))
        voucher.set(skuchb::oprcislo, item[skpzhb::aradek]);
    if (isStock(item)) {
        const auto price = !item[skpzhb::skstr] ? UrciVyrVydCenu
                           : item[skpzhb::hlav] ? UrciVyrPrijCenu
                                                : UrciVyrVratCenu;
        price(unit, item, voucher);
    }
    stampForWriting(voucher, isNew);
    return voucher;
}

void cancelVoucher(Save& save, const Record& item, Cursor& vouchers) {
    const auto cancel = [](Record& row) { markCancelled(row, {skuchb::cislouc, skuchb::cislopz}); };
    save.write(vouchers, "zrušit", item, [&] { vouchers.modify(cancel, save.contextFor(save.doklad)); });
}

/// Left standing, they would stay posted and go into the price of the product.
void cancelVouchersOfCancelledItems(Save& save) {
    Cursor requests = openItems(save.unit, ItemKind::Request);
    Cursor vouchers = save.unit.open(skuchb::table, "cislopz");
    for (const Record& item : requests.startingWith(save.doklad.lowered()).records()) {
        save.docklic = upper(item[skpzhb::cislopz]);
        if (!requests.openAgain("cislopz").seek(save.docklic) && vouchers.seek(save.docklic))
            cancelVoucher(save, item, vouchers);
    }
}

/// Whether the stored voucher of an issue, or of the product, differs from what the issue has drawn by now
/// or from what the product's material and work have come to cost.
bool costsOtherwiseNow(const Unit& unit, const Record& item, const Cursor& vouchers) {
    return isStock(item) && (!item[skpzhb::skstr] || item[skpzhb::hlav]) && !vouchers.atEnd() &&
           pricedVoucher(unit, item, vouchers)[skuchb::cena] != vouchers[skuchb::cena];
}

void takeWhatWasDrawn(Save& save, const QString& key);

/// Writes, rewrites or cancels the voucher of one item. `serials` are the item's serial numbers that its
/// goods follow, when they have changed since the voucher was written.
void UctujVyr(Save& save, const Record& item, Cursor& vouchers, bool primododat, Cursor* serials = nullptr) {
    const bool isNew = vouchers.atEnd();
    if ((item[skpzhb::mnpovo] + item[skpzhb::dodano]).isZero()) {
        if (!isNew)
            cancelVoucher(save, item, vouchers);
        return;
    }

    Record voucher = pricedVoucher(save.unit, item, vouchers);
    const std::optional<StockAccounts> accounts = save.accounts("zapsat", item, [&] {
        return KontrVyrUcty(save.unit, save.header, voucher, save.options.Uz_Vyr_Ucet);
    });
    if (!accounts)
        return;
    if (primododat && !item[skpzhb::mnpovo].isZero()) {
        noteAt(save, item[skpzhb::lokace]);
        save.deliversAtOnce(item[skpzhb::cislopz]);
    }
    WriteContext context = save.contextFor(save.doklad, *accounts);
    context.primododat = primododat;
    context.primedodaky = save.primedodaky;
    if (serials) {
        // The goods follow the numbers that the copy gives the item.
        context.xsc = serials;
        context.docklic = item[skpzhb::cislopz];
    }
    const bool written = save.write(vouchers, "zapsat", item,
                                    [&] { (isNew ? MainIns : MainEdit)(vouchers, voucher, context); });
    if (written && primododat && !item[skpzhb::skstr])
        takeWhatWasDrawn(save, item[skpzhb::cislopz]);
}

/// An issue that its voucher's write delivered was priced before it drew from the layers.
void takeWhatWasDrawn(Save& save, const QString& key) {
    Cursor requests = openItems(save.unit, ItemKind::Request);
    Cursor vouchers = save.unit.open(skuchb::table, "cislopz");
    if (requests.seek(key) && vouchers.seek(key) && costsOtherwiseNow(save.unit, requests.record(), vouchers))
        UctujVyr(save, requests.record(), vouchers, false);
}

/// Whether a voucher's goods still wait for their delivery: its FIFO rows that no delivery took.
bool waitsForGoods(const Save& save, const Record& item, const Cursor& vouchers) {
    return !vouchers.atEnd() && !item[skpzhb::mnpovo].isZero() &&
           save.unit.open(skrohb::table, "cislouc").seek(vouchers[skuchb::cislouc], "");
}

void costItem(Save& save, const Record& item) {
    Cursor vouchers = save.unit.open(skuchb::table, "cislopz");
    vouchers.seek(item[skpzhb::cislopz]);
    const bool atOnce =
        isStock(item) && deliversAutomatically(save, item[skpzhb::lokace], item[skpzhb::skstr]);
    if (atOnce && save.options.deliverWaiting.contains(QString(item[skpzhb::cislopz])) &&
        waitsForGoods(save, item, vouchers)) {
        // What waits is drawn by the numbers that the item names now, which may be other than before.
        UctujVyr(save, item, vouchers, true, save.serialCopy ? &*save.serialCopy : nullptr);
        return;
    }
    if (item[skpzhb::mnpovo] + item[skpzhb::dodano] != item[skpzhb::mnozuc]) {
        UctujVyr(save, item, vouchers, atOnce);
        return;
    }
    const bool hasOwnPrice = !isStock(item) || (isReturn(item) && item[skpzhb::aradek].isEmpty());
    const bool isRepriced = vouchers.atEnd() || vouchers[skuchb::cena] != item[skpzhb::cena] ||
                            vouchers[skuchb::dcena] != item[skpzhb::dcena];
    // An issue delivered by a note of its own since has drawn its true cost, and the product, costed last,
    // follows its material and work when they were costed anew or cancelled.
    if ((hasOwnPrice && isRepriced) || costsOtherwiseNow(save.unit, item, vouchers))
        UctujVyr(save, item, vouchers, false);
}

/// The production orders whose items the note's rows deliver.
std::set<DocumentNumber> productionsDeliveredBy(const Save& note) {
    std::set<DocumentNumber> productions;
    for (const Record& row : openItems(note.unit, ItemKind::Delivery).startingWith(note.doklad)) {
        const DocumentNumber source{QString(row[skzbhb::cislopz]).left(12)};
        if (const std::optional<Unit> unit = Unit::of(note.unit.firm(), source);
            unit && isProduction(unit->moduleRow()))
            productions.insert(source);
    }
    return productions;
}

/// Costs anew, product last, the vouchers whose items have drawn otherwise than they were costed.
void costAnew(Save& production) {
    std::vector<Record> items =
        openItems(production.unit, ItemKind::Request).startingWith(production.doklad).records();
    std::ranges::stable_partition(items, std::not_fn(isProductReceipt));
    for (const Record& item : items) {
        production.docklic = item[skpzhb::cislopz];
        production.step(failureLine("zapsat", item), [&] {
            Cursor vouchers = production.unit.open(skuchb::table, "cislopz");
            if (vouchers.seek(item[skpzhb::cislopz]) && costsOtherwiseNow(production.unit, item, vouchers))
                UctujVyr(production, item, vouchers, false);
        });
    }
}

/// Costs anew a production that the save only refers to, its failures the save's.
void costAnew(Save& save, const DocumentNumber& number) {
    const std::optional<Unit> unit = Unit::of(save.unit.firm(), number);
    if (!unit)
        return;
    SaveOptions options = save.options;
    options.itemKind.reset();
    Save production(*unit, number, options);
    production.redrawnProductions = save.redrawnProductions;
    costAnew(production);
    for (RowFailure& failure : production.result.failures)
        save.result.failures.push_back(std::move(failure));
}

} // namespace

void costDeliveredProductions(Save& note) {
    for (const DocumentNumber& number : productionsDeliveredBy(note))
        costAnew(note, number);
}

void costRedrawnProductions(Save& save) {
    // A product that went into another production draws that one's material again in turn.
    for (int round = 0; round < 100 && !save.redrawnProductions->empty(); ++round) {
        for (const DocumentNumber& number : std::exchange(*save.redrawnProductions, {}))
            costAnew(save, number);
    }
}

void costProduction(Save& save) {
    cancelVouchersOfCancelledItems(save);
    std::vector<Record> items = openItems(save.unit, ItemKind::Request).startingWith(save.doklad).records();
    std::ranges::stable_partition(items,
                                  std::not_fn(isProductReceipt)); // the product costs what the others did
    for (const Record& item : items) {
        save.docklic = item[skpzhb::cislopz];
        save.step(failureLine("zapsat", item), [&] { costItem(save, item); });
    }
}

} // namespace tavelorn
