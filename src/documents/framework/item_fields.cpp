/*
 * Answers what item windows ask about the item they show, and builds the fields that several
 * layouts share. The questions read the window's record and document afresh at each call, so the
 * functions stored in a field give current values at every refresh. The add functions append to
 * the layout's list, where order counts: a field marked besidePrevious joins the row of the one
 * added just before it.
 */
#include "documents/framework/item_fields.h"

#include "core/access/rights.h"
#include "documents/framework/basepol.h"
#include "documents/stock/stock_figures.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "pricing/prices/stock_prices.h"

namespace tavelorn::item_fields {

bool has(basepol& window, const QString& right) {
    return Ispris(right, placeOf(window.document().unit()));
}

bool isStock(basepol& window) {
    return window.record()[skpzhb::typ] == u"SK";
}

// A stock item whose code is still empty also returns 0, before any price is looked up.
Decimal stockPrice(basepol& window) {
    const Record& item = window.record();
    if (!isStock(window) || item[skpzhb::kod].isEmpty())
        return 0;
    return URCISKLC(window.document().unit(), item[skpzhb::lokace], item[skpzhb::kod], keysOf(item));
}

// With cena 1210, cenadph 210, mnoz 4 and a stock price of 200, the net is 1000, or 250 a piece,
// and the margin is 100 * (250 - 200) / 200 = 25.
Value margin(basepol& window) {
    const Record& item = window.record();
    const Decimal price = stockPrice(window), net = item[skpzhb::cena] - item[skpzhb::cenadph];
    // Stock price and quantity are divisors below, so neither may be 0. A net of 0 counts as a
    // missing price and gives 0 rather than -100.
    if (price.isZero() || net.isZero() || item[skpzhb::mnoz].isZero())
        return Decimal();
    return (100 * (net / item[skpzhb::mnoz] - price) / price).rounded(2);
}

bool foreign(basepol& window) {
    const EditedDocument& document = window.document();
    return document.header()[sypohb::mena] != document.unit().homeCurrency();
}

bool editable(basepol& window) {
    return !window.jencist;
}

// A read-only window keeps the location closed even for a new item. For a stored one, either
// quantity above being other than 0 is enough to close it.
bool locationOpen(basepol& window) {
    const Record& item = window.record();
    return editable(window) &&
           (window.isNew() || (item[skpzhb::dodano].isZero() && item[skpzhb::mnozuc].isZero()));
}

// The currency belongs to the header, not the item, so it is a computed value that follows the
// header.
ItemField currencyBeside(const QString& name, const QString& page) {
    return {.field = name,
            .page = page,
            .compute = [](basepol& w) { return Value(w.document().header()[sypohb::mena]); },
            .width = 4,
            .besidePrevious = true};
}

ItemField labelled(QString field, QString page, QString label, QString control, QString labelName) {
    return {.field = std::move(field),
            .page = std::move(page),
            .label = std::move(label),
            .control = std::move(control),
            .labelName = std::move(labelName)};
}

ItemField figure(QString name, const QString& page, QString label, std::function<Value(basepol&)> compute) {
    return {.field = std::move(name),
            .page = page,
            .label = std::move(label),
            .compute = std::move(compute),
            .decimals = 0};
}

// Each figure's function asks for the whole set again; nothing is kept between them or from one
// refresh to the next.
StockFigures figures(basepol& window) {
    if (!isStock(window))
        return {};
    const Record& item = window.record();
    return stockFigures(window.document().unit(), item[skpzhb::lokace], item[skpzhb::kod]);
}

void addStockFigures(ItemLayout& layout, const QString& page) {
    auto& f = layout.fields;
    f.push_back({.field = "lstav", .page = page, .label = "Stav zásob v aktuální lokaci", .heading = true});
    f.push_back(
        figure("mnkdisp", page, "K dispozici", [](basepol& w) { return Value(figures(w).available); }));
    f.push_back(figure("mnvoln", page, "Volných", [](basepol& w) { return Value(figures(w).free); }));
    f.push_back(figure("mnnadb", page, "Nadbytečných", [](basepol& w) { return Value(figures(w).surplus); }));
}

void addLevelStatistics(ItemLayout& layout, const QString& page) {
    using namespace skpzhb;
    auto& f = layout.fields;
    f.push_back({.field = "lstat", .page = page, .label = "Statistika množství položky", .heading = true});
    f.push_back(
        figure("mnbez", page, "Bez úrovně", [](basepol& w) { return Value(quantityOnNoLevel(w.record())); }));
    // The level is captured by value, since the function runs at a refresh, when the pairs of this
    // loop are gone. The control's name is the field's name in lower case.
    for (const auto& [level, caption] : {std::pair{mnobje, "Objednáno"}, std::pair{mnreze, "Rezervováno"},
                                         std::pair{mnblok, "Blokováno"}, std::pair{mnpovo, "Povoleno"}})
        f.push_back(figure(level.name().toLower(), page, caption,
                           [level](basepol& w) { return Value(w.record()[level]); }));
}

// What is delivered counts as used up along with the four levels. With mnoz 10, dodano 3, mnpovo
// 2, mnreze 1 and the others 0, 4 remain. The result is not held at 0, so it turns negative when
// the parts exceed mnoz.
Decimal quantityOnNoLevel(const Record& item) {
    using namespace skpzhb;
    return item[mnoz] - (item[dodano] + item[mnpovo] + item[mnblok] + item[mnreze] + item[mnobje]);
}

void addCodeAndDescription(ItemLayout& layout) {
    auto& f = layout.fields;
    f.push_back(labelled("kod", {}, "\\<Kód", "polkod"));
    // back() is asked anew after each push_back(), because a reference held across one may no
    // longer be valid when the vector grows.
    f.back().editable = Editable::WhenNew;
    f.push_back({.field = "cisel", .control = "polcisel", .besidePrevious = true});
    // The code field itself depends on the item being new; its picker also disappears when the
    // window is read-only.
    f.back().visible = [](basepol& w) { return editable(w) && w.isNew(); };
    f.push_back(labelled("popis", {}, "P\\<opis", "polpopis"));
}

void addQuantityWithUnit(ItemLayout& layout) {
    auto& f = layout.fields;
    f.push_back(labelled("mnoz", {}, "\\<Množství", "polmnoz"));
    // Has no label of its own, as it shares the row and caption of the quantity.
    f.push_back(labelled("mjedn", {}, {}, "polmjedn"));
    f.back().editable = Editable::Never;
    f.back().besidePrevious = true;
}

} // namespace tavelorn::item_fields
