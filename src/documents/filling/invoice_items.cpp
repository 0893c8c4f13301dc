/*
 * Turns the items of a source document into items of the invoice being written. PLNUCDOKL picks a
 * filler by the type of the source's module: delivery notes go by their layers not yet invoiced,
 * invoices through PLNDOBRPOL, everything else by order lines. Orders and delivery notes both end
 * in appendItem, which prices one order line, appends the row and copies its serial numbers and
 * components under the same new item key. One SourceDetails serves a whole filling. For orders,
 * the reads that orderReads lists may already be held by the document, and fillFromOrder then uses
 * those.
 */
#include "documents/filling/invoice_items.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/filling/credit_items.h"
#include "documents/filling/intervention_types.h"
#include "documents/filling/item_target.h"
#include "documents/filling/source_rows.h"
#include "handles/skcisl.h"
#include "handles/skdjed.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/sztypy.h"
#include "handles/uckodz.h"
#include "handles/vkcisl.h"
#include "platform/tables/held_reads.h"
#include "pricing/amounts/currency.h"
#include "pricing/amounts/vat.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/prices/price_engine.h"
#include "rules/module_kinds.h"

namespace tavelorn {
namespace {

/// The serial numbers, layers and components of the source documents' items: a filler reads each
/// document's once, not once an item.
struct SourceDetails {
    explicit SourceDetails(const Unit& unit)
        : numbers(unit, skschb::table, "cislopz", skschb::cislopz),
          layers(unit, skrohb::table, "cislopz", skrohb::cislopz),
          components(unit, skkomp::table, "cislopz", skkomp::cislopz) {}
    SourceRows numbers, layers, components;
};

// Declared ahead for the fillers; the definition stands in the second unnamed namespace below,
// which within one source file is the same namespace as this one.
void appendItem(ItemTarget& target, const Record& request, Decimal mnoz, const InvoicingTerms& terms,
                SourceDetails& details);

/// How much of an order line the unit invoices now; 0 for nothing.
class DueQuantity {
public:
    // The setting FAKTMNOZ names a function that is evaluated once, here, and returns the text of
    // a formula; that formula is then evaluated for each line. It is looked up only when bezdod is
    // set and povol is not 1, the one case in which of() reaches it. The unit is kept by reference
    // and must outlive this object.
    explicit DueQuantity(const Unit& unit) : unit_(unit), settings_(unit.row()) {
        if (settings_[syjedn::bezdod] && settings_[syjedn::povol] != 1) {
            if (const QString function = IsprisText("FAKTMNOZ", placeOf(unit)); !function.isEmpty())
                formula_ = Formula(Formula(function + "()").evaluate().as<QString>());
        }
    }

    Decimal of(const Record& line) const {
        // What is delivered but not yet invoiced: 5 delivered and 3 invoiced leave 2. It is
        // negative when more was invoiced than delivered.
        const Decimal delivered = line[skpzhb::dodano] - line[skpzhb::mnozuc];
        if (line[skpzhb::typ] != u"SK") {
            // Types other than SK count released and delivered together, capped at the ordered
            // quantity. Of 10 ordered and 3 invoiced, 4 released and 5 delivered give 9 - 3 = 6;
            // with 8 released the sum 13 exceeds 10, so 10 - 3 = 7.
            const Decimal done = line[skpzhb::mnpovo] + line[skpzhb::dodano];
            if (line[skpzhb::mnpovo].isZero() && delivered <= 0)
                return 0;
            return done > line[skpzhb::mnoz] ? line[skpzhb::mnoz] - line[skpzhb::mnozuc]
                                             : done - line[skpzhb::mnozuc];
        }
        // Without bezdod, SK lines are invoiced only as far as they are delivered, whatever is
        // released.
        if (!settings_[syjedn::bezdod])
            return delivered > 0 ? delivered : Decimal(0);
        const bool open = isLocationOpen(unit_, line[skpzhb::lokace]);
        if (settings_[syjedn::povol] == 1) {
            if (!((!line[skpzhb::mnpovo].isZero() && open) || delivered > 0))
                return 0;
            // The released quantity counts only at an open location, the delivered rest at any.
            // With 4 released and 2 delivered but not invoiced, an open location gives 6 and a
            // closed one 2.
            return (open ? line[skpzhb::mnpovo] : Decimal(0)) + delivered;
        }
        if (!open)
            return 0;
        // Without a formula the whole uninvoiced rest is due, delivered or not. A formula's result
        // is passed on unchecked, so the caller's test for a quantity above zero also covers a
        // negative one.
        return formula_.isEmpty() ? line[skpzhb::mnoz] - line[skpzhb::mnozuc]
                                  : formula_.evaluate(line).as<Decimal>();
    }

private:
    const Unit& unit_;
    const Record& settings_;
    Formula formula_;
};

/// The lines of an order in key order, or in the order of the tag that TRIDXALI names.
std::vector<Record> orderLines(const Unit& unit, const DocumentNumber& source) {
    Cursor lines = unit.open(skpzhb::table, "cislopz");
    const QString tag = IsprisText("TRIDXALI", placeOf(unit)).trimmed();
    // A tag that the table does not have is treated like an empty setting, and the lines come in
    // key order.
    if (tag.isEmpty() || !lines.hasTag(tag))
        return lines.startingWith(source).records();
    // In the tag's order the lines of one document need not stand together, so the whole table is
    // walked and the lines of other documents are left out.
    lines.orderBy(tag);
    std::vector<Record> found;
    for (const Record& line : lines.all()) {
        if (source.owns(line[skpzhb::cislopz]))
            found.push_back(line);
    }
    return found;
}

/// Which items of a source the invoice takes, by their invoicing type, and which it prices anew. A service
/// invoices here only the types that name this series, and prices anew those that say so; every other source
/// gives all its items, priced anew under AKTDJCENU.
class InvoicedTypes {
public:
    InvoicedTypes(const Unit& unit, const DocumentNumber& source, const Record& sourceModule) {
        // Only a source module of type S is looked up by types. For the others allowsAll_ keeps
        // its initial true and AKTDJCENU decides the repricing of all lines alike.
        if (sourceModule[symods::typm] != u"S") {
            repricesAll_ = Ispris("AKTDJCENU", placeOf(unit));
            return;
        }
        // With FADLETYPU set for the source's unit, the defaults stay: every line is taken and
        // none is priced anew.
        if (Ispris("FADLETYPU", {.module = source.module(), .unit = source.unit(), .firm = &unit.firm()}))
            return;
        std::optional<Cursor> types = interventionTypes(unit.firm(), source.module());
        if (!types)
            return;
        for (const Record& type : types->all()) {
            // A type counts only if it names both the module and the number of the invoicing unit.
            // Types that point to another series are thereby left out of the invoice, unless no
            // type at all points here.
            if (type[sztypy::fmodul] != unit.module() || type[sztypy::fjednno] != unit.number())
                continue;
            allowed_ << type[sztypy::typ];
            if (type[sztypy::fprepcenu])
                repriced_ << type[sztypy::typ];
        }
        // When no type names this series, the lines are not restricted. repriced_ is then empty
        // too, so nothing is priced anew.
        allowsAll_ = allowed_.isEmpty();
    }

    bool allows(const Record& line) const { return allowsAll_ || allowed_.contains(line[skpzhb::skp]); }
    bool reprices(const Record& line) const { return repricesAll_ || repriced_.contains(line[skpzhb::skp]); }

private:
    bool allowsAll_ = true;
    bool repricesAll_ = false;
    QStringList allowed_, repriced_;
};

bool askVatFromCards(const Unit& unit) {
    // The message is raised only where AKTDPHK is set, since the second operand is not evaluated
    // otherwise. Callers ask once per filling, after they know that there is something to fill.
    return Ispris("AKTDPHK", placeOf(unit, "SK")) && Chyba("DOKLAD", 99);
}

/// The order's lines and what hangs on them, read in one round trip to a server: each is the first read that
/// the filling makes of its table.
std::vector<std::function<void()>> orderReads(const EditedDocument& invoice, const DocumentNumber& source) {
    // The returned functions keep this reference, so they must not be run after the invoice and
    // its unit are gone. Their results are thrown away: they run only for the reads they make,
    // which must match those of the filling itself.
    const Unit& unit = invoice.unit();
    const bool serialNumbers = invoice.hasSerialNumberCopy(), components = invoice.hasComponentCopy();
    return {
        [&unit, source] { orderLines(unit, source); },
        [&unit, source, serialNumbers] {
            if (!serialNumbers)
                return;
            // The firm's comment decides whether serial numbers come from the layers or from their
            // own table. copySerialNumbers makes the same choice, and the two must agree or the
            // wrong table is read ahead.
            SourceDetails details(unit);
            (unit.firm().comment().contains("SCROHB") ? details.layers : details.numbers).of(source.text());
        },
        [&unit, source, components] {
            if (components)
                SourceDetails(unit).components.of(source.text());
        }};
}

void fillFromOrder(ItemTarget& target, const DocumentNumber& source, const Record& sourceModule) {
    const Unit& unit = target.unit();
    SourceDetails details(unit);
    // What the invoice's opening read ahead, when it did
    HeldReads own;
    // Reads held by the document are preferred; otherwise the local object holds them for this
    // call. It is declared before the reference and the holder below, and so outlives both.
    HeldReads& held = target.document.sourceReads ? *target.document.sourceReads : own;
    held.readAhead(orderReads(target.document, source));
    const HoldReads holding(held);
    const std::vector<Record> items = orderLines(unit, source);
    if (items.empty())
        return;
    // Asked only after the check for an empty source, so that a document without lines raises no
    // message.
    const bool vatFromCards = askVatFromCards(unit);
    const InvoicedTypes types(unit, source, sourceModule);
    const bool fromService = sourceModule[symods::typm] == u"S";
    const Record& module = unit.moduleRow();
    // Where this holds, a service gives everything except NE lines, while any other source gives
    // SK lines only.
    const bool goodsOnly = keepsInvoiceItems(module) && !module[symods::uchlav];
    const DueQuantity due(unit);
    for (const Record& line : items) {
        // Cancelled lines, lines invoiced in full and lines of a type not invoiced here drop out
        // before their due quantity is worked out, which may mean evaluating a formula.
        if (line[skpzhb::zruseno] || (line[skpzhb::mnoz] - line[skpzhb::mnozuc]).isZero() ||
            !types.allows(line))
            continue;
        const QString type = line[skpzhb::typ];
        if (goodsOnly && (fromService ? type == u"NE" : type != u"SK"))
            continue;
        const Decimal quantity = due.of(line);
        if (quantity <= 0)
            continue;
        // These lines keep the order's price even when their type is to be priced anew: NE, and VK
        // whose code begins with UHR.
        const bool keepsPrice = type == u"NE" || (type == u"VK" && line[skpzhb::kod].startsWith(u"UHR"));
        appendItem(target, line, quantity,
                   {.vatFromCards = vatFromCards, .reprice = types.reprices(line) && !keepsPrice}, details);
    }
}

void fillFromDeliveryNote(ItemTarget& target, const DocumentNumber& source) {
    const Unit& unit = target.unit();
    Cursor layers = unit.open(skrohb::table, "cislozb");
    std::vector<Record> waiting;
    for (const Record& layer : layers.startingWith(source)) {
        // A layer that carries an invoice number is already invoiced, so filling again from the
        // same note takes only the remaining layers.
        if (layer[skrohb::cislouc].isEmpty() && !layer[skrohb::mnoz].isZero())
            waiting.push_back(layer);
    }
    if (waiting.empty())
        return;
    // The note's items come from orders, whose module prices them as it says.
    const InvoicingTerms terms{.vatFromCards = askVatFromCards(unit),
                               .reprice = Ispris("AKTDJCENU", placeOf(unit))};
    Cursor requests = unit.open(skpzhb::table, "cislopz");
    SourceDetails details(unit);
    for (const Record& layer : waiting) {
        // The quantity comes from the layer, the rest from the order line it belongs to. A layer
        // whose order line is not found gives no item. Two layers of one line give two items, each
        // with its own quantity.
        if (requests.seek(layer[skrohb::cislopz]))
            appendItem(target, Record(requests.record()), layer[skrohb::mnoz], terms, details);
    }
}

void fillFromInvoice(ItemTarget& target, const DocumentNumber& source) {
    const Record& module = target.unit().moduleRow();
    if (keepsInvoiceItems(module) && module[symods::typm] == u"I")
        return;
    const bool withGoods = Ispris("KOPIRUJSK", placeOf(target.unit(), "FV"));
    Cursor items = target.unit().open(skuchb::table, "cislouc");
    for (const Record& item : items.startingWith(source).records()) {
        // SK items are left out unless KOPIRUJSK is set. The items are read into a list before the
        // loop, so it does not run over a table that is being added to.
        if (!item[skuchb::zruseno] && (withGoods || item[skuchb::typ] != u"SK"))
            PLNDOBRPOL(target, item, item[skuchb::mnoz], CreditMode::FromInvoice);
    }
}

// One item

Card cardFor(const Unit& unit, const Record& line) {
    return cardOf(unit, line[skpzhb::typ], line[skpzhb::kod]);
}

Decimal distributedQuantity(const Unit& unit, const Record& request, Decimal quantity) {
    if (request[skpzhb::typ] != u"SK")
        return request[skpzhb::distmnoz];
    Cursor measures = unit.open(skdjed::table, "kod");
    measures.setTest([](const Record& measure) { return !measure[skdjed::zruseno]; });
    // Cancelled measures are invisible to the search. If none is found for the card and its
    // distribution unit, the order line's own distributed quantity is taken over, even when only
    // part of the line is invoiced.
    if (!measures.seek(request[skpzhb::kod], request[skpzhb::distjedn]))
        return request[skpzhb::distmnoz];
    const Decimal factor = measures[skdjed::dmnoz];
    // With a factor of 4, a quantity of 12 gives 3 distribution units. A factor of zero gives 0
    // instead of a division by zero.
    return factor.isZero() ? Decimal(0) : quantity / factor;
}

/// A work item that settles a payment points to the order that it settles.
QString settledDocument(const Unit& unit, const Card& card, const Record& request) {
    if (!card.isWork())
        return {};
    Cursor codes = unit.open(uckodz::table, "kodz");
    if (!codes.seek(card.row[vkcisl::kodz]) || !codes[uckodz::uhrada])
        return {};
    // An item key begins with the number of its document, so cutting it to that width gives the
    // order.
    return request[skpzhb::cislopz].left(DocumentNumber::width);
}

void copySerialNumbers(ItemTarget& target, const Record& request, const QString& key,
                       SourceDetails& details) {
    Cursor* numbers = target.document.serialNumbers();
    if (!numbers)
        return;
    const Unit& unit = target.unit();
    if (!unit.firm().comment().contains("SCROHB")) {
        for (const Record& number : details.numbers.of(request[skpzhb::cislopz])) {
            // Numbers that are cancelled or already belong to an invoice stay behind; the others
            // are copied, and the source rows are not changed.
            if (number[skschb::zruseno] || !number[skschb::cislouc].isEmpty())
                continue;
            Record copy = numbers->newRecord().copyFrom(number);
            copy.set(skschb::cislouc, key).set(skschb::nrrec, 0).set(skschb::zmena, true);
            if (copy[skschb::urrez].isEmpty())
                copy.set(skschb::urrez, "P");
            numbers->insert(copy);
        }
        return;
    }
    for (const Record& layer : details.layers.of(request[skpzhb::cislopz])) {
        if (!layer[skrohb::cislouc].isEmpty() || layer[skrohb::scislo].isEmpty())
            continue;
        // A second cursor does the searching and updating, so the one used for inserting is not
        // moved.
        Cursor same = numbers->openAgain();
        const bool merged = same.locate([&](const Record& row) {
            return row[skschb::cislopz] == layer[skrohb::cislopz] && row[skschb::cislouc] == key &&
                   row[skschb::scislo] == layer[skrohb::scislo];
        });
        // Several layers can carry the same serial number. Two layers of 1 with one number become
        // a single row with the quantity 2, not two rows.
        if (merged) {
            same.update({{skschb::mnoz, same[skschb::mnoz] + layer[skrohb::mnoz]}});
            continue;
        }
        Record copy = numbers->newRecord().copyFrom(layer);
        numbers->insert(copy.set({{skschb::cislouc, key}, {skschb::cislozb, key}, {skschb::zmena, true}}));
    }
}

void copyComponents(ItemTarget& target, const Record& request, const QString& key, SourceDetails& details) {
    Cursor* components = target.document.components();
    if (!components)
        return;
    for (const Record& component : details.components.of(request[skpzhb::cislopz])) {
        // The same rule as for serial numbers: only components neither cancelled nor already on an
        // invoice are copied.
        if (component[skkomp::zruseno] || !component[skkomp::cislouc].isEmpty())
            continue;
        Record copy = components->newRecord().copyFrom(component);
        components->insert(copy.set(skkomp::cislouc, key).set(skkomp::nrrec, 0).set(skkomp::zmena, true));
    }
}

} // namespace

void PLNUCDOKL(ItemTarget& target, const DocumentNumber& source) {
    const Record sourceModule = moduleRowOf(target.unit(), source.module());
    // Orders, services and any type other than D and F take the last branch. fillingReads tests
    // the same two types, so a new branch here needs a look there.
    const QString kind = sourceModule[symods::typm];
    if (kind == u"D")
        fillFromDeliveryNote(target, source);
    else if (kind == u"F")
        fillFromInvoice(target, source);
    else
        fillFromOrder(target, source, sourceModule);
}

std::vector<std::function<void()>> fillingReads(const EditedDocument& invoice, const DocumentNumber& source) {
    const QString kind = moduleRowOf(invoice.unit(), source.module())[symods::typm];
    // Only the order filler has reads to make ahead; for the other two the list is empty.
    if (kind == u"D" || kind == u"F")
        return {};
    return orderReads(invoice, source);
}

void PLNUCPOL(ItemTarget& target, const Record& request, Decimal mnoz, const InvoicingTerms& terms) {
    // These details live for one call, so calling this in a loop reads the source's rows again for
    // each item, which PLNUCDOKL avoids.
    SourceDetails details(target.unit());
    appendItem(target, request, mnoz, terms, details);
}

namespace {

void appendItem(ItemTarget& target, const Record& request, Decimal mnoz, const InvoicingTerms& terms,
                SourceDetails& details) {
    const Unit& unit = target.unit();
    const Record& header = target.header();
    const Record& module = unit.moduleRow();
    const Card card = cardFor(unit, request);
    const bool receipt = request[skpzhb::skstr];
    const QString key = target.document.nextItemKey();

    Currency currency = currencyOf(header);
    // From here on an empty currency code means home currency; the whole-rest branch below relies
    // on it.
    if (currency.code == unit.homeCurrency())
        currency.code.clear();
    Decimal price = request[skpzhb::djcena];
    bool priceChanged = false;
    if (terms.reprice) {
        Terms prices = termsOf(header);
        prices.currency = currency;
        price = URCI_CENU(unit, card, prices, {.receipt = receipt, .quantity = mnoz}).amount;
        // Set even if the new price equals the old one, which rules out taking over the order's
        // totals below. The function of URCIFADJC, in contrast, counts as a change only when its
        // price differs.
        priceChanged = true;
    }
    if (const QString function = IsprisText("URCIFADJC", placeOf(unit)).trimmed(); !function.isEmpty()) {
        const Decimal own =
            Formula(function + "(klic)").with("klic", request[skpzhb::cislopz]).evaluate().number();
        if (own != price) {
            price = own;
            priceChanged = true;
        }
    }

    // The header's VAT code wins over everything. Without it the card's code is used if that was
    // agreed and the card is not a free one, else the order line's.
    QString vat = header[sypohb::dphkod];
    if (vat.isEmpty())
        vat = terms.vatFromCards && !card.isFree() ? card.row[receipt ? skcisl::dphnak : skcisl::dphprod]
                                                   : request[skpzhb::dphkod];

    Record row = target.newRecord();
    // These fields have the same names in the order line and the invoice item, so the order's
    // field handles serve for both rows.
    for (const Field<QString> field : {skpzhb::typ, skpzhb::lokace, skpzhb::kod, skpzhb::popis, skpzhb::mjedn,
                                       skpzhb::zeme, skpzhb::stredisko, skpzhb::projekt, skpzhb::distjedn})
        row.set(field, request[field]);
    row.set({{skuchb::cislopz, request[skpzhb::cislopz]},
             {skuchb::cislouc, key},
             {skuchb::skstr, receipt},
             {skuchb::mnoz, mnoz},
             {skuchb::datum, session().gdatum},
             {skuchb::ucstr, module[symods::skstr] == 2 ? request[skpzhb::ucstr] : PLNUCSTR(unit, receipt)},
             {skuchb::dphkod, vat},
             {skuchb::djcena, price},
             {skuchb::sleva, request[skpzhb::sleva]},
             {skuchb::esleva, request[skpzhb::esleva]},
             {skuchb::snc, request[skpzhb::snc]},
             {skuchb::datusk, header[sypohb::phdat]},
             {skuchb::prkod, header[sypohb::prkod]},
             {skuchb::prno, header[sypohb::prno]},
             {skuchb::distmnoz, distributedQuantity(unit, request, mnoz)}});
    row.set(skuchb::saldo, DocumentNumber(OVEREUDPH(unit, vat, settledDocument(unit, card, request))));

    // When the item takes all that is left of the line at an unchanged price and VAT code, its
    // totals are the order's minus those already invoiced. If 3 pieces cost 100.00 and two were
    // invoiced for 66.67, the last gets 33.33, and the invoices add up to the order without a
    // rounding difference.
    const bool wholeRest = Ispris("OBJCENA", placeOf(unit)) && !priceChanged &&
                           mnoz == request[skpzhb::mnoz] - request[skpzhb::mnozuc] &&
                           vat == request[skpzhb::dphkod];
    if (wholeRest) {
        const Decimal total = request[skpzhb::dcena] - request[skpzhb::ucena];
        const Decimal tax = request[skpzhb::dcenadph] - request[skpzhb::ucenadph];
        row.set(skuchb::dcena, total).set(skuchb::dcenadph, tax);
        if (currency.code.isEmpty()) {
            row.set(skuchb::cena, total).set(skuchb::cenadph, tax);
        } else {
            // The tax in home currency is computed from the converted total, not converted from
            // the foreign tax, so that it agrees with the home amount after rounding.
            const Decimal home = VRATCENU(unit, total, currency.code, currency.rate, 2);
            row.set(skuchb::cena, home).set(skuchb::cenadph, ZJDPH(unit, home, vat, {.places = 2}).amount);
        }
    } else {
        PLNCENU(unit, row, currency,
                {.gross = !card.isFree() && !receipt && isPricedGross(card, row),
                 .perDistributionUnit = isPricedPerDistributionUnit(unit, header)});
        const bool turned =
            module[symods::skstr] == 2 ? row[skuchb::skstr] != row[skuchb::ucstr] : DOBRTEST(unit, receipt);
        // The four amounts change sign together, so total and tax keep matching. Only amounts from
        // PLNCENU are turned.
        if (turned) {
            for (const Field<Decimal> amount :
                 {skuchb::dcena, skuchb::dcenadph, skuchb::cena, skuchb::cenadph})
                row.set(amount, -row[amount]);
        }
    }
    // For a receipt this is the home total less its tax, without a sign: 121 with 21 tax gives
    // 100, and so does a turned -121 with -21.
    row.set(skuchb::skcena, receipt ? (row[skuchb::cena] - row[skuchb::cenadph]).abs() : Decimal(0));
    row.set(skuchb::opravil, quantityText(mnoz));
    target.append(row);
    // Both copies carry the key of the item appended just before, which is what ties them to it.
    copySerialNumbers(target, request, key, details);
    copyComponents(target, request, key, details);
}

} // namespace

} // namespace tavelorn
