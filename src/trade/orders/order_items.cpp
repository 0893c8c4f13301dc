/*
 * Describes the item windows of orders as data: which fields stand on which page, with their
 * captions, conditions and computed values. oppol01() assembles the received order's full layout,
 * ovpol01() derives the issued one from it, and further variants take a layout by value and
 * remove, move or relabel its fields. Fields are addressed by name, so a field has to exist before
 * another is placed by it, and a name has to be freed before it is used again. The stored
 * functions run later, against the item window they are given.
 */
#include "trade/orders/order_items.h"

#include "core/access/rights.h"
#include "documents/framework/basepol.h"
#include "documents/framework/item_fields.h"
#include "documents/stock/stock_figures.h"
#include "handles/skkusy.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "platform/values/array.h"
#include "pricing/card.h"
#include "pricing/prices/price_engine.h"
#include "pricing/prices/stock_prices.h"
#include "pricing/terms.h"

namespace tavelorn {
namespace {

using namespace item_fields;

using namespace skpzhb;

// These captions also serve as the pages' keys: a field belongs to the page whose text it carries,
// accelerator mark included. Use the constants rather than repeating a text, or the field would
// name a different page.
const QString cenaPage = "\\<Cena", pozadavky = "Požada\\<vky", plneni = "\\<Plnění", ostatni = "Ostatní";

/// A text item has no location.
bool locationEditable(basepol& window) {
    return window.record()[typ] != u"NE" && locationOpen(window);
}

/// What the price engine gives for the item in the home currency, as the header would price it.
Decimal referencePrice(basepol& window) {
    // Only a stock item with a code has a card to price; anything else yields 0, which
    // referenceDifference() then takes as no reference.
    if (!isStock(window) || window.record()[kod].isEmpty())
        return 0;
    const Unit& unit = window.document().unit();
    const Record& item = window.record();
    Terms terms = termsOf(window.document().header());
    // Changes a local set of terms, not the header. Everything else in the header's terms still
    // counts; only the currency code is replaced.
    terms.currency.code = unit.homeCurrency();
    return URCI_CENU(unit, cardOf(unit, item), terms, requestOf(unit, item)).amount;
}

Value referenceDifference(basepol& window) {
    const Decimal reference = referencePrice(window), own = window.record()[djcena];
    // Guards the division below and keeps an unpriced item from showing a difference of 100
    // percent.
    if (reference.isZero() || own.isZero())
        return Decimal();
    // Positive when the item is cheaper than the reference: 200 against an own price of 150 gives
    // 25.00, and against 250 it gives -25.00.
    return (100 * (reference - own) / reference).rounded(2);
}

// A display field that reads one column of the item whenever it is shown. The column descriptor is
// captured by value because the parameter is gone by the time the function runs.
ItemField shown(QString name, QString page, QString label, Field<Decimal> value) {
    return {.field = std::move(name),
            .page = std::move(page),
            .label = std::move(label),
            .compute = [value](basepol& w) { return Value(w.record()[value]); },
            .decimals = 3};
}

void addTop(ItemLayout& layout) {
    // Each f.back() line sets the field pushed just before it, so a new field must not be inserted
    // between a push and its settings. Don't keep a reference from back() either: the next push
    // may move the elements.
    auto& f = layout.fields;
    f.push_back(labelled("typ", {}, "\\<Typ", "poltyp", "lpoptyp"));
    f.back().editable = Editable::WhenNew;
    f.push_back(labelled("lokace", {}, "\\<Lokace", "pollokace", "lpoplokace"));
    f.back().enabled = &locationEditable;
    f.push_back(labelled("kod", {}, "\\<Kód", "polkod", "lpopkod"));
    f.back().editable = Editable::WhenNew;
    f.push_back({.field = "cisel", .control = "polcisel", .besidePrevious = true});
    // Offered only while a new item that is not a text is being entered, the same span in which
    // its type and code can still be chosen.
    f.back().visible = [](basepol& w) { return editable(w) && w.isNew() && w.record()[typ] != u"NE"; };
    f.push_back(labelled("popis", {}, "P\\<opis", "polpopis", "lpoppopis"));
    f.push_back(labelled("eankod", {}, "EAN", "poleankod"));
    f.back().editable = Editable::Never;
    f.back().visible = [](basepol& w) { return isStock(w) && has(w, "ZOBREAN"); };
}

void addPrices(ItemLayout& layout) {
    auto& f = layout.fields;
    f.push_back(labelled("neuctmn", cenaPage, "Nefakturované \\<množství", "polneuctmn", "lpopneuctmn"));
    f.back().enabled = &editable;
    f.push_back(labelled("djcena", cenaPage, "\\<Jednotková cena", "poldjcena", "lpopdjcena"));
    // The two settings work in opposite directions: EDITDJCENU closes the unit price, whereas
    // UPRAVADCEN further down opens the net amount.
    f.back().enabled = [](basepol& w) { return editable(w) && !has(w, "EDITDJCENU"); };
    // The currency stands beside four amounts under four names, dmena to dmena3, because layouts
    // find, move and remove fields by name.
    f.push_back(currencyBeside("dmena", cenaPage));
    f.push_back(labelled("sleva", cenaPage, "Sl\\<eva", "polsleva", "lpopsleva"));
    f.push_back(labelled("dphkod", cenaPage, "Kód \\<DPH", "poldphkod", "lpopdphkod"));
    f.push_back(
        {.field = "sdph", .page = cenaPage, .label = "vč.DPH", .control = "polsdph", .logical = true});
    f.back().visible = [](basepol& w) { return editable(w) && !has(w, "BLOKSDPH"); };
    f.push_back(labelled("neuctcena", cenaPage, "Cena bez DPH", "polneuctcena", "lpopneuctcena"));
    f.back().enabled = [](basepol& w) { return editable(w) && has(w, "UPRAVADCEN"); };
    f.push_back(currencyBeside("dmena1", cenaPage));
    f.push_back(labelled("neuctdph", cenaPage, "DPH", "polneuctdph", "lpopneuctdph"));
    f.back().enabled = [](basepol& w) { return editable(w) && has(w, "UPRAVADPH"); };
    f.push_back(currencyBeside("dmena2", cenaPage));
    f.push_back(labelled("neuctcelk", cenaPage, "Celkem s DPH", "polneuctcelk", "lpopneuctcelk"));
    f.back().editable = Editable::Never;
    f.push_back(currencyBeside("dmena3", cenaPage));
    f.push_back(labelled("mjedn", cenaPage, "Měrná jednotk\\<a", "polmjedn", "lpopmjedn"));
    // The right counts for the item as it was loaded; once its type is changed the unit follows the type.
    f.back().enabled = [](basepol& w) {
        return editable(w) &&
               (w.record()[typ] == u"NE" || (has(w, "EDITMJEDN") && !w.itemEntry().typeChanged));
    };
}

void addRequirements(ItemLayout& layout) {
    // Taken before the figures are added, so that the loop below puts its mask only on the fields
    // of this page and leaves the earlier ones alone.
    const std::size_t first = layout.fields.size();
    addStockFigures(layout, pozadavky);
    addLevelStatistics(layout, pozadavky);
    // Quantities of up to eight digits, grouped by thousands so that a large order reads at a glance.
    for (std::size_t i = first; i < layout.fields.size(); ++i)
        if (!layout.fields[i].heading)
            layout.fields[i].mask = "99 999 999";
}

void addFulfilment(ItemLayout& layout) {
    auto& f = layout.fields;
    f.push_back(shown("dodano", plneni, "Dodáno", dodano));
    f.push_back(shown("mnozuc", plneni, "Fakturováno", mnozuc));
    f.push_back(shown("mnoz", plneni, "Celkem", mnoz));
    // Computed from the current stock price each time it is shown, not read from the item.
    f.push_back({.field = "sklcena",
                 .page = plneni,
                 .label = "Akt. skl. cena",
                 .compute = [](basepol& w) { return Value(stockPrice(w)); },
                 .decimals = 2});
    f.push_back({.field = "marze", .page = plneni, .label = "Marže (%)", .compute = &margin, .decimals = 2});
    f.push_back(labelled("datusk", plneni, "Požadované datum dodání", {}, "lpopdatusk"));
    f.push_back(labelled("datdod", plneni, "Potvrzené datum dodání", {}, "lpopdatdod"));
}

void addOthers(ItemLayout& layout) {
    // Several layouts below give zeme, skp and akod another caption and meaning, so the same item
    // column can hold a country of origin in one window and a contract number in another.
    auto& f = layout.fields;
    f.push_back(labelled("zeme", ostatni, "\\<Země původu", "polzeme", "lpopzeme"));
    f.push_back(labelled("distmnoz", ostatni, "Distribuční \\<množství", "poldistmnoz", "lpopdistmnoz"));
    // Distribution units apply to stock items only; for other types the quantity and its unit stay
    // closed.
    f.back().enabled = [](basepol& w) { return editable(w) && isStock(w); };
    f.push_back(labelled("distjedn", ostatni, "Distribuční j\\<ednotka", "poldistjedn", "lpopdistjedn"));
    f.back().enabled = [](basepol& w) { return editable(w) && isStock(w); };
    f.push_back(labelled("stredisko", ostatni, "Středisk\\<o", "polstredisko", "lpopstredisko"));
    f.push_back(labelled("projekt", ostatni, "Pro\\<jekt", "polprojekt", "lpopprojekt"));
    f.push_back(labelled("krodkaz", ostatni, "Křížový odkaz", {}, "lpopkrodkaz"));
    f.back().width = 20;
    f.back().visible = [](basepol& w) { return has(w, "KRIZAK"); };
    f.push_back(labelled("zamek", ostatni, "Reference", {}, "lpopzamek"));
    f.back().width = 3;
    f.push_back(labelled("skp", ostatni, "SKP", "polskp", "lpopskp"));
    f.back().width = 15;
    f.push_back(labelled("akod", ostatni, "Zák.kód", {}, "lpopakod"));
    f.back().width = 15;
    f.back().visible = [](basepol& w) { return has(w, "ZOBRAKOD"); };
}

/// "Povolit" and its quantity: saved, the item is permitted for delivery, that quantity or all that is open.
Layout permitControls(basepol& window) {
    EditedItem& entry = window.itemEntry();
    // The controls below bind to the values inside these optionals, so both must be filled first.
    // A value already there is kept, so that rebuilding the controls does not lose what the user
    // has entered.
    if (!entry.povolpouprave)
        entry.povolpouprave = false;
    if (!entry.povomn)
        entry.povomn = Decimal();
    const auto shown = [&window] { return has(window, "POVOLPOUPR"); };
    Control& mark = field<CheckBox>("povolit", *entry.povolpouprave).caption("Povolit").visible(shown);
    // A quantity other than zero ticks the mark by itself. Going back to zero does not untick it,
    // and zero with the mark set means all that is open.
    Control& quantity = field("povomn", *entry.povomn).decimals(3).width(10).visible(shown).valid([&entry] {
        if (!entry.povomn->isZero())
            entry.povolpouprave = true;
        return Verdict(true);
    });
    return Row{mark, quantity};
}

/// The issued order's changes of the received order's window.
ItemLayout issuedFrom(ItemLayout layout) {
    layout.caption = "Detail položky objednávky vydané";
    // Only the cross reference and the order of the item take the firm's captions here.
    for (ItemField& field : layout.fields)
        field.labelName = field.field == u"krodkaz" ? "lpovkrodkaz" : QString();
    // akod is removed here and added anew on the fulfilment page with another caption. The removal
    // has to come first, so that the name stands for one field when its width and condition are
    // set.
    layout.remove({"marze", "zamek", "skp", "akod"});
    layout["sklcena"].decimals = -1;
    layout.add(labelled("akod", plneni, "Kód zákaznického materiálu", {}), "datdod");
    layout["akod"].width = 15;
    layout["akod"].upper = true;
    layout["akod"].visible = [](basepol& w) { return has(w, "EDITAKOD"); };
    layout.add(labelled("pocopra", ostatni, "Pořadí položky", "polpocopra", "lpovpocopra"));
    return layout;
}

/// The price lines of "Cena", and the unit, for the layouts that keep them together elsewhere.
const QStringList priceLines = {"djcena", "dmena",    "sleva",  "dphkod",    "sdph",  "neuctcena",
                                "dmena1", "neuctdph", "dmena2", "neuctcelk", "dmena3"};

bool editableStock(basepol& w) {
    return editable(w) && isStock(w);
}

bool editableText(basepol& w) {
    return editable(w) && w.record()[typ] == u"NE";
}

/// "K dispozici" beside the prices, named apart from the one on "Požadavky".
ItemField availableOnPrices(QString label) {
    // Carries the same field name as the figure on the requirements page, so a layout must call
    // renameRequirementsFigure() before adding this one.
    ItemField field =
        figure("mnkdisp", cenaPage, "K dispozici", [](basepol& w) { return Value(figures(w).available); });
    field.labelName = std::move(label);
    return field;
}

/// The layouts without the reference, the tax class and the customer's code, the unit of measure typed
/// only for a text item.
ItemLayout withoutReferences(ItemLayout layout) {
    layout.remove({"zamek", "skp", "akod"});
    // Replaces the condition from addPrices(), so EDITMJEDN no longer opens the unit for stock
    // items.
    layout["mjedn"].enabled = &editableText;
    return layout;
}

ItemLayout distributionOn(ItemLayout layout, const QString& page, const QString& after) {
    // The quantity moves first because the unit is then placed by it. Callers choose the page and
    // the anchor, which must already stand on that page.
    layout.moveTo("distmnoz", page, after).moveTo("distjedn", page, "distmnoz");
    layout["distmnoz"].label = "D\\<istrib. množství";
    layout["distjedn"].label = "Distrib. jed\\<notka";
    layout["distmnoz"].enabled = &editableStock;
    layout["distjedn"].enabled = &editableStock;
    return layout;
}

/// The figure of "Požadavky" keeps its meaning under another name where "Cena" shows one of its own.
void renameRequirementsFigure(ItemLayout& layout) {
    // Frees the name mnkdisp for availableOnPrices(). From here on the requirements figure answers
    // only to pmnkdisp.
    layout["mnkdisp"].field = "pmnkdisp";
}

/// A new item carries the contract and the order of the order's last live item.
void carryReferences(basepol& window, Record& item) {
    // Works on a clone, so looking up the last item does not move the cursor the window is using.
    Cursor items = window.document().items().clone();
    // In an order without items bottom() fails and the new item keeps its own values. Otherwise
    // zeme and skp, which hold the contract and order numbers in this window, are copied over.
    if (items.bottom())
        item.set(zeme, items.record()[zeme]).set(skp, items.record()[skp]);
}

} // namespace

ItemLayout oppold2() {
    ItemLayout layout = oppol01();
    layout.remove({"zamek", "akod"});
    // Has to precede the availableOnPrices() call further down, which brings in a second field
    // named mnkdisp.
    renameRequirementsFigure(layout);
    layout["mjedn"].enabled = &editableText;
    // The price lines leave the first page in the order of the list, so each currency stays beside
    // its amount and the first page is left to quantities and references.
    for (const QString& line : priceLines)
        layout.moveTo(line, ostatni);
    // Starts a chain on the price page in which each field is the anchor of the next: neuctmn,
    // mjedn, distmnoz, distjedn, zeme, skp, mnkdisp. Moving one out of turn breaks the placing of
    // those after it.
    layout.moveTo("mjedn", cenaPage, "neuctmn");
    layout = distributionOn(std::move(layout), cenaPage, "mjedn");
    layout["distmnoz"].label = "D\\<istrib.množství";
    layout["distjedn"].label = "Distrib.jed\\<notka";
    layout["distmnoz"].control.clear();
    layout["distjedn"].control = "opdistjedn";
    layout.moveTo("zeme", cenaPage, "distjedn");
    layout["zeme"].label = "Číslo kupní smlouvy";
    // With the caption name left in place, the firm's caption for the country of origin could
    // still stand over the new label.
    layout["zeme"].labelName.clear();
    layout.moveTo("skp", cenaPage, "zeme");
    layout["skp"].label = "Číslo objednávky";
    layout["skp"].labelName.clear();
    layout["skp"].width = 0;
    layout.add(availableOnPrices({}), "skp");
    layout.serialCaption = "Provede\\<ní";
    // Called for a new item, so that the contract and order numbers need not be typed again on
    // each line.
    layout.prepareNew = &carryReferences;
    return layout;
}

ItemLayout oppolt1() {
    ItemLayout layout = distributionOn(withoutReferences(oppol01()), cenaPage, "mjedn");
    layout.add({.field = "Poltypceny1", .page = cenaPage, .label = "Typ c\\<eny", .control = "poltypceny"},
               "djcena");
    // The price type stays open as long as the item is editable, for text items as well.
    layout["Poltypceny1"].enabled = &editable;
    // oppolt2() relies on this move: it places the distribution fields by the discount on this
    // page.
    layout.moveTo("sleva", ostatni);
    return layout;
}

ItemLayout oppolt2() {
    ItemLayout layout = oppolt1();
    // Moves the two distribution fields a second time, from the price page, where oppolt1() put
    // them, to the page of the discount.
    return distributionOn(std::move(layout), ostatni, "sleva");
}

ItemLayout oppols2() {
    ItemLayout layout = distributionOn(withoutReferences(oppol01()), cenaPage, "mjedn");
    layout.plainLabels = true;
    // Needed before the next line, as both figures would otherwise be called mnkdisp.
    renameRequirementsFigure(layout);
    layout.add(availableOnPrices("lmnkdisp"), "distjedn");
    // The figure on the price page depends on ZOBRLSTAV; the renamed one on the requirements page
    // does not.
    layout["mnkdisp"].visible = [](basepol& w) { return has(w, "ZOBRLSTAV"); };
    return layout;
}

ItemLayout oppols5() {
    ItemLayout layout = oppols2();
    // Takes away the condition set by oppols2(), so the figure no longer depends on ZOBRLSTAV.
    layout["mnkdisp"].visible = nullptr;
    return layout;
}

// The price fields price per distribution unit themselves where POLWDNO names S3.
ItemLayout oppols3() {
    ItemLayout layout = oppols2();
    // Closes the quantity and its unit whatever the state of the window. Entry goes through
    // distmnoz and distjedn, which stay open for stock items.
    layout["neuctmn"].enabled = [](basepol&) { return false; };
    layout["mjedn"].enabled = [](basepol&) { return false; };
    return layout;
}

ItemLayout oppolp1() {
    // Built from scratch rather than from oppol01(), with no pages. The item's columns are given
    // the meaning of a debt here: dcena is the whole debt, ucena the monthly instalment and akod
    // the creditor.
    ItemLayout layout{.caption = "Položka dokladu", .plainLabels = true, .breakdown = false};
    for (const auto& [name, caption] :
         {std::pair{"popis", "Popis"}, std::pair{"akod", "Věřitel"}, std::pair{"skp", "Zástupce"},
          std::pair{"zeme", "Poznámka"}, std::pair{"dcena", "Celkový dluh"},
          std::pair{"ucena", "Měsíční splátka"}})
        layout.fields.push_back({.field = name, .label = caption});
    layout.serialCaption.clear();
    return layout;
}

Control& unitsOfGoodsBox(const QString& field) {
    // The namespace is spelled out because the parameter field hides the function of the same
    // name.
    ComboBox& box = tavelorn::field<ComboBox>(field);
    box.items([&box]() -> Items {
        // In a window that is not an item window there is no unit to read from, and the list stays
        // empty.
        auto* window = dynamic_cast<basepol*>(&box.window());
        if (!window)
            return {};
        std::vector<Value> cells;
        Cursor units = window->document().unit().open(skkusy::table, "mjedn");
        for (const Record& row : units.all()) {
            // Units of measure that are not marked for goods are left out of the list.
            if (!row[skkusy::zbozi])
                continue;
            cells.push_back(row[skkusy::mjedn]);
            cells.push_back(row[skkusy::popis]);
        }
        // The cells are cut into rows of two, so each unit must add exactly its code and its
        // description: three units make six cells and three rows.
        return Items::of(Array(cells, 2));
    });
    box.columns({ListColumn(8), ListColumn(30)});
    return box;
}

Decimal quantityOnNoLevel(const Record& item) {
    // The qualified name is needed: written plainly, the call would find this function as well as
    // the shared one.
    return item_fields::quantityOnNoLevel(item);
}

ItemLayout oppol01() {
    // Each call builds a fresh layout, so a variant may change its own without affecting another
    // window. The price fields must be there before the variants place anything by neuctmn, mjedn
    // or djcena.
    ItemLayout layout{.caption = "Detail položky objednávky přijaté",
                      .pages = {cenaPage, pozadavky, plneni, ostatni}};
    addTop(layout);
    addPrices(layout);
    addRequirements(layout);
    addFulfilment(layout);
    addOthers(layout);
    return layout;
}

ItemLayout ovpol01() {
    ItemLayout layout = issuedFrom(oppol01());
    layout.add({.field = "prcena",
                .page = cenaPage,
                .label = "Ref. cena",
                .compute = [](basepol& w) { return Value(referencePrice(w)); },
                .decimals = 2},
               "mjedn");
    // The reference price and the difference share one condition, so ZPRCENU shows or hides them
    // together.
    layout["prcena"].visible = [](basepol& w) { return has(w, "ZPRCENU"); };
    // Added after prcena because it is placed by it.
    layout.add({.field = "prmarze",
                .page = cenaPage,
                .label = "Rozdíl (%)",
                .compute = &referenceDifference,
                .decimals = 2},
               "prcena");
    layout["prmarze"].visible = [](basepol& w) { return has(w, "ZPRCENU"); };
    layout.extras = &permitControls;
    return layout;
}

/// Quantities only; the prices come from the price engine.
ItemLayout quantitiesOnly(ItemLayout layout) {
    layout.plainLabels = true;
    layout.breakdown = false;
    layout.nutnacena = true;
    layout.extras = nullptr;
    // The list serves both orders, so it also names fields that one of them lacks: pocopra and
    // prcena exist only in the issued layout, marze and zamek only in the received one.
    layout.remove({"djcena", "dmena", "sleva", "dphkod", "sdph", "neuctcena", "dmena1", "neuctdph", "dmena2",
                   "neuctcelk", "dmena3", "sklcena", "marze", "prcena", "prmarze", "akod", "pocopra", "skp",
                   "zamek"});
    // The distribution fields come to the price page, where the removed price lines leave only
    // quantities and units.
    layout.moveTo("distmnoz", cenaPage).moveTo("distjedn", cenaPage);
    layout["distmnoz"].label = "\\<Distribuční množství";
    layout["distjedn"].label = "Distribuční j\\<ednotka";
    layout["mjedn"].enabled = [](basepol& w) { return editable(w) && w.record()[typ] == u"NE"; };
    return layout;
}

ItemLayout oppols1() {
    return quantitiesOnly(oppol01());
}

ItemLayout ovpols1() {
    return quantitiesOnly(ovpol01());
}

ItemLayout ovpols2() {
    ItemLayout layout = ovpol01();
    // Drops the permit controls of ovpol01(). Unlike in ovpols1(), the price lines stay; only the
    // reference price and its difference go.
    layout.extras = nullptr;
    layout.remove({"prcena", "prmarze"});
    layout.moveTo("distmnoz", cenaPage).moveTo("distjedn", cenaPage);
    layout["distmnoz"].label = "D\\<istrib. množství";
    layout["distjedn"].label = "Distrib. jed\\<notka";
    layout["mjedn"].enabled = [](basepol& w) { return editable(w) && w.record()[typ] == u"NE"; };
    return layout;
}

// The price fields price per distribution unit themselves where POLWDNO names S3.
ItemLayout ovpols3() {
    ItemLayout layout = ovpols2();
    // As in the received order, quantity and unit are fixed shut, and the distribution fields,
    // open for stock items since addOthers(), take the entry.
    layout["neuctmn"].enabled = [](basepol&) { return false; };
    layout["mjedn"].enabled = [](basepol&) { return false; };
    return layout;
}

} // namespace tavelorn
