/*
 * Describes the item windows of an issued invoice: which fields stand on which page, when they can
 * be seen or changed, and how computed ones get their value. fvpol01 lists the full set; the other
 * layouts start from it, directly or through another variant, and then remove, move or alter
 * fields by name, so a change in fvpol01 reaches them as well. The conditions are functions of the
 * open window and judge its record when they are called.
 */
#include "trade/invoices/issued_invoice_items.h"

#include "core/access/rights.h"
#include "documents/framework/basepol.h"
#include "documents/framework/item_fields.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/sypohb.h"
#include "pricing/prices/stock_prices.h"

namespace tavelorn {
namespace {

using namespace item_fields;

const QString cena = "Cena", sklad = "Sklad", ostatni = "Ostatní";

/// A return line: its stock side runs against its accounting side.
bool isReturn(basepol& window) {
    // The two sides are equal on an ordinary line, so any difference marks a return; fvpol01 shows
    // the stock price field only then.
    return window.record()[skpzhb::skstr] != window.record()[skpzhb::ucstr];
}

/// A new item; an existing one while only the copy has it, or any time for a work item.
bool locationEditable(basepol& window) {
    // NE is refused first, so even a new line of that type gets no location. An existing line must
    // be editable; then VK passes even when stored, while other types pass only until the line is
    // stored.
    const QString type = window.record()[skpzhb::typ];
    if (type == u"NE")
        return false;
    if (window.isNew())
        return true;
    return editable(window) && (type == u"VK" || !window.isStored());
}

/// The free stock of the item's location, less what the levels up to `levels` hold.
Value stockFigure(basepol& window, int levels) {
    // Zero stands both for a line that is not a stock item and for a location without a state row
    // for the code.
    if (!isStock(window))
        return 0;
    const Record& item = window.record();
    Cursor state = window.document().unit().open(skstlo::table, "kod");
    if (!state.seek(item[skpzhb::lokace], item[skpzhb::kod]))
        return 0;
    // With stav 100, povvyd 10, blkvyd 5, rezvyd 20 and objvyd 30 the result is 85 for level 0, 65
    // for level 1 and 35 for level 2. Nothing stops the figure at zero, so it can turn negative.
    Decimal free = state[skstlo::stav] - state[skstlo::povvyd] - state[skstlo::blkvyd];
    if (levels > 0)
        free -= state[skstlo::rezvyd];
    if (levels > 1)
        free -= state[skstlo::objvyd];
    return free;
}

/// The net unit price in the home currency against the stock price, in percent; a credit's too.
Value invoiceMargin(basepol& window) {
    const Record& item = window.record();
    const Decimal price = stockPrice(window), net = item[skpzhb::cena] - item[skpzhb::cenadph];
    // Price and quantity are divisors below, so a zero must leave here. A net of zero leaves too;
    // otherwise a free item would show a margin of -100 percent.
    if (price.isZero() || net.isZero() || item[skpzhb::mnoz].isZero())
        return Decimal();
    // A cena of 1210 with cenadph 210 and mnoz 5 gives 200 a unit; against a stock price of 160
    // that is 25.00 percent. Because of the absolute value, opposite signs of amount and quantity
    // give the same margin.
    return (100 * ((net / item[skpzhb::mnoz]).abs() - price) / price).rounded(2);
}

/// Only these labels take the captions of the firm's SYCAPT rows; the others are plain.
void keepFirmsLabels(ItemLayout& layout, const QStringList& names) {
    for (ItemField& field : layout.fields)
        if (!names.contains(field.labelName))
            field.labelName.clear();
}

} // namespace

ItemLayout fvpol01() {
    ItemLayout layout{.caption = "Detail položky faktury vydané", .pages = {cena, sklad, ostatni}};
    // Each f.back() below changes the field pushed last, so a condition must stay directly behind
    // its own push_back; a field inserted between them would take the condition over.
    auto& f = layout.fields;
    f.push_back(labelled("typ", {}, "\\<Typ", "poltyp", "lpfvtyp"));
    f.back().editable = Editable::WhenNew;
    f.push_back(labelled("lokace", {}, "\\<Lokace", "pollokace", "lpfvlokace"));
    f.back().enabled = &locationEditable;
    f.push_back(labelled("kod", {}, "\\<Kód", "polkod", "lpfvkod"));
    f.back().editable = Editable::WhenNew;
    f.push_back(
        {.field = "cisel", .control = "polcisel", .editable = Editable::WhenNew, .besidePrevious = true});
    f.back().visible = [](basepol& w) {
        return editable(w) && w.isNew() && w.record()[skpzhb::typ] != u"NE";
    };
    f.push_back(labelled("popis", {}, "P\\<opis", "polpopis", "lpfvpopis"));
    f.push_back(labelled("eankod", {}, "EAN", "poleankod"));
    f.back().editable = Editable::Never;
    f.back().visible = [](basepol& w) { return isStock(w) && has(w, "ZOBREAN"); };
    // An unset saldoShown counts as no, which hides both the paid document and the control beside
    // it. The second condition captures this lambda by copy, because the layout outlives this
    // function.
    const auto paysDocument = [](basepol& w) { return w.itemEntry().saldoShown.value_or(false); };
    f.push_back(labelled("saldo", {}, "\\<Hrazený doklad", {}, "lsaldo"));
    f.back().editable = Editable::Never;
    f.back().visible = paysDocument;
    f.push_back(
        {.field = "bsaldo", .control = "polbsaldo", .editable = Editable::WhenNew, .besidePrevious = true});
    // Another paid document is chosen only where the line may change.
    f.back().visible = [paysDocument](basepol& w) { return paysDocument(w) && editable(w); };

    f.push_back(labelled("dphkod", cena, "Kód \\<DPH", "poldphkod", "lpfvdphkod"));
    f.push_back(labelled("mnoz", cena, "\\<Množství", "polmnoz", "lpfvmnoz"));
    f.push_back(labelled("djcena", cena, "\\<Jednotková cena", "poldjcena", "lpfvdjcena"));
    f.back().enabled = [](basepol& w) { return editable(w) && !has(w, "EDITDJCENU"); };
    f.push_back(currencyBeside("dmena", cena));
    f.push_back(labelled("sleva", cena, "Sl\\<eva", "polsleva", "lpfvsleva"));
    f.push_back(labelled("dcenabez", cena, "Cena bez DPH", "poldcenabez", "lpfvdcenabez"));
    f.back().enabled = [](basepol& w) { return editable(w) && has(w, "UPRAVADCEN"); };
    f.push_back(currencyBeside("dmena1", cena));
    f.push_back(labelled("dcenadph", cena, "DPH", "poldcenadph", "lpfvdcenadph"));
    f.back().enabled = [](basepol& w) { return editable(w) && has(w, "UPRAVADPH"); };
    f.push_back(currencyBeside("dmena2", cena));
    f.push_back(labelled("dcena", cena, "Celkem s DPH", "poldcena", "lpfvdcena"));
    f.back().editable = Editable::Never;
    f.push_back(currencyBeside("dmena3", cena));
    f.push_back(labelled("mjedn", cena, "Měrná jednotk\\<a", "polmjedn", "lpfvmjedn"));
    // An NE line has its unit open whenever it is editable; other types need EDITMJEDN as well.
    f.back().enabled = [](basepol& w) {
        return editable(w) && (has(w, "EDITMJEDN") || w.record()[skpzhb::typ] == u"NE");
    };
    f.push_back(labelled("ucjcena", cena, "Jedn. cena v účetní měně", "polucjcena"));
    f.back().visible = [](basepol& w) { return has(w, "EDITUCJCEN") && foreign(w); };
    f.push_back({.field = "sdph", .page = cena, .label = "vč.DPH", .control = "polsdph", .logical = true});
    f.back().visible = [](basepol& w) { return !has(w, "BLOKSDPH") && editable(w); };

    f.push_back({.field = "lstav", .page = sklad, .label = "Stav zásob v aktuální lokaci", .heading = true});
    // The first three figures differ only in the level: 2 takes off rezvyd and objvyd, 1 takes off
    // rezvyd alone, 0 neither. They are read from the stock table when computed, not from the
    // item.
    f.push_back({.field = "mnnadb",
                 .page = sklad,
                 .label = "Nadbytečných",
                 .compute = [](basepol& w) { return stockFigure(w, 2); },
                 .decimals = 0});
    f.push_back({.field = "mnvoln",
                 .page = sklad,
                 .label = "Volných",
                 .compute = [](basepol& w) { return stockFigure(w, 1); },
                 .decimals = 0});
    f.push_back({.field = "mnkdisp",
                 .page = sklad,
                 .label = "K dispozici",
                 .compute = [](basepol& w) { return stockFigure(w, 0); },
                 .decimals = 0});
    f.push_back({.field = "sklcena",
                 .page = sklad,
                 .label = "Akt. skl. cena",
                 .compute = [](basepol& w) { return Value(stockPrice(w)); },
                 .decimals = 2});
    f.push_back(
        {.field = "marze", .page = sklad, .label = "Marže (%)", .compute = &invoiceMargin, .decimals = 2});
    f.push_back(labelled("stredisko", sklad, "Střed\\<isko", "polstredisko"));
    f.push_back(labelled("projekt", sklad, "Pro\\<jekt", "polprojekt"));

    f.push_back(labelled("zeme", ostatni, "\\<Země původu", "polzeme", "lpfvzeme"));
    f.push_back(labelled("distmnoz", ostatni, "Distribuční \\<množství", "poldistmnoz", "lpfvdistmnoz"));
    f.back().enabled = [](basepol& w) { return editable(w) && isStock(w); };
    f.push_back(labelled("distjedn", ostatni, "Distribuční jednotka", "poldistjedn", "lpfvdistjedn"));
    f.back().enabled = [](basepol& w) { return editable(w) && isStock(w); };
    f.push_back(labelled("skcena", ostatni, "Sk\\<ladová cena", {}, "lskcena"));
    // On any other line the field stays hidden, also on a return that is opened just for viewing.
    f.back().visible = [](basepol& w) { return isStock(w) && editable(w) && isReturn(w); };
    f.push_back(labelled("cenabez", ostatni, "Úč. základ DPH", "polcenabez", "lpfvcenabez"));
    f.back().visible = [](basepol& w) { return has(w, "ZMENUCCENU") && foreign(w); };
    f.push_back(labelled("cenadph", ostatni, "Úč. částka DPH", "polcenadph", "lpfvcenadph"));
    f.back().visible = [](basepol& w) { return has(w, "ZMENUCCENU") && foreign(w); };
    f.push_back(labelled("pocopra", ostatni, "Pořadí položky", "polpocopra", "lpfvpocopra"));
    f.push_back(labelled("skp", ostatni, "SKP", "polskp", "lpfvskp"));
    return layout;
}

ItemLayout fvpols1() {
    ItemLayout layout = fvpol01();
    // With "Ostatní" gone, the eight fields that fvpol01 puts there have to be removed or moved to
    // "Cena", as is done below. A field newly added to that page needs the same here, or it would
    // name a page this layout lacks.
    layout.pages = {cena, sklad};
    layout.plainLabels = true;
    layout.remove({"dphkod", "djcena", "dmena", "sleva", "dcenabez", "dmena1", "dcenadph", "dmena2", "dcena",
                   "dmena3", "ucjcena", "sdph", "sklcena", "marze", "skcena", "cenabez", "cenadph", "pocopra",
                   "skp"});
    layout.moveTo("distmnoz", cena).moveTo("distjedn", cena).moveTo("zeme", cena);
    layout["distmnoz"].label = "\\<Distribuční množství";
    // Clearing the inherited condition leaves WhenNew as the only rule, so the later change that
    // locationEditable grants to VK and unstored lines is gone.
    layout["lokace"].editable = Editable::WhenNew;
    layout["lokace"].enabled = nullptr;
    layout["mjedn"].enabled = [](basepol& w) { return editable(w) && w.record()[skpzhb::typ] == u"NE"; };
    return layout;
}

/// Prices on "Cena" with the distribution quantity and, under ZOBRLSTAV, what is at disposal; of the labels
/// only three are the firm's to rename.
ItemLayout fvpols2() {
    ItemLayout layout = fvpol01();
    layout.remove({"skp"});
    layout.moveTo("ucjcena", cena, "dmena").moveTo("dphkod", cena, "sleva");
    // distjedn is placed by distmnoz, so distmnoz has to be moved first.
    layout.moveTo("distmnoz", cena, "mjedn").moveTo("distjedn", cena, "distmnoz");
    layout["distmnoz"].label = "D\\<istrib. množství";
    layout["distjedn"].label = "Distrib. jed\\<notka";
    layout["stredisko"].label = "Stř\\<edisko";
    // Named apart from the same figure on "Sklad".
    layout.add({.field = "cmnkdisp",
                .page = cena,
                .label = "K dispozici",
                .visible = [](basepol& w) { return has(w, "ZOBRLSTAV"); },
                .compute = [](basepol& w) { return stockFigure(w, 0); },
                .decimals = 0});
    keepFirmsLabels(layout, {"lskcena", "lpfvpocopra", "lsaldo"});
    // Unlike locationEditable, this makes no exception for VK: an existing stored line keeps its
    // location, whatever its type.
    layout["lokace"].enabled = [](basepol& w) {
        return w.record()[skpzhb::typ] != u"NE" && (w.isNew() || (editable(w) && !w.isStored()));
    };
    return layout;
}

/// As fvpols2, priced per distribution unit: the quantity follows the distribution quantity, and is typed
/// only under S3MNOZ.
ItemLayout fvpols3() {
    ItemLayout layout = fvpols2();
    // The conditions from fvpol01 asked for a stock line as well; here an editable line is enough,
    // because the quantity follows from these fields.
    layout["distmnoz"].enabled = &editable;
    layout["distjedn"].enabled = &editable;
    layout["mnoz"].control = "polmnozdist";
    layout["mnoz"].enabled = [](basepol& w) { return editable(w) && has(w, "S3MNOZ"); };
    return layout;
}

ItemLayout fvpolt1() {
    ItemLayout layout = fvpol01();
    keepFirmsLabels(layout, {"lskcena", "lpfvpocopra"});
    layout.remove({"skp"});
    layout.moveTo("distmnoz", cena, "ucjcena").moveTo("distjedn", cena, "distmnoz");
    layout["distmnoz"].label = "D\\<istrib. množství";
    layout["distjedn"].label = "Distrib. jed\\<notka";
    layout.add({.field = "Poltypceny1", .page = cena, .label = "Typ c\\<eny", .control = "poltypceny"});
    // fvpolt2 relies on the discount standing on this page when it places the distribution
    // quantity by it.
    layout.moveTo("sleva", ostatni, "zeme");
    layout["lokace"].enabled = [](basepol& w) { return w.isNew() || (editable(w) && !w.isStored()); };
    return layout;
}

ItemLayout fvpolt2() {
    ItemLayout layout = fvpolt1();
    // Both return to the page they have in fvpol01, distmnoz first, since distjedn is placed by
    // it.
    layout.moveTo("distmnoz", ostatni, "sleva").moveTo("distjedn", ostatni, "distmnoz");
    return layout;
}

} // namespace tavelorn
