/*
 * Lays out the detail windows for items of production orders and values the parts that are
 * received back. vypol01, vypols1 and vypols2 build their fields from common helpers; of the
 * three, only vypols2 has the akod field, whose control offers the codes and prices the item anew
 * when one is chosen. On saving, returnDefective checks that code and, under VRATVADNE, replaces
 * the price with the cost of the issued component that comes back.
 */
#include "stock/production/production_items.h"

#include "core/messages.h"
#include "documents/framework/basepol.h"
#include "documents/framework/item_fields.h"
#include "documents/framework/field_controls.h"
#include "handles/card_fields.h"
#include "handles/skpore.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/values/array.h"
#include "pricing/card.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/lines/line_quantity.h"
#include "pricing/prices/price_engine.h"
#include "pricing/prices/stock_prices.h"

namespace tavelorn {

using namespace item_fields;

namespace {

// These texts are both the page captions and the keys that assign fields to pages, so a layout and
// its fields must use the same constant. The mark \< precedes the access key's letter.
const QString cena = "\\<Cena", pozadavky = "Po\\<žadavky", plneni = "P\\<lnění";

void addTop(ItemLayout& layout) {
    auto& f = layout.fields;
    f.push_back(labelled("typ", {}, "\\<Typ", "poltyp"));
    // back() means the field pushed just before, so a setting has to stay directly below its push.
    // Type and location can be chosen only while the item is new.
    f.back().editable = Editable::WhenNew;
    f.push_back(labelled("lokace", {}, "\\<Lokace", "pollokace"));
    f.back().editable = Editable::WhenNew;
    addCodeAndDescription(layout);
}

void addQuantity(ItemLayout& layout) {
    auto& f = layout.fields;
    f.push_back(labelled("mnoz", cena, "\\<Množství", "polmnoz"));
    f.push_back(labelled("mjedn", cena, "Měrná jednotk\\<a", "polmjedn"));
    // The unit of measure can be typed only for items of type NE.
    f.back().enabled = [](basepol& w) { return editable(w) && w.record()[skpzhb::typ] == u"NE"; };
}

ItemField delivered(const QString& page) {
    return {.field = "dodano",
            .page = page,
            .label = "Dodáno",
            .compute = [](basepol& w) { return Value(w.record()[skpzhb::dodano]); },
            .decimals = 3};
}

ItemField crossReference(const QString& page) {
    ItemField field = labelled("krodkaz", page, "Křížový odkaz", {});
    field.width = 20;
    field.visible = [](basepol& w) { return has(w, "KRIZAK"); };
    return field;
}

void addPlaces(ItemLayout& layout, const QString& page) {
    layout.fields.push_back(labelled("stredisko", page, "Středisk\\<o", "polstredisko"));
    layout.fields.push_back(labelled("projekt", page, "Pro\\<jekt", "polprojekt"));
}

/// A received part without its valuation code cannot be valued (STAVY 34). Under VRATVADNE it is a defective
/// part coming back: it returns the first issued component of its code that has something left to return,
/// takes that component's cost with a minus sign and leaves the active items itself.
bool returnDefective(basepol& w) {
    Record& item = w.record();
    if (!item[skpzhb::skstr])
        return true;
    // False stops the save, with or without VRATVADNE. Issued items have already left above and
    // need no code.
    if (item[skpzhb::akod].isEmpty()) {
        Chyba("STAVY", 34);
        return false;
    }
    if (!has(w, "VRATVADNE"))
        return true;
    EditedDocument& doc = w.document();
    const QString order = doc.number().text();
    if (order.isEmpty())
        return true;
    // Searches the stored items rather than the working copy, so only a component that was saved
    // as issued can be returned.
    Cursor stored = doc.storedItems();
    std::optional<Record> component;
    for (const Record& row : stored.startingWith(Prefix{order})) {
        // Of an issue of 5 with 3 already returned, 2 are open and the row qualifies; with 5
        // returned it is passed over. The product row is excluded by hlav.
        if (!row[skpzhb::skstr] && !row[skpzhb::hlav] && row[skpzhb::typ] == u"SK" &&
            row[skpzhb::kod] == item[skpzhb::kod] && row[skpzhb::mnoz] - row[skpzhb::mnozopr] > 0) {
            component = row;
            break;
        }
    }
    // With nothing to return, the part is saved as an ordinary receipt at the price it has.
    if (!component)
        return true;
    const Decimal quantity = item[skpzhb::mnoz];
    const Decimal open = (*component)[skpzhb::mnoz] - (*component)[skpzhb::mnozopr];
    // Every return adds up, so a second return of the same component is not lost.
    Record returned = *component;
    // At most the open part is booked: with 5 issued, 3 returned and 4 now received, mnozopr rises
    // by 2 to 5. The surplus is not spread over further components of the same code.
    returned.set(skpzhb::mnozopr, returned[skpzhb::mnozopr] + std::min(open, quantity.abs()))
        .set(skpzhb::zmena, true);
    Cursor& copy = doc.items();
    Cursor all = copy.clone();
    // The test is removed so that a component hidden by the current filter is found and updated,
    // not inserted a second time.
    all.setTest(nullptr);
    if (all.locate([&](const Record& row) { return row[skpzhb::cislopz] == returned[skpzhb::cislopz]; }))
        all.update(returned);
    else
        all.insert(returned);
    // The item is stored with its quantity as a plain number, so that is what it returns in full.
    item.set(skpzhb::aradek, (*component)[skpzhb::cislopz]).set(skpzhb::mnozopr, quantity.abs());
    if (const std::optional<Field<Decimal>> level = defaultLevel(doc.unit()))
        item.set(*level, quantity);
    // The component's own price and quantity are the fallback; a costing row under its key
    // replaces both, so that cost and quantity always come from the same record.
    Decimal cost = (*component)[skpzhb::cena], per = (*component)[skpzhb::mnoz];
    Cursor costing = doc.unit().open(skuchb::table, "cislopz");
    if (costing.seek(QString((*component)[skpzhb::cislopz]))) {
        cost = costing[skuchb::cena];
        per = costing[skuchb::mnoz];
    }
    // The price is for the whole line: 2 pieces of a component that cost 300 for 6 give -2 * 300 /
    // 6 = -100. A zero quantity gives a price of zero instead of a division by zero.
    const Decimal price = per.isZero() ? Decimal() : -quantity.abs() * cost / per;
    item.set(skpzhb::cena, price).set(skpzhb::dcena, price);
    return true;
}

/// What a received part may be valued as: scrap, its own code, or a code that the relations name for it.
Items valuationCodes(basepol& w) {
    const QString own = QString(w.record()[skpzhb::kod]).trimmed();
    std::vector<Value> codes{QString("SROT")};
    if (!own.isEmpty())
        codes.push_back(own);
    // All relations are read and compared without padding. A relation of a code to itself is
    // dropped, since the item's own code is in the list already.
    Cursor relations = w.document().unit().open(skpore::table, "kod");
    for (const Record& row : relations.all())
        if (QString(row[skpore::kod]).trimmed() == own && row[skpore::relkod] != row[skpore::kod])
            codes.push_back(QString(row[skpore::relkod]).trimmed());
    return Items::of(Array(codes, 1));
}

/// The part takes the price that the engine gives the code it is valued as, on its own side and in its own
/// quantity, without the partner's terms.
bool priceAsValuationCode(basepol& w) {
    const Unit& unit = w.document().unit();
    const Record& header = w.document().header();
    Record& item = w.record();
    const Card card = cardOf(unit, item[skpzhb::typ], item[skpzhb::akod]);
    Terms terms = termsOf(header);
    // Partner and discount are cleared so that the price depends on the code, the quantity and the
    // issue date, not on who the order is for.
    terms.partner.clear();
    terms.discount = {};
    terms.date = header[sypohb::vystdat];
    const PriceRequest request{.receipt = item[skpzhb::skstr], .quantity = item[skpzhb::mnoz]};
    item.set(skpzhb::djcena, URCI_CENU(unit, card, terms, request).amount);
    const bool gross = card.row.has(card_fields::sdph) && card.row[card_fields::sdph];
    // On failure the new djcena stays in the record, but the false result makes the control refuse
    // the value.
    if (!PLNCENU(unit, item, currencyOf(header), {.gross = gross})) {
        Chyba("POLOZKY", 17);
        return false;
    }
    w.refresh();
    return true;
}

Control& valuationCodeBox(const QString& name) {
    ComboBox& box = field<ComboBox>(name);
    // The list is made by a function because it depends on the item shown in the window. In a
    // window that is not a basepol the list is empty and any value passes.
    box.items([&box]() -> Items {
        auto* w = dynamic_cast<basepol*>(&box.window());
        return w ? valuationCodes(*w) : Items();
    });
    box.valid([&box]() -> Verdict {
        auto* w = dynamic_cast<basepol*>(&box.window());
        return !w || priceAsValuationCode(*w);
    });
    return box;
}

} // namespace

void registerProductionItemControls() {
    // The name must match the control name that vypols2 gives its akod field.
    registerFieldControl("vypolakod", &valuationCodeBox);
}

ItemLayout vypol01() {
    ItemLayout layout{
        .caption = "Detail položky výroby", .pages = {cena, pozadavky, plneni}, .plainLabels = true};
    addTop(layout);
    // A reference to the vector itself stays valid while the helpers add fields; a reference to a
    // single field would not survive the next push.
    auto& f = layout.fields;
    f.push_back(labelled("mnoz", cena, "\\<Množství", "polmnoz"));
    f.push_back(labelled("djcena", cena, "\\<Jednotková cena", "poldjcena"));
    f.push_back(currencyBeside("dmena", cena));
    f.push_back(labelled("dcena", cena, "C\\<elková cena", "poldcena"));
    // The total is only shown, since it follows from the quantity and unit price.
    f.back().editable = Editable::Never;
    f.push_back(currencyBeside("dmena1", cena));
    f.push_back(labelled("mjedn", cena, "Měrná jednotk\\<a", "polmjedn"));
    f.back().enabled = [](basepol& w) { return editable(w) && w.record()[skpzhb::typ] == u"NE"; };
    addStockFigures(layout, pozadavky);
    addLevelStatistics(layout, pozadavky);
    f.push_back(delivered(plneni));
    // Shows mnoz a second time, so that the delivered and the total quantity can be compared on
    // one page.
    f.push_back({.field = "celkem",
                 .page = plneni,
                 .label = "Celkem",
                 .compute = [](basepol& w) { return Value(w.record()[skpzhb::mnoz]); },
                 .decimals = 3});
    f.push_back({.field = "sklcena",
                 .page = plneni,
                 .label = "Akt. skl. cena",
                 .compute = [](basepol& w) { return Value(stockPrice(w)); },
                 .decimals = 2});
    f.push_back(crossReference(plneni));
    addPlaces(layout, plneni);
    return layout;
}

// The layout without price fields: the first page keeps its caption but holds the quantity, places
// and cross reference.
ItemLayout vypols1() {
    ItemLayout layout{.caption = "Detail položky výroby", .pages = {cena, pozadavky}, .plainLabels = true};
    addTop(layout);
    addQuantity(layout);
    addPlaces(layout, cena);
    layout.fields.push_back(crossReference(cena));
    addStockFigures(layout, pozadavky);
    addLevelStatistics(layout, pozadavky);
    layout.fields.push_back(delivered(pozadavky));
    return layout;
}

ItemLayout vypols2() {
    ItemLayout layout{
        .caption = "Detail položky výroby", .pages = {cena, pozadavky, plneni}, .plainLabels = true};
    addTop(layout);
    addQuantity(layout);
    layout.fields.push_back(crossReference(cena));
    addPlaces(layout, cena);
    ItemField valuation = labelled("akod", cena, "Kód vz. položky", "vypolakod");
    valuation.width = 15;
    // Only received rows are valued by another code, which matches the check in returnDefective.
    valuation.enabled = [](basepol& w) { return editable(w) && bool(w.record()[skpzhb::skstr]); };
    layout.fields.push_back(valuation);
    addStockFigures(layout, pozadavky);
    addLevelStatistics(layout, pozadavky);
    layout.fields.push_back(delivered(pozadavky));
    // Runs before the item is saved, so the price it sets overrides the one that choosing akod
    // gave.
    layout.beforeSave = &returnDefective;
    return layout;
}

} // namespace tavelorn
