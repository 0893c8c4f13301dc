#include "documents/framework/item_save.h"

#include "codelists/picking/validators.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "documents/checks/reservation_levels.h"
#include "documents/fields/edited_item.h"
#include "documents/fields/header/numbers.h"
#include "documents/fields/items/item_quantity.h"
#include "documents/framework/item_operations.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "pricing/amounts/currency.h"
#include "pricing/amounts/vat.h"
#include "pricing/card.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/lines/line_quantity.h"
#include "pricing/prices/stock_prices.h"

namespace tavelorn {
namespace {

bool refuse(const QString& group, int number) {
    Chyba(group, number);
    return false;
}

bool isRequest(const EditedDocument& document) {
    return document.itemKind() == ItemKind::Request;
}

/// The quantity as it stands in the copy, with its sign as shown.
Decimal storedQuantity(const EditedDocument& document, const Record& stored) {
    return shownItem(document, stored)[skpzhb::mnoz];
}

/// A number may stand for several pieces, as a batch does: the pieces are counted, not the numbers.
bool tooManySerialNumbers(EditedDocument& document, const Record& row) {
    const Cursor* serials = document.serialNumbers();
    if (!serials)
        return false;
    Decimal pieces;
    for (const Record& serial : serials->clone().all()) {
        if (serial.padded(skschb::cislopz) == row.padded(skpzhb::cislopz) && !serial[skschb::zruseno])
            pieces += serial[skschb::mnoz];
    }
    return pieces > row[skpzhb::mnoz].abs();
}

/// The stock value of a line that takes goods back into stock on a sales document.
void fillStockValue(EditedDocument& document, Record& row) {
    if (!row.has(skuchb::skcena) || row[skpzhb::typ] != u"SK")
        return;
    const Unit& unit = document.unit();
    const QString kind = unit.moduleRow()[symods::typm];
    const Card card = cardOf(unit, row);
    const Decimal net = row[skpzhb::cena] - row[skpzhb::cenadph];
    const int costs = card.row.has(card_fields::dn) ? card.row[card_fields::dn] : 0;
    if ((costs == 1 || costs == 2) && kind == u"F" && row[skpzhb::skstr] && row[skpzhb::ucstr] &&
        row[skuchb::skcena] > net) {
        row.set(skuchb::skcena, row[skuchb::skcena].abs());
    } else if ((kind == u"F" || kind == u"K") && row[skpzhb::skstr] && !row[skpzhb::ucstr]) {
        if (row[skuchb::skcena].isZero())
            row.set(skuchb::skcena, URCISKLC(unit, row[skpzhb::lokace], row[skpzhb::kod], keysOf(row)) *
                                        row[skpzhb::mnoz].abs());
        else
            row.set(skuchb::skcena, URCI_POR_CENU(card, row));
    }
}

/// Whether the stock covers what the item asks for beyond what its stored request holds already.
bool isAvailable(EditedDocument& document, const Record& row) {
    const Unit& unit = document.unit();
    const Record stored = storedRequest(unit, row);
    const Decimal held = stored[skpzhb::dodano] + stored[skpzhb::mnpovo] + stored[skpzhb::mnblok];
    Decimal wanted = row[skpzhb::mnoz].abs() - held;
    if (isRequest(document) && !unit.moduleRow()[symods::skkdisp])
        wanted = row[skpzhb::mnpovo] + row[skpzhb::mnblok] - stored[skpzhb::mnpovo] - stored[skpzhb::mnblok];
    StockTest test;
    if (const QString level = unit.row()[syjedn::urrez]; !level.isEmpty())
        test.level = level;
    const QString consignment = IsprisText("PLNZLOKACE", placeOf(unit)).trimmed();
    if (!consignment.isEmpty())
        test.consignmentLocation = consignment;
    else if (row[skpzhb::typ] == u"SK")
        test.consignmentItem =
            cardOf(unit, row).row.has(skcisl::komise) && cardOf(unit, row).row[skcisl::komise];
    return wanted <= 0 || URCISTAV(unit, row, wanted, test) ||
           URCISTAV(unit, row, wanted - givenBackByCancelled(document, row), test);
}

/// What a receipt still brings without a price: a request that is all invoiced brings nothing more.
Decimal uninvoicedQuantity(const EditedDocument& document, const Record& row) {
    if (!isRequest(document))
        return row[skpzhb::mnoz];
    return row[skpzhb::mnoz].abs() - row[skpzhb::mnozuc];
}

bool locationIsClosed(const EditedDocument& document, const Record& row) {
    const Unit& unit = document.unit();
    return Ispris("ZAMEK", {.module = "SK", .unit = unit.sets().stock, .location = row[skpzhb::lokace]}) ||
           !OVERSKLOK(unit, row[skpzhb::lokace]);
}

/// More corrections of an item than it had: magnitudes are compared, so a credit cannot exceed the sale.
bool correctsTooMuch(EditedDocument& document, const Record& row) {
    if (!row.has(skuchb::oprcislo) || row[skuchb::oprcislo].isEmpty())
        return false;
    Cursor invoiced = document.unit().open(skuchb::table, "cislouc");
    if (!invoiced.seek(row.padded(skuchb::oprcislo)))
        return false;
    const Decimal sold = invoiced[skuchb::mnoz].abs();
    Decimal corrected = row[skpzhb::mnoz].abs();
    Cursor others = document.unit().open(skuchb::table, "oprcislo");
    for (const Record& other : others.startingWith(row.padded(skuchb::oprcislo))) {
        if (other[skuchb::cislouc] != row[skuchb::cislouc] && !other[skuchb::zruseno])
            corrected += other[skuchb::mnoz].abs();
    }
    return corrected > sold;
}

bool belowStockPrice(EditedDocument& document, const Record& row) {
    if (row[skpzhb::typ] != u"SK" || row[skpzhb::skstr] || document.unit().moduleRow()[symods::skcena])
        return false;
    const Record& header = document.header();
    const Decimal stock = URCISKLC(document.unit(), row[skpzhb::lokace], row[skpzhb::kod], keysOf(row));
    const Decimal unitPrice =
        VRATCENU(document.unit(), row[skpzhb::djcena], header[sypohb::mena], header[sypohb::kurzmn], 2);
    return stock > unitPrice * (100 - row[skpzhb::sleva]) / 100;
}

/// The ceiling of a document's total: an edited item's old amount is taken off first, so it counts once.
bool exceedsCeiling(const EditedItem& entry) {
    EditedDocument& document = entry.document;
    const Decimal ceiling = IsprisNumber("CENSTROP", placeOf(document.unit()));
    if (ceiling <= 0)
        return false;
    const Decimal before = entry.isNew() ? Decimal() : document.items()[skpzhb::dcena];
    return document.totals.doklcena - before + entry.item[skpzhb::dcena] > ceiling;
}

void fillHomeAmounts(EditedDocument& document, Record& row) {
    const Unit& unit = document.unit();
    const Record& header = document.header();
    if (unit.homeCurrency() == header[sypohb::mena]) {
        row.set(skpzhb::cena, row[skpzhb::dcena]).set(skpzhb::cenadph, row[skpzhb::dcenadph]);
        return;
    }
    if (Ispris("ZMENUCCENU", placeOf(unit)))
        return;
    const Decimal home = VRATCENU(unit, row[skpzhb::dcena], header[sypohb::mena], header[sypohb::kurzmn], 2);
    row.set(skpzhb::cena, home)
        .set(skpzhb::cenadph, ZJDPH(unit, home, row[skpzhb::dphkod], {.places = 2}).amount);
}

/// With POVOLPOUPR and the window's permit mark on, saving a request item permits it for delivery; the
/// other levels give way as when the user raises the permitted quantity. False when the stock refuses it.
bool permitOnSave(const EditedItem& entry, Record& row) {
    EditedDocument& document = entry.document;
    const Unit& unit = document.unit();
    if (!isRequest(document) || !entry.povolpouprave.value_or(false) || !Ispris("POVOLPOUPR", placeOf(unit)))
        return true;
    // A new item has no row in the copy yet; its levels before the permit stand for it.
    const Record before = entry.isNew() ? row : document.items().record();
    const Decimal open = row[skpzhb::mnoz].abs() - row[skpzhb::dodano];
    const Decimal previous = row[skpzhb::mnpovo];
    const bool given = entry.povomn && !entry.povomn->isZero();
    row.set(skpzhb::mnpovo, given ? std::min(*entry.povomn, open) : std::max(open, Decimal()));
    if (row[skpzhb::typ] != u"SK") {
        row.set(skpzhb::mnreze, 0).set(skpzhb::mnobje, 0).set(skpzhb::mnblok, 0);
        return true;
    }
    Cursor states = unit.open(skstlo::table, "kod");
    const Record stock =
        states.seek(row[skpzhb::lokace], row[skpzhb::kod]) ? states.record() : states.newRecord();
    return VALMNOZ(unit, row, previous, Level::Povo, before, stock, document.serialNumbers());
}

/// A hook of the unit named by a setting, given the document's window set.
Value callSetting(EditedDocument& document, const QString& setting) {
    const QString name = IsprisText(setting, placeOf(document.unit()));
    return name.isEmpty() ? Value(true) : registry().call(name, {document.windowName});
}

/// Whether a stock item may start at the location: the user trades there, and it is neither closed by its
/// stock-taking nor kept in a file of its own, as the location list of the item window offers them.
bool isOffered(const Unit& unit, bool receipt, const Record& location) {
    return location[skjelo::uzzamek].isEmpty() && location[skjelo::exsoubor].isEmpty() &&
           mayTradeAt(unit, receipt, location[skjelo::lokace]);
}

void stampItem(Record& row, bool isNew) {
    if (isNew) {
        row.set(skpzhb::ajmeno, session().gaktzamek);
        stampCreated(row);
    } else {
        stampChanged(row);
    }
}

} // namespace

bool mayTradeAt(const Unit& unit, bool receipt, const QString& location) {
    return Ispris(receipt ? "DODOBCHPRI" : "DODOBCHVYD",
                  {.module = "SK", .unit = unit.sets().stock, .location = location});
}

bool offersLocation(const Unit& unit, bool receipt, const QString& location) {
    Cursor locations = unit.open(skjelo::table, "lokace");
    return locations.seek(location) && isOffered(unit, receipt, locations.record());
}

QString firstTradedLocation(const Unit& unit, bool receipt) {
    Cursor locations = unit.open(skjelo::table, "lokace");
    return locations.locate([&](const Record& row) { return isOffered(unit, receipt, row); })
               ? locations[skjelo::lokace]
               : QString("01");
}

Record shownItem(const EditedDocument& document, const Record& stored) {
    Record row = stored;
    // Compensations of a travel order have no quantity to turn.
    if (document.itemKind() == ItemKind::Delivery || document.itemKind() == ItemKind::Travel)
        return row;
    const Unit& unit = document.unit();
    const bool against = unit.moduleRow()[symods::skstr] == 2 ? row[skpzhb::skstr] != row[skpzhb::ucstr]
                                                              : DOBRTEST(unit, row[skpzhb::skstr]);
    if (against)
        row.set(skpzhb::mnoz, -row[skpzhb::mnoz].abs());
    return row;
}

Record newItem(EditedDocument& document, const Record* previous) {
    const Unit& unit = document.unit();
    const Record& header = document.header();
    Record row = document.items().newRecord();
    const Record& module = unit.moduleRow();
    QString type = previous ? (*previous)[skpzhb::typ] : IsprisText("SKTYP", {.module = unit.module()});
    if (type.isEmpty() || module[symods::ispres] || module[symods::ismont])
        type = "SK";
    const bool receipt = header[sypohb::skstr];
    QString location = previous ? (*previous)[skpzhb::lokace] : QString();
    if (!previous) {
        const QString kind = module[symods::typm];
        if (kind == u"M" || kind == u"P" || kind == u"V")
            location = header[sypohb::zlokace];
        else if (type == u"SK")
            location = IsprisText("DEFLOKACE", placeOf(unit));
        if (location.isEmpty())
            location = type == u"SK" ? session().gsklokace : "01";
        // A location closed by its stock-taking takes no new items, so a new one does not start there.
        if (!module[symods::ispres] && !module[symods::ismont] &&
            (type == u"SK" ? !offersLocation(unit, receipt, location) : !mayTradeAt(unit, receipt, location)))
            location = firstTradedLocation(unit, receipt);
    }
    row.set(skpzhb::typ, type).set(skpzhb::lokace, location);
    row.set(skpzhb::skstr, receipt).set(skpzhb::ucstr, PLNUCSTR(unit, receipt)).set(skpzhb::mnoz, 1);
    row.set(skpzhb::stredisko, header[sypohb::stredisko]).set(skpzhb::projekt, defaultProject(unit, header));
    row.set(skpzhb::datusk, header[sypohb::phdat]);
    const QString key = document.nextItemKey();
    row.set(skpzhb::cislopz, key);
    if (document.itemKind() == ItemKind::Invoice)
        row.set(skuchb::cislouc, key);
    else if (module[symods::ispres])
        row.set(skpzhb::cislopr, key);
    // A text item has no card, and takes the code of the document, of the module or the first of the list.
    if (document.itemKind() != ItemKind::Delivery) {
        const Record card = type == u"NE" ? Record() : cardOf(unit, row).row;
        row.set(skpzhb::dphkod, URCIDPH(unit, header[sypohb::dphkod], receipt, card));
    }
    return row;
}

namespace {

/// What every save of an item asks first: a listed card with its group, a location still open where the
/// quantity of goods changes, and a code at all.
bool passesCardAndLocation(const EditedItem& entry, const Record& row) {
    EditedDocument& document = entry.document;
    const Card card = cardOf(document.unit(), row);
    // An unknown or missing code has no card to lack a group: that is told below.
    const bool cardFound =
        !card.isFree() && card.row.has(card_fields::kod) && !card.row[card_fields::kod].isEmpty();
    if (cardFound && card.row.has(card_fields::kodz) && card.row[card_fields::kodz].isEmpty())
        return refuse("XXCISL", 21);
    const bool quantityChanged =
        entry.isNew() || row[skpzhb::mnoz] != storedQuantity(document, document.items().record());
    if (row[skpzhb::typ] == u"SK" && quantityChanged && locationIsClosed(document, row))
        return refuse("POLOZKY", entry.isNew() ? 3 : 4);
    if (row[skpzhb::kod].isEmpty())
        return refuse("POLOZKY", 5);
    return true;
}

} // namespace

bool checkItem(const EditedItem& entry) {
    EditedDocument& document = entry.document;
    const Unit& unit = document.unit();
    const Record& row = entry.item;
    if (isRequest(document) && tooManySerialNumbers(document, row))
        return refuse("POLOZKY", 51);
    if (!passesCardAndLocation(entry, row))
        return false;
    if (!isAvailable(document, row)) {
        const bool warnOnly = unit.moduleRow()[symods::typm] == u"P" && Ispris("PODSTAV", placeOf(unit));
        tellShortage(6, freeStockOf(unit, row[skpzhb::lokace], row[skpzhb::kod]), row[skpzhb::mjedn]);
        if (!warnOnly)
            return false;
    }
    if (!isRequest(document) && correctsTooMuch(document, row))
        return refuse("POLOZKY", 72);
    if (!Ispris("NULNAKCENA", placeOf(unit)) && row[skpzhb::skstr] && row[skpzhb::dcena].isZero() &&
        !uninvoicedQuantity(document, row).isZero() && row[skpzhb::typ] == u"SK")
        return refuse("POLOZKY", 7);
    if (belowStockPrice(document, row)) {
        Chyba("POLOZKY", 8);
        if (Ispris("NADCENOU", {.module = "SK"}))
            return false;
    }
    if (row[skpzhb::stredisko].isEmpty() && NUTNESTR(unit.firm(), unit.sets().stock))
        return refuse("POLOZKY", 9);
    if (exceedsCeiling(entry) &&
        !(Ispris("NADSTROP", placeOf(unit)) ? Chyba("POLOZKY", 76) : refuse("POLOZKY", 77)))
        return false;
    if (entry.saldoShown.value_or(false) && row.has(skuchb::saldo) && row[skuchb::saldo].isEmpty())
        return refuse("UCKONT", 6);
    return true;
}

bool saveItemAsTyped(EditedItem& entry) {
    EditedDocument& document = entry.document;
    const Unit& unit = document.unit();
    Record row = entry.item;
    if (!passesCardAndLocation(entry, row))
        return false;
    if (row[skpzhb::stredisko].isEmpty() && NUTNESTR(unit.firm(), unit.sets().stock))
        return refuse("POLOZKY", 9);
    PLNPOLS(row, document.header());
    if (callSetting(document, "PREDULPOL").isEmpty())
        return false;
    const bool isNew = entry.isNew();
    stampItem(row, isNew);
    if (isNew)
        document.addItem(row);
    else
        document.replaceItem(row);
    document.entersInvoicedSums(row[document.itemKey()]);
    document.seekItem(row.padded(document.itemKey()));
    callSetting(document, "POULPOL");
    entry.item = row;
    entry.aktpol = row[document.itemKey()];
    return true;
}

bool ulozpol(EditedItem& entry) {
    const HoldReads held(*entry.reads);
    if (!checkItem(entry))
        return false;
    EditedDocument& document = entry.document;
    const bool isNew = entry.isNew();
    const RunningTotals before = document.totals;
    Record row = entry.item;
    if (!permitOnSave(entry, row))
        return false;
    fillHomeAmounts(document, row);
    PLNPOLS(row, document.header());
    fillStockValue(document, row);
    row.set(skpzhb::mnoz, row[skpzhb::mnoz].abs());
    if (callSetting(document, "PREDULPOL").isEmpty()) {
        document.totals = before;
        return false;
    }
    stampItem(row, isNew);
    if (isNew)
        document.addItem(row);
    else
        document.replaceItem(row);
    kontrnezaokrcenu(document);
    document.seekItem(row.padded(document.itemKey()));
    callSetting(document, "POULPOL");
    entry.item = row;
    entry.aktpol = row[document.itemKey()];
    // What was read for this item is of no use to the next one, and would grow old.
    entry.reads->clear();
    return true;
}

} // namespace tavelorn
