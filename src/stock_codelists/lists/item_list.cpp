/*
 * Runs the list of goods or work items: it turns the search fields into a condition, ties each
 * item to its related stock, price and totals rows, and hands the picked item to the caller. The
 * constructor takes the starting search from the call, and `init` settles the switches and the
 * starting text before `nastavsql` applies them. `opensoub` must have run before totals are built,
 * since they need the stock and scratch cursors that it opens. A new location or currency changes
 * the keys of the related rows first and the query second.
 */
#include "stock_codelists/lists/item_list.h"

#include "codelists/lists/pick_target.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "documents/stock/stock_lookup.h"
#include "handles/listrow.h"
#include "handles/row_marks.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skglci.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/sypris.h"
#include "platform/files/files.h"
#include "platform/forms/desktop.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "stock_codelists/items/item_removal.h"
#include "stock_codelists/lists/code_or_text_search.h"
#include "ui/launchers/code_lists.h"
#include "ui/menus/menus.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

// Besides sizing the code box, this is the width to which a code is padded in a price key.
constexpr int codeWidth = 15;

/// Cancelled price and discount rows stay in their tables, and no list shows them.
bool isLive(const Record& row) {
    // A table without the field has no cancelled rows, so its rows all count as live.
    return !row.has(row_marks::zruseno) || !row[row_marks::zruseno];
}

// The text of the current row's key, built by the index's own formula so that it can be compared
// with a key prefix.
QString keyOf(const Cursor& prices) {
    return prices.evaluate(prices.key()->formula()).text();
}

/// The quantities of a stock state, which the totals add up over all locations.
QStringList quantities(const Cursor& states) {
    // The fields are chosen by type, so a numeric field added to the stock table is summed without
    // a change here.
    QStringList fields;
    for (const FieldDefinition& field : states.record().structure().fields()) {
        if (field.type == FieldType::Number)
            fields << field.name;
    }
    return fields;
}

} // namespace

// Finds the key of the price row that holds at the date. With base rows beginning on 1 January, 1
// March and 1 June and the date 15 April, the search starts at June, steps back to March and
// returns March's key. For a date before 1 January no row has begun, and June's key is returned.
QString ItemList::priceKey(Cursor prices, const QString& code, Date date, const QString& currency) {
    prices.setTest(isLive);
    const QString item = padded(code, codeWidth);
    // Fifteen characters of code, three of currency and six blanks for the base unit make a prefix
    // of 24 characters; the blank home currency still takes its three places.
    const QString base = item + padded(currency, 3) + QString(6, u' ');
    // Without a base row in this currency the item's last live row serves, whatever its currency
    // or unit. An item with no live price gets its bare padded code.
    if (!prices.seekLast(Prefix{base}))
        return prices.seekLast(Prefix{item}) ? keyOf(prices) : item;
    // The newest base row that has begun by the date, else the newest of all.
    const QString newest = keyOf(prices);
    // When the newest row has already begun, the loop body never runs and that row is the answer.
    for (Cursor earlier = prices.clone(); earlier.evaluate("PLATIOD").date() > date;) {
        // Leaving the prefix means that the base rows all begin after the date.
        if (!earlier.previous() || !keyOf(earlier).startsWith(base))
            return newest;
        if (earlier.evaluate("PLATIOD").date() <= date)
            return keyOf(earlier);
    }
    return newest;
}

// The tag decides which search starts ticked. The starting text goes to the description for
// "POPIS" and otherwise to the code, where it has no effect on the condition unless `bykodu` is
// ticked too.
ItemList::ItemList(const ListCall& given) : sycisl(given) {
    datum = call.date;
    lokace = call.location;
    if (call.editor.isEmpty())
        call.editor = goods() ? "skczed" : "vkczed";
    const QString tag = upper(call.tag.trimmed());
    bykodu = tag == u"KOD";
    bypopisu = tag == u"POPIS";
    libovolna = has("FULLTEXT");
    const QString start = call.start.is(ValueType::Text) ? call.start.text().trimmed() : QString();
    (bypopisu ? popis : kod) = start;
    // The text now lives in the search field, where `init` may shorten it, so the call no longer
    // carries it.
    call.start = Value();
    property("datum", datum);
    property("lokace", lokace);
    method("genfiltr", [this] { nastavsql(); });
}

// The right is asked for under the stock item list, also when the list shows work items.
bool ItemList::has(const QString& right) const {
    return Ispris(right, {.module = "SK", .list = "CISL"});
}

QString ItemList::shownLocation() const {
    return lokace.isEmpty() ? session().gsklokace : lokace;
}

/// How an item finds its stock row, the first related row of the grid.
Formula ItemList::stockKey() const {
    // Here each item names its own location, so the location chosen in the window plays no part in
    // the key.
    if (has("PROLOK"))
        return Formula("PROLOK + KOD");
    // The location takes two characters before the code, so "1" becomes "1 " in the key.
    return Formula("reg_lokace + KOD").with("reg_lokace", padded(shownLocation(), 2));
}

/// How an item finds its price row in the currency shown, blank for the home one.
Formula ItemList::priceRow() const {
    // An empty date means the session's date. The formula carries the price table's name, so
    // `priceTable_` must be set before it is built.
    return Formula("CENAKLIC(reg_cenik, KOD, reg_datum, reg_mena)")
        .with("reg_cenik", priceTable_)
        .with("reg_datum", datum.isEmpty() ? session().gdatum : datum)
        .with("reg_mena", menapcen);
}

/// After a change of the location or the currency shown.
void ItemList::rekeyRelated() {
    // The numbers follow the order in which `opensoub` adds the related rows: stock, then price
    // for goods, price alone for work items. The totals are keyed by code only and need no change.
    if (goods()) {
        polozky().rekeyRelated(0, stockKey());
        polozky().rekeyRelated(1, priceRow());
    } else {
        polozky().rekeyRelated(0, priceRow());
    }
}

// The look

Layout ItemList::layout() {
    const Layout base = sycisl::layout();
    base["aktual"].setVisible(false);
    // A button also needs a registered editor class, so a list whose editor does not exist offers
    // neither adding nor editing.
    base["vloz"].setVisible(allows("INS") && registry().hasClass(call.editor));
    base["edituj"].setVisible((allows("EDIT") || allows("LOOK")) && registry().hasClass(call.editor));
    // Unless the right asks for standard colours, items whose AKTIVNI is false are drawn in blue.
    if (!has("STDBARVY"))
        polozky().rowColor([](const Record& item) {
            return item.value("AKTIVNI").as<bool>() ? std::nullopt : std::optional(Color(0, 0, 255));
        });
    return base;
}

Layout ItemList::searchBar() {
    const auto rerun = [this] { nastavsql(); };
    // KVR takes precedence over BRUNA, so at most one of the two groups of fields shows.
    // `condition` repeats the same choice, and the two must stay in step.
    const bool extra = goods() && has("KVR");
    const bool flags = goods() && !extra && has("BRUNA");
    return Column{
        codeOrTextRow({bykodu, kod, bypopisu, popis, libovolna}, codeWidth, rerun),
        Row{Row{field("bykomodity", bykomodity).caption("ko\\<modity").changed(rerun),
                field("komodita", komodita)
                    .length(10)
                    .upper()
                    .enabled([this] { return bykomodity; })
                    .left(rerun)}
                .visible(goods()),
            field("aktualni", aktualni).caption("Pouze ak\\<tuální").changed(rerun),
            field("skladem", skladem).caption("Pouze zásoby na skla\\<dě").changed(rerun).visible(goods()),
            field("celkstavy", celkstavy)
                .caption("Celk.stavy")
                .changed([this] { takeTotals(); })
                .visible(goods() && has("TOTALSTAV")),
            spacer()},
        Row{Row{field("bydodkodu", bydodkodu).caption("dod\\<.kodu").changed(rerun),
                field("dodkod", dodkod).length(15).upper().enabled([this] { return bydodkodu; }).left(rerun),
                field("byjkpov", byjkpov).caption("\\<JKPOV").changed(rerun),
                field("jkpov", jkpov).length(15).upper().enabled([this] { return byjkpov; }).left(rerun)}
                .visible(extra),
            Row{field("bypriznaku", bypriznaku).caption("příznaky").changed(rerun),
                field("priznaky", priznaky)
                    .length(15)
                    .upper()
                    .enabled([this] { return bypriznaku; })
                    .left(rerun)}
                .visible(flags),
            spacer()}
            .visible(extra || flags),
    };
}

Layout ItemList::actions() {
    return Row{
        button("aktualsk", "\\<Aktualizovat", [this] { offerUpdates(); })
            .visible(!isPickList() && !Ispris("BLOKAKT", list().place()) && hasPopup("SKAKT")),
        button("prehled", "\\<Přehled", [this] { overview(); }).visible(goods()),
        button("globcis", "Glob.číselník", [this] { openCatalogue(); }).visible(offersCatalogue()),
    };
}

// The rows

Formula ItemList::condition() const {
    // A ticked choice with an empty box adds nothing. With the code "AB" and `aktualni` ticked,
    // the parts join to "KOD = reg_kod .AND. AKTIVNI", and a pick list adds "!EMPTY(KODZ)".
    QStringList parts;
    if (bykodu && !kod.trimmed().isEmpty())
        parts << "KOD = reg_kod";
    if (aktualni)
        parts << "AKTIVNI";
    if (goods() && bykomodity && !komodita.trimmed().isEmpty())
        parts << "KOMODITA + KOD = reg_komodita";
    // UPOPIS holds the description in capitals, which is why the typed text is raised to capitals
    // below. The operator "$" finds it anywhere, "=" only at the start.
    if (bypopisu && !popis.trimmed().isEmpty())
        parts << (libovolna ? "reg_popis $ UPOPIS" : "UPOPIS = reg_popis");
    if (goods() && has("KVR") && bydodkodu && !dodkod.trimmed().isEmpty())
        parts << "AKOD = reg_dodkod";
    if (goods() && has("KVR") && byjkpov && !jkpov.trimmed().isEmpty())
        parts << "JKPOV = reg_jkpov";
    if (goods() && !has("KVR") && has("BRUNA") && bypriznaku && !priznaky.trimmed().isEmpty())
        parts << "reg_priznaky $ TRIDA";
    // A pick needs an accounting group, but a list without any condition keeps its fast unfiltered path.
    if (isPickList() && !parts.isEmpty())
        parts << "!EMPTY(KODZ)";
    Formula panel = parts.isEmpty() ? Formula() : Formula(parts.join(" .AND. "));
    // Typed values are bound as variables and are not pasted into the formula's text. They are all
    // bound, whichever of them the parts use.
    if (!panel.isEmpty())
        panel = panel.with("reg_kod", kod.trimmed())
                    .with("reg_komodita", komodita.trimmed())
                    .with("reg_popis", upper(popis.trimmed()))
                    .with("reg_dodkod", dodkod.trimmed())
                    .with("reg_jkpov", jkpov.trimmed())
                    .with("reg_priznaky", priznaky.trimmed());
    return bothOf(panel, call.filter);
}

// Opens the tables beside the items and relates them to the grid in the order that `rekeyRelated`
// counts on.
void ItemList::opensoub(maingrid& grid) {
    const Unit& sets = unit();
    const QString stem = IsprisText("CENIKSB", {.module = list().modul, .list = "CISL"}).trimmed();
    // The name is the module, a stem of at most four characters and the session's price list. For
    // module "SK", no stem in the rights and price list "01" it is "SKCSCI01".
    const QString priceTable =
        list().modul + (stem.isEmpty() ? QString("CSCI") : stem.left(4)) + session().gskciakt;
    Database& firm = sets.firm();
    prices_ = firm.open(priceTable, "KOD", Direction::Descending);
    discounts_ = firm.open(list().modul + "SLCI" + session().gskciakt, "KOD", Direction::Descending);
    prices_->setTest(isLive);
    discounts_->setTest(isLive);
    // Set before the first call of `priceRow` below, which reads it.
    priceTable_ = priceTable;
    if (!goods()) {
        grid.related(prices_->clone(), priceRow());
        return;
    }
    stock_ = firm.open(skstlo::table.inSet(session().gskakt), "KOD");
    grid.related(stock_->clone(), stockKey());
    grid.related(prices_->clone(), priceRow());
    // The scratch table has the fields of the stock table, so a summed stock record can be
    // inserted as it is. It stays empty until the totals are asked for.
    totals_ = std::make_shared<Cursor>(
        makeScratchTable(stock_->record().structure().fields(), {{"KOD", "KOD"}}).openAgain("KOD"));
    grid.related(totals_->clone(), Formula("KOD"));
}

bool ItemList::init() {
    aktualni = has("AKTIVNI");
    skladem = goods() && has("STAV") && startsInStockByRight();
    // The caller's commodity becomes an ordinary ticked search, which the user can see and switch
    // off.
    if (!call.commodity.isEmpty() && !bykomodity) {
        bykomodity = true;
        komodita = call.commodity;
    }
    // A starting text that no key begins with is shortened until a neighbouring key shares it. For
    // "ABX" between the keys "ABC" and "ACA" one character is dropped, and the list opens on "AB".
    // If nothing is shared the text ends empty and sets no condition.
    if (const QString start = bypopisu ? popis : kod; !start.isEmpty()) {
        Cursor keys = table().openAgain(bypopisu ? "POPIS" : "KOD");
        const QString wanted = bypopisu ? upper(start) : start;
        // Beyond the last key there is no row to compare with, so the last one stands in as the
        // neighbour.
        if (keys.seekNearest(Prefix{wanted}); !keys.found() && keys.atEnd())
            keys.bottom();
        if (!keys.found()) {
            // The longest beginning that it shares with the nearest keys.
            QString shared = wanted;
            const QString next = keys.evaluate(keys.key()->formula()).text();
            keys.previous();
            const QString previous = keys.evaluate(keys.key()->formula()).text();
            while (!shared.isEmpty() && !next.startsWith(shared) && !previous.startsWith(shared))
                shared.chop(1);
            (bypopisu ? popis : kod) = shared;
        }
    }
    // The second right is the user's own last choice, which `rememberTotals` stores.
    celkstavy = goods() && has("TOTALSTAV") && has("OTOTALSTAV");
    if (celkstavy)
        buildTotals();
    // The base starts only now, when the switches and search texts that the condition reads are
    // settled.
    return sycisl::init();
}

// Sets the stock test on the rows and leaves the condition itself to the base, which must come
// last so that it works with the new test.
void ItemList::nastavsql() {
    // At the opening the list's table stands on its first row, which the user never chose.
    if (has("MEMKOD") && listed_ && !rows.atEnd())
        variables::assign("PREDCHOZI_KOD", rows.evaluate("KOD").text().trimmed());
    listed_ = true;
    if (goods() && skladem) {
        Chyba("SYSTEM", 5, {.notice = true});
        const BusyCursor busy;
        Cursor states = stock_->clone();
        const bool ownLocation = has("PROLOK");
        const QString location = padded(shownLocation(), 2);
        // The test runs long after this method has returned, so it owns its stock cursor through
        // the shared pointer and holds the location as a value.
        rows.setTest([states = std::make_shared<Cursor>(std::move(states)), ownLocation,
                      location](const Record& item) mutable {
            // The same choice of location as in `stockKey`, so that the filter and the stock shown
            // beside the item agree.
            const QString where = ownLocation ? item.padded(skcisl::prolok) : location;
            // An item without a stock row in the location drops out, just like one whose stock is
            // zero or negative.
            return states->seek(where, item[skcisl::kod]) && (*states)[skstlo::stav] > 0;
        });
    } else {
        // Without this the test of an earlier query would go on hiding items after `skladem` is
        // unticked.
        rows.setTest(nullptr);
    }
    sycisl::nastavsql();
}

bool ItemList::mayDelete(const Record& item) {
    return mayDeleteItem(unit(), list().modul, item[skcisl::kod]);
}

void ItemList::vyber() {
    if (!findRow())
        return;
    // A pick list without any other condition also shows items that have no accounting group, so
    // the pick has to refuse them here.
    if (table()[skcisl::kodz].trimmed().isEmpty()) {
        Chyba("XXCISL", 21);
        return;
    }
    if (has("MEMKOD"))
        variables::assign("PREDCHOZI_KOD", table()[skcisl::kod]);
    // The location that the user looked at goes back to the document with the item.
    if (!call.location.isEmpty()) {
        // The first two parts of the target name the form: "a.b.c" gives "a.b". The location is
        // handed over only if that form has a place for it.
        const QString form = call.target.section(u'.', 0, 1);
        if (typeOf(form + ".dokldata.lokace"))
            assignTo(form + ".dokldata.lokace", shownLocation());
    }
    // The base's pick comes last, after the remembered code and the location have been handed
    // over.
    sycisl::vyber();
}

// The stock of every location, and the catalogue

/// The state of the item in every location; the one the user takes there is shown from now on, and a pick
/// hands it back to the document.
void ItemList::overview() {
    polozky().setFocus();
    if (!findRow())
        return;
    if (const auto window =
            Window::create<zbstav>(uniqueName(), QString(table()[skcisl::kod]), session().gskakt)) {
        // The choice is read before the window closes. An empty one means that none was taken, and
        // the list stays as it was.
        const QString chosen = window->vratlokaci();
        window->close();
        if (!chosen.isEmpty()) {
            lokace = chosen;
            // Only the stock row depends on the location, so the price row keeps its key.
            polozky().rekeyRelated(0, stockKey());
            nastavsql();
        }
    }
    polozky().setFocus();
}

/// A firm has the catalogue only when it has been given its table.
bool ItemList::offersCatalogue() const {
    // The table is looked for in the current stock unit, so the button can come and go with the
    // unit.
    return has("SKGLCI") && registry().hasClass("skglci") &&
           unit().firm().has(skglci::table.inSet(session().gskakt));
}

void ItemList::openCatalogue() {
    // The catalogue receives this list's own target.
    GENCISLCLAS("skglci", {.code = "SKGLCI",
                           .unit = session().gskakt,
                           .tag = "KOD",
                           .editor = "skglcied",
                           .target = call.target});
}

// Totals of all locations

void ItemList::takeTotals() {
    // The choice is stored first, then the scratch table is filled or emptied, and the re-query at
    // the end shows the result.
    rememberTotals();
    if (celkstavy)
        buildTotals();
    else
        totals_->database().empty(totals_->tableName());
    nastavsql();
}

// Adds up the stock rows by item code in memory and then writes one row for each code. If an item
// has 5 in one location and 3 in another, the first row enters the map with 5, the second adds 3,
// and the total is 8. Fields that are not numbers keep the values of the first row met.
void ItemList::buildTotals() {
    prompter().notify("Připravuji souhrn");
    // The notice is taken down on every way out, also when reading the tables throws.
    const auto cleared = qScopeGuard([] { prompter().clearNotice(); });
    // Emptied first, or a second build would leave two rows for a code.
    totals_->database().empty(totals_->tableName());
    std::map<QString, Record> sums;
    const QStringList fields = quantities(*stock_);
    for (const Record& state : stock_->openAgain("ZBKOD").all()) {
        auto [sum, added] = sums.try_emplace(state[skstlo::kod], state);
        // The first row is already in the map with its quantities, and adding it again would count
        // it twice.
        if (added)
            continue;
        for (const QString& field : fields)
            sum->second.setValue(field,
                                 sum->second.value(field).as<Decimal>() + state.value(field).as<Decimal>());
    }
    for (auto& [code, sum] : sums)
        totals_->insert(sum);
}

// Keeps the choice as a right of the signed-in user, "T" or "F", which `init` reads at the next
// opening. An existing row is updated, so repeated changes do not pile up rows.
void ItemList::rememberTotals() {
    Cursor rights = openTable(sypris::table, "pravo");
    const QString value = celkstavy ? "T" : "F";
    GuardedTransaction transaction(rights.database());
    if (rights.seek(session().gaktjmeno, "SK", "", "", "L", "CISL", "OTOTALSTAV"))
        rights.update({{sypris::val, value}});
    else
        rights.insert({{sypris::jmeno, session().gaktjmeno},
                       {sypris::modul, "SK"},
                       {sypris::typ, "L"},
                       {sypris::cisl, "CISL"},
                       {sypris::pravo, "OTOTALSTAV"},
                       {sypris::val, value}});
    transaction.commit();
}

void ItemList::offerUpdates() {
    // These variables are lent to the menu for the length of this method, and they describe the
    // list, its filter and its rows.
    const Scope lent{{"CislModul", Value(list().modul)},
                     {"Cisljednno", Value(session().gskakt)},
                     {"CislFiltr", Value(table().filter().text())},
                     {"refali", Value(polozky().rowsAlias())}};
    // The menu's action may move the table, so the row is noted before and shown again after.
    const RecordNumber row = table().recordNumber();
    showPopup("SKAKT");
    // The action may also have closed this window, and then its grid must not be touched.
    if (!isClosed()) {
        showRow(row);
        polozky().setFocus();
    }
}

void ItemList::whenClosed() {
    // The base closes first, while the cursors opened by `opensoub` still exist; they are released
    // afterwards.
    sycisl::whenClosed();
    prices_.reset();
    discounts_.reset();
    stock_.reset();
    totals_.reset();
}

} // namespace tavelorn
