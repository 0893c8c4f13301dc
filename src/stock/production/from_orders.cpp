#include "stock/production/from_orders.h"

#include "core/access/rights.h"
#include "core/context/shared_tables.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/framework/document_opening.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "stock/production/production_order.h"

namespace tavelorn {

namespace {

/// The settings of the order unit that name a production unit, and the function that selects its items.
struct Pass {
    const char* module;
    const char* unit;
    const char* selection;
};
constexpr Pass passes[] = {{"VYMODUL", "VYJEDNNO", "VYKONFCE"},
                           {"VY1MODUL", "VY1JEDNNO", "VY1KONFCE"},
                           {"VY2MODUL", "VY2JEDNNO", "VY2KONFCE"},
                           {"VY3MODUL", "VY3JEDNNO", "VY3KONFCE"}};

/// Keeps the user's current units as they were, whatever the production run makes current.
class KeptUnits {
public:
    KeptUnits() : before_(session()) {}
    ~KeptUnits() { static_cast<CurrentUnits&>(session()) = before_; }

private:
    CurrentUnits before_;
};

/// One pass over the items of a saved order, for one production unit and one selection.
struct Run {
    Unit orders;
    DocumentNumber order;
    Unit production;
    QString selection; // the function's name; empty selects every item
};

bool selects(const Run& run, const QString& code) {
    return run.selection.isEmpty() || registry().call(run.selection, {Value(code)}).logical();
}

/// A stock item of a product with a set decomposition that the pass's selection takes.
bool eligible(const Run& run, Cursor& cards, const Record& item) {
    if (item[skpzhb::typ] != u"SK" || !cards.seek(QString(item[skpzhb::kod])) || !cards[skcisl::rozklad])
        return false;
    return selects(run, QString(item[skpzhb::kod]).trimmed());
}

/// The production orders of the unit made for the order item `key`, in number order; cancelled orders,
/// numbered in lower case, fall outside the unit's prefix.
std::vector<Record> madeFor(const Unit& production, const QString& key) {
    Cursor headers = openHeaders(production);
    std::vector<Record> made;
    for (const Record& header :
         headers.startingWith(Prefix{production.module() + production.number()}).records()) {
        if (QString(header[sypohb::doklno]).trimmed() == key.trimmed())
            made.push_back(header);
    }
    return made;
}

/// The class of the unit's document windows: the module's stem and the unit's layout, else layout 01.
QString documentClass(const Unit& unit) {
    const QString stem = QString(unit.moduleRow()[symods::detail]).trimmed().toLower();
    const QString own =
        stem + QString::number(std::max(int(unit.row()[syjedn::wdno]), 1)).rightJustified(2, u'0');
    return registry().hasClass(own) ? own : stem + "01";
}

QString serialText(const Record& header, const Record& item) {
    return QString(header[sypohb::projekt]).trimmed() + " " + QString(item[skpzhb::zeme]).trimmed();
}

/// A new production order for the order item, filled from it and saved as its window's save button saves.
/// A save that its checks refuse leaves the window to the user, with the refusal shown.
///
/// The window is always one of its own. A new production order that the user has open under the same name
/// is the user's unsaved work, with a source of its own or none: filling and saving it here would store it
/// unasked, or show its refusal to a user who never saved it, and leave the item without its order. The
/// later of two windows of one name is the one that the name means, so the fill and the save below reach
/// this one.
void makeFor(const Run& run, const Record& item) {
    const Unit& unit = run.production;
    const QString name = DocumentCall::windowName(unit.module(), unit.number(), {});
    const QString className = documentClass(unit);
    if (!registry().hasClass(className))
        return;
    const Value made = registry().create(className, {name, unit.module(), unit.number(), QString(), QString(),
                                                     false, false, QString(item[skpzhb::cislopz])});
    const std::shared_ptr<vydoklad01> window = std::dynamic_pointer_cast<vydoklad01>(Window::from(made));
    if (!window || !window->hasDocument())
        return;
    {
        // The production order is the active window while it fills and saves, whatever fails in between.
        struct Active {
            QString before = session().gaktobj;
            ~Active() { session().gaktobj = before; }
        } active;
        session().gaktobj = name;
        window->plndoc();
        window->record().set(sypohb::vcislo, serialText(window->record(), item));
        window->ulozit();
    }
    if (!window->wasSaved()) {
        window->refresh();
        window->show();
    }
}

/// Makes or brings into line the production orders of the order's live items.
void liveItems(const Run& run) {
    KeptUnits kept;
    session().setCurrentUnit(run.production.module(), run.production.number());
    Cursor requests = run.orders.open(skpzhb::table, "cislopz");
    Cursor cards = run.orders.firm().open(skcisl::table.inSet(run.orders.sets().items), "kod");
    for (const Record& item : requests.startingWith(run.order).records()) {
        if (item[skpzhb::zruseno] || !eligible(run, cards, item))
            continue;
        const QString key = item[skpzhb::cislopz];
        const std::vector<Record> made = madeFor(run.production, key);
        Decimal quantity;
        for (const Record& header : made)
            quantity += header[sypohb::kssest];
        if (quantity.isZero() && item[skpzhb::mnoz] > 0)
            makeFor(run, item);
        else if (!made.empty())
            AKTUALIZUJMNOZSTVINAVP(made.front()[sypohb::doklad], item[skpzhb::mnoz] - quantity, key);
    }
}

/// Stops the first unfinished production order of each cancelled item; the stop is no change of state
/// that the history records.
void cancelledItems(const Run& run) {
    Cursor requests = run.orders.open(skpzhb::table, "cislopz");
    Cursor cards = run.orders.firm().open(skcisl::table.inSet(run.orders.sets().items), "kod");
    const Scope silent{{"_nic_nehlas", 1}};
    for (const Record& item : requests.startingWith(run.order.lowered()).records()) {
        if (!eligible(run, cards, item))
            continue;
        for (const Record& header : madeFor(run.production, QString(item[skpzhb::cislopz]).toUpper())) {
            if (header[sypohb::ukonceno])
                continue;
            Cursor headers = openHeaders(run.production);
            headers.seek(header[sypohb::doklad]);
            Record stopped = headers.record();
            stopped.set(sypohb::stav, "STOP").set(sypohb::konecst, true).set(sypohb::ukonceno, true);
            MainEdit(headers, stopped, WriteContext(run.production, header[sypohb::doklad]));
            break;
        }
    }
}

bool hasItems(const Unit& orders, const DocumentNumber& number) {
    Cursor requests = orders.open(skpzhb::table, "cislopz");
    return requests.seek(number);
}

/// The saved order, when it is a received order: a unit of orders on the issue side.
std::optional<Run> savedOrder() {
    const std::optional<Value> saved = variables::find("Doklad");
    if (!saved || !saved->is(ValueType::Text))
        return std::nullopt;
    const DocumentNumber order(saved->toDisplay().trimmed());
    const std::optional<Unit> orders = Unit::of(session().firm(), order);
    if (!orders || orders->moduleRow()[symods::typm].trimmed() != u"O" ||
        orders->moduleRow()[symods::skstr] != 0)
        return std::nullopt;
    Cursor headers = openHeaders(*orders);
    if (!headers.seek(order))
        return std::nullopt;
    return Run{*orders, order, *orders, {}};
}

/// The production unit and selection of a pass, as the order unit's settings name them.
std::optional<Run> passOf(const Run& saved, const Pass& pass, const Pass& selection, bool firstUnit) {
    const RightPlace place = placeOf(saved.orders);
    const Pass& unitOf = firstUnit ? passes[0] : pass;
    const QString module = IsprisText(unitOf.module, place).trimmed();
    const QString number = IsprisText(unitOf.unit, place).trimmed();
    if (module.isEmpty() || number.isEmpty())
        return std::nullopt;
    const std::optional<Unit> production = Unit::find(saved.orders.firm(), module, number);
    if (!production)
        return std::nullopt;
    // The selection of a pass is read for its own unit, even where every pass works on the first one.
    const QString ownUnit = IsprisText(pass.unit, place).trimmed();
    Run run = saved;
    run.production = *production;
    run.selection =
        IsprisText(selection.selection, {.module = "VY", .unit = ownUnit.isEmpty() ? number : ownUnit})
            .trimmed();
    return run;
}

void productionFromOrder(int count, bool firstUnit) {
    const std::optional<Run> saved = savedOrder();
    if (!saved)
        return;
    for (int at = 0; at < count; ++at) {
        const std::optional<Run> run = passOf(*saved, passes[at], passes[at], firstUnit);
        if (!run)
            continue;
        const bool live = hasItems(run->orders, run->order);
        if (live)
            liveItems(*run);
        // Where all works on the first unit, only an order that keeps live items stops its cancelled ones.
        if (!firstUnit || live)
            cancelledItems(*run);
    }
}

} // namespace

void VYROBAZOBJ() {
    productionFromOrder(4, false);
}

void VYROBAZVYROBY() {
    productionFromOrder(3, true);
}

} // namespace tavelorn
