/*
 * Replaces a production order's items with the components to issue, and chooses the product that
 * the order makes. Components are gathered as Source rows, from the set definition or from the
 * order item, and writeItem turns each into an item and returns its amount. The callers feed these
 * amounts back as the base for work rows priced as a share, so the order of writing decides the
 * prices. VYBERZDOC sets kodsest and doklno, the two header fields from which PLNOBJDOC finds its
 * source.
 */
#include "stock/production/production_fill.h"

#include "codelists/lists/symocisl.h"
#include "core/access/rights.h"
#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "core/writes/working_copy.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skvkus.h"
#include "handles/sypohb.h"
#include "pricing/card.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/lines/line_filling.h"
#include "pricing/terms.h"

namespace tavelorn {
namespace {

/// What a set definition row or an order component says of the item it becomes.
struct Source {
    // The type SK marks a stock item; writeItem looks up other types as VK work. The three price
    // fields below count only for work rows.
    QString type;
    QString code;
    Decimal quantity;
    bool percentage = false; ///< `cenatyp`
    Decimal percent;         ///< `cenaproc`
    bool discounted = false; ///< `slevtyp`
};

// The eight places after module and unit hold the document's number. All Z there marks a row that
// is not stored yet, which clearItems may simply remove.
bool isProvisional(const QString& key) {
    return key.mid(4, 8) == u"ZZZZZZZZ";
}

/// Empties the item copy. Rows that are stored already are cancelled, so that the save takes them off the
/// order instead of leaving them beside the new ones.
void clearItems(EditedDocument& order) {
    Cursor all = order.items().clone();
    all.setTest(nullptr);
    for (const Record& row : all.all().records()) {
        const QString key = row[skpzhb::cislopz];
        // Removing and updating act on the row where the cursor stands, so each row is found again
        // by its key first.
        if (!all.locate([&](const Record& each) { return each[skpzhb::cislopz] == key; }))
            continue;
        if (isProvisional(key))
            all.remove();
        else if (!row[skpzhb::zruseno])
            all.update(Record(row).set(skpzhb::zruseno, true).set(skpzhb::zmena, true));
    }
    order.sumTotals();
}

/// Writes one component to issue (`ZAPISREC`); the line amount that it adds to the stock sum.
Decimal writeItem(EditedDocument& order, const Source& source, Decimal stockSum) {
    const Unit& unit = order.unit();
    const Record& header = order.header();
    Record item = order.items().newRecord();
    item.set(skpzhb::cislopz, order.nextItemKey())
        .set(skpzhb::typ, source.type)
        .set(skpzhb::lokace, header[sypohb::zlokace])
        .set(skpzhb::skstr, false)
        .set(skpzhb::ucstr, PLNUCSTR(unit, false))
        .set(skpzhb::kod, source.code)
        .set(skpzhb::mnoz, source.quantity)
        .set(skpzhb::stredisko, header[sypohb::stredisko])
        .set(skpzhb::projekt, header[sypohb::projekt]);
    const bool stock = source.type == u"SK";
    const Card card = cardOf(unit, stock ? "SK" : "VK", source.code);
    // An unknown code is reported, yet the item is still added with its code and quantity, so the
    // user sees which component has no card. NULUJ and the share pricing are skipped for it.
    if (card.code().isEmpty()) {
        Chyba("DOKLAD", stock ? 14 : 15);
    } else {
        NULUJ(unit, header, item, source.code, {.imported = true});
        // Set a second time so that the source's quantity stands whatever NULUJ leaves in the
        // field.
        item.set(skpzhb::mnoz, source.quantity);
        // The share becomes the unit price, and PLNCENU then works out the item's other amounts
        // from it. The discount passed is 0, so a discounted row gets the same price here as one
        // without discount.
        if (!stock && source.percentage) {
            item.set(skpzhb::djcena, VYKONCENA(stockSum, source.percent, source.discounted, 0));
            PLNCENU(unit, item, currencyOf(header),
                    {.gross = card.row.has(card_fields::sdph) && bool(card.row[card_fields::sdph])});
        }
    }
    PLNPOLS(item, header);
    order.addItem(item);
    return item[skpzhb::dcena];
}

} // namespace

Decimal VYKONCENA(Decimal stockSum, Decimal percentage, bool discounted, Decimal discount) {
    // For a stock sum of 2000 and 15 percent the price is 300. With a discount of 10 it is 2000 *
    // 15 * 90 / 10000 = 270.
    if (!discounted)
        return stockSum * percentage / 100;
    return stockSum * percentage * (100 - discount) / 10000;
}

void PLNCISKOMP(EditedDocument& order) {
    clearItems(order);
    const Unit& unit = order.unit();
    const QString product = order.header()[sypohb::kodsest];
    Cursor definition = unit.firm().open(skvkus::table.inSet(unit.sets().stock), "dkod");
    Decimal stockSum;
    // Stock must be written first, because its amounts form the base of the shares. Work amounts
    // are not added: with stock of 500 and 300, each work row at 10 percent is priced at 80,
    // whatever their order.
    for (const char* type : {"SK", "VK"}) {
        std::vector<Source> sources;
        for (const Record& row : definition.startingWith(product, type)) {
            if (!row[skvkus::zruseno])
                sources.push_back({row[skvkus::typ], row[skvkus::kompkod], row[skvkus::mnoz],
                                   row[skvkus::cenatyp], row[skvkus::cenaproc], row[skvkus::slevtyp]});
        }
        for (const Source& source : sources) {
            const Decimal amount = writeItem(order, source, stockSum);
            if (source.type == u"SK")
                stockSum += amount;
        }
    }
}

void PLNOBJKOMP(EditedDocument& order, const QString& request) {
    clearItems(order);
    const Unit& unit = order.unit();
    const QString key = request.isEmpty() ? QString(order.header()[sypohb::doklno]) : request;
    Decimal pieces = 1;
    // Without JENVZORMN a component of 2 for an order item of 5 pieces is issued as 10. The factor
    // stays 1 when the item is not found.
    if (!Ispris("JENVZORMN", {.module = "VY"})) {
        Cursor requests = unit.open(skpzhb::table, "cislopz");
        if (requests.seek(key))
            pieces = requests[skpzhb::mnoz];
    }
    Cursor components = unit.open(skkomp::table, "cislopz");
    std::vector<Source> sources;
    for (const Record& row : components.startingWith(Prefix{key})) {
        if (row[skkomp::zruseno] || !row[skkomp::cislouc].isEmpty())
            continue;
        sources.push_back({row[skkomp::typ], row[skkomp::kod], row[skkomp::mnoz] * pieces,
                           row[skkomp::cenatyp], row[skkomp::cenaproc], row[skkomp::slevtyp]});
    }
    // A work row priced as a share takes its base from every row before it, stock and work alike.
    Decimal sum;
    // The base grows with each row: after stock of 500, a work row of one piece at 10 percent
    // costs 50, and the next one like it 55.
    for (const Source& source : sources)
        sum += writeItem(order, source, sum);
}

bool VYBERZDOC(EditedDocument& order, int& copies) {
    const Unit& unit = order.unit();
    Record& header = order.header();
    Cursor requests = unit.open(skpzhb::table, "cislopz");
    Cursor left = MkDoc(requests);
    Cursor cards = unit.firm().open(skcisl::table.inSet(unit.sets().items), "kod");
    Cursor headers = openHeaders(unit);
    // Ordered by doklno, so that the production orders of one item can be read by its key below.
    headers.orderBy("doklno");
    const QString source = header[sypohb::odoklad].text().trimmed();
    for (const Record& item : requests.startingWith(Prefix{source})) {
        // An empty odoklad would match every item, so it rejects each row and the search ends in
        // the message for no product. An item also needs a card with rozklad set.
        if (source.isEmpty() || item[skpzhb::zruseno] || item[skpzhb::typ] != u"SK" ||
            !cards.seek(QString(item[skpzhb::kod])) || !cards[skcisl::rozklad])
            continue;
        const QString key = item[skpzhb::cislopz];
        Decimal made;
        for (const Record& made_ : headers.startingWith(key)) {
            if (made_.padded(sypohb::doklad).startsWith(unit.module()))
                made += made_[sypohb::kssest];
        }
        // `left` holds the open rest instead of the ordered quantity: 10 ordered and 7 in
        // production orders leave 3. Items made in full do not appear.
        const Decimal rest = item[skpzhb::mnoz] - made;
        if (rest <= 0)
            continue;
        left.insert(left.newRecord().copyFrom(item).set(skpzhb::mnoz, rest));
    }
    if (left.rowCount() == 0) {
        header.set(sypohb::kodsest, QString());
        Chyba("DOKLAD", 13);
        return false;
    }
    const QString product = header[sypohb::kodsest];
    // When the product is not among the open items the user picks one, and only kodsest is set.
    // The description, doklno, quantity and copies are filled only by a call that finds kodsest in
    // `left`.
    if (!left.locate([&](const Record& row) { return row[skpzhb::kod] == product; })) {
        if (const std::optional<Record> chosen =
                pickRow(left.clone(), {.kind = "VKOD", .caption = "Výběr výrobků z objednávky"});
            chosen && !(*chosen)[skpzhb::kod].isEmpty())
            header.set(sypohb::kodsest, (*chosen)[skpzhb::kod]);
        return !header[sypohb::kodsest].isEmpty();
    }
    const Record item = left.record();
    header.set(sypohb::popsest, item[skpzhb::popis])
        .set(sypohb::doklno, item[skpzhb::cislopz])
        .set(sypohb::fdevcastka, item[skpzhb::cena] - item[skpzhb::cenadph]);
    // With rozklvyr an open rest of 6 becomes one order of 6. Without it, each order makes 1 piece
    // and `copies` is 6.
    const bool whole = cards.seek(product) && cards[skcisl::rozklvyr];
    header.set(sypohb::kssest, whole ? item[skpzhb::mnoz] : Decimal(1));
    copies = whole ? 1 : item[skpzhb::mnoz].toInt();
    return true;
}

void PLNOBJDOC(EditedDocument& order) {
    const QString request = order.header()[sypohb::doklno];
    if (request.trimmed().isEmpty()) {
        PLNCISKOMP(order);
        return;
    }
    Cursor components = order.unit().open(skkomp::table, "cislopz");
    // One row found under the key is enough to take the order item's components. Otherwise the
    // definition of kodsest is used, so the product must be set by then.
    if (components.seek(Prefix{request}))
        PLNOBJKOMP(order, request);
    else
        PLNCISKOMP(order);
}

} // namespace tavelorn
