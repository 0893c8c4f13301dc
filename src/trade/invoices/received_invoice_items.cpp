/*
 * Builds the item window layouts of the received invoice by editing the layout of the issued one.
 * Each layout function starts from an earlier result: fppol01 from fvpol01, fppols1 and fppols2
 * from fppol01, fppols3 from fppols2, so a change in fppol01 reaches the other three unless they
 * remove or override it. The helpers above them are called by the windows later, as conditions and
 * computed values of single fields. The entry mode in itemEntry().bezdph is the state they share:
 * the option group writes it, and grossEntry reads it to decide which line total is open for
 * typing.
 */
#include "trade/invoices/received_invoice_items.h"

#include "core/access/rights.h"
#include "documents/framework/basepol.h"
#include "documents/framework/item_fields.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "pricing/amounts/currency.h"
#include "pricing/card.h"
#include "pricing/prices/price_engine.h"
#include "pricing/prices/price_lists.h"
#include "trade/invoices/issued_invoice_items.h"

namespace tavelorn {
namespace {

using namespace item_fields;

// These page names are used both to place fields and to pick the pages of a layout, so the two
// uses must keep the same spelling.
const QString cena = "Cena", sklad = "Sklad", ostatni = "Ostatní";

/// The unit may be changed for a text item only, whatever EDITMJEDN says.
bool unitOfTextOnly(basepol& window) {
    return editable(window) && window.record()[skpzhb::typ] == u"NE";
}

// True stands for a total typed with VAT. A mode that has not been set yet counts as typed without
// it.
bool grossEntry(basepol& window) {
    return window.itemEntry().bezdph.value_or(false);
}

/// What the price engine gives the item on its side, in the home currency: on the receiving side its
/// reference purchase price.
Decimal referencePrice(basepol& window) {
    // A text item has no card to price, so it gets 0, which referenceDeviation then treats as no
    // reference.
    if (!isStock(window))
        return 0;
    const Unit& unit = window.document().unit();
    const Record& item = window.record();
    Terms terms = termsOf(window.document().header());
    // The emptied code is what asks for the home currency; the terms are a local copy, so the
    // header keeps its own currency.
    terms.currency.code.clear();
    return URCI_CENU(unit, cardOf(unit, item), terms, requestOf(unit, item)).amount;
}

/// How far the unit price lies below the reference purchase price, in percent.
Value referenceDeviation(basepol& window) {
    // With a reference of 120 and a price of 90 the result is 100 * 30 / 120 = 25; a price of 150
    // gives -25, dearer than the reference.
    const Decimal reference = referencePrice(window), price = window.record()[skpzhb::djcena];
    // A zero reference could not be divided by, and a zero price would show as a deviation of 100
    // percent, so both give zero.
    if (reference.isZero() || price.isZero())
        return Decimal();
    return (100 * (reference - price) / reference).rounded(2);
}

/// The first list price of the item, in the document's currency at its date of taxable supply.
Decimal sellingPrice(basepol& window) {
    if (!isStock(window))
        return 0;
    const Unit& unit = window.document().unit();
    const Record& header = window.document().header();
    const QString currency = priceCurrency(unit, header[sypohb::mena]);
    const Money price = VRAT_PR_CENU(unit,
                                     {.type = "SK",
                                      .code = window.record()[skpzhb::kod],
                                      .date = header[sypohb::phdat],
                                      .currency = currency},
                                     "1");
    // The conversion below is reached by a price that names no currency, and then only when the
    // document's currency is not the one that an empty code stands for.
    if (priceCurrency(unit, price.currency) == currency || !price.currency.isEmpty())
        return price.amount;
    return VRATDCENU(unit, price.amount, header[sypohb::mena], header[sypohb::kurzmn]);
}

/// The mark-up of the list price over the unit price, in percent.
Value sellingMarkup(basepol& window) {
    // With a unit price of 80 and a list price of 100 this gives 100 * (1.25 - 1) = 25. A zero
    // unit price is caught first, because it is the divisor.
    const Decimal price = window.record()[skpzhb::djcena];
    if (!isStock(window) || price.isZero())
        return Decimal();
    return (100 * (sellingPrice(window) / price - 1)).rounded(2);
}

/// The option group keeps the item's entry mode, also for the next item of the same window.
class PriceEntryMode : public Fluent<PriceEntryMode, OptionGroup> {
protected:
    // Copies the shown choice into the window at each refresh, so the two agree even when nobody
    // has touched the option. In a window that is not a basepol it does nothing.
    void onRefresh() override {
        if (auto* window = dynamic_cast<basepol*>(&this->window()))
            window->itemEntry().bezdph = chosenIndex() == 1;
    }
};

} // namespace

Control& priceEntryMode(const QString& field) {
    // The parameter hides the function template of the same name, so the call needs the namespace
    // in front.
    PriceEntryMode& mode = tavelorn::field<PriceEntryMode>(field);
    // The order of the options matters: index 1, with VAT, is what the code here compares against.
    mode.options({"\\<Cena bez DPH", "Cena s D\\<PH"}).horizontal();
    mode.changed([&mode] {
        if (auto* window = dynamic_cast<basepol*>(&mode.window())) {
            window->itemEntry().bezdph = mode.chosenIndex() == 1;
            // The enabled conditions of dcenabez and dcena read the mode, so the refresh must
            // follow the assignment for the open field to change over.
            window->refresh();
        }
    });
    return mode;
}

ItemLayout fppol01() {
    ItemLayout layout = fvpol01();
    layout.caption = "Detail položky faktury přijaté";
    layout.breakdown = false;
    // Both skcena and marze come back further down with another page, label or source, so they
    // have to go first.
    layout.remove({"ucjcena", "sdph", "skcena", "pocopra", "marze"});
    for (const auto& [field, name] : {std::pair{"typ", "Label2"},
                                      {"lokace", "Label3"},
                                      {"kod", "Label4"},
                                      {"popis", "Label5"},
                                      {"dphkod", "Label9"},
                                      {"dcenadph", "Label11"},
                                      {"mnoz", "Label6"},
                                      {"djcena", "Label7"},
                                      {"sleva", "Label8"},
                                      {"mjedn", "Label1"},
                                      {"zeme", "lpfpzeme"},
                                      {"distmnoz", "lpfpdistmnoz"},
                                      {"distjedn", "lpfpdistjedn"},
                                      {"skp", "lpfpskp"},
                                      {"mnnadb", "Label21"},
                                      {"mnvoln", "Label22"},
                                      {"mnkdisp", "Label23"},
                                      {"dcenabez", ""},
                                      {"dcena", ""},
                                      {"cenabez", ""},
                                      {"cenadph", ""}})
        layout[field].labelName = name;
    // A new item may choose its location without the editable test; an existing one only while it
    // is editable and not yet stored.
    layout["lokace"].enabled = [](basepol& w) { return w.isNew() || (editable(w) && !w.isStored()); };

    layout.add({.field = "typceny", .page = cena, .label = "Zadávat", .control = "fptypceny"}, "sleva");
    layout["typceny"].enabled = &editable;
    layout["dcenabez"].label = "Celkem bez DPH";
    // Together with the next condition this opens exactly one of the two totals while the item is
    // editable, and neither otherwise.
    layout["dcenabez"].enabled = [](basepol& w) { return editable(w) && !grossEntry(w); };
    layout["dcena"].enabled = [](basepol& w) { return editable(w) && grossEntry(w); };
    // The reference price and the deviation share this test: with the unit price in view, the
    // deviation alone would let the hidden reference be worked out.
    const auto referenceShown = [](basepol& w) { return has(w, "ZPRCENU"); };
    layout.add({.field = "prcena",
                .page = cena,
                .label = "Nákupní cena",
                .compute = [](basepol& w) { return Value(referencePrice(w)); },
                .decimals = 2,
                .labelName = "lprcena"},
               "mjedn");
    layout["prcena"].visible = referenceShown;
    layout.add({.field = "prmarze",
                .page = cena,
                .label = "Odchylka (%)",
                .compute = &referenceDeviation,
                .decimals = 2},
               "prcena");
    layout["prmarze"].visible = referenceShown;

    layout.add({.field = "prodcena",
                .page = sklad,
                .label = "Akt. prod. cena",
                .compute = [](basepol& w) { return Value(sellingPrice(w)); },
                .decimals = 2},
               "sklcena");
    // Here marze compares the list selling price with the unit price, in place of the inherited
    // field removed above.
    layout.add({.field = "marze",
                .page = sklad,
                .label = "Prodejní marže",
                .compute = &sellingMarkup,
                .decimals = 2},
               "prodcena");

    layout.add({.field = "skcena",
                .page = ostatni,
                .label = "Pořízení vč. doprovodných nákladů",
                .control = "polskcena",
                .editable = Editable::Never},
               "distjedn");
    layout.add({.field = "dn", .page = ostatni, .label = "Doprovodné náklady", .control = "poldn"}, "skcena");
    return layout;
}

ItemLayout fppols1() {
    ItemLayout layout = fppol01();
    // With just two pages left, the fields still wanted from elsewhere are moved to one of them
    // below.
    layout.pages = {cena, sklad};
    layout.plainLabels = true;
    layout.remove({"dphkod",   "dcenadph", "djcena", "dmena",  "sleva",   "typceny", "dcenabez",
                   "dmena1",   "dmena2",   "dcena",  "dmena3", "prcena",  "prmarze", "sklcena",
                   "prodcena", "marze",    "skcena", "dn",     "cenabez", "cenadph", "skp"});
    layout.moveTo("zeme", cena).moveTo("distmnoz", cena).moveTo("distjedn", cena);
    layout["distmnoz"].label = "\\<Distribuční množství";
    layout["lokace"].editable = Editable::WhenNew;
    // Clears the condition set in fppol01, so that the WhenNew rule alone decides about the
    // location.
    layout["lokace"].enabled = nullptr;
    layout["mjedn"].enabled = &unitOfTextOnly;
    return layout;
}

ItemLayout fppols2() {
    ItemLayout layout = fppol01();
    layout.plainLabels = true;
    layout.remove({"prcena", "prmarze", "prodcena", "marze", "skp"});
    // distjedn is placed by reference to distmnoz, so distmnoz is moved first.
    layout.moveTo("distmnoz", cena, "mjedn").moveTo("distjedn", cena, "distmnoz");
    layout["distmnoz"].label = "D\\<istrib. množství";
    layout["distjedn"].label = "Distrib. jed\\<notka";
    // Drops any visibility condition that the two fields bring along from the base layout.
    layout["cenabez"].visible = layout["cenadph"].visible = nullptr;
    layout["mjedn"].enabled = &unitOfTextOnly;
    return layout;
}

ItemLayout fppols3() {
    ItemLayout layout = fppols2();
    // The line is priced per distribution unit, whose quantity gives the quantity.
    layout["mnoz"].control = "polmnozdist";
    layout["mnoz"].editable = Editable::Never;
    // With the quantity closed, these two fields are the way to enter it, so they are opened
    // whatever condition they inherited.
    layout["distmnoz"].enabled = &editable;
    layout["distjedn"].enabled = &editable;
    return layout;
}

} // namespace tavelorn
