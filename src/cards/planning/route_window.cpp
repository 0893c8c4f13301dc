/*
 * Plans an order's route in a RoutePlan and shows it through a scratch table that the grid lies
 * over. plndata reads the unit's states and the stored rows into the plan, or has a route
 * proposed; show then rebuilds the table from the plan's live rows. User actions run the other way
 * round: takeEdits first brings the typed dates and the grid's current row into the plan, the plan
 * is changed, and show draws it anew. That order matters, since show throws the old table away
 * with whatever was typed in it. Nothing reaches the route table until uloz, which asks about
 * missing operations and then stores the plan.
 */
#include "cards/planning/route_window.h"

#include "codelists/launchers/printing.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "handles/vyripr.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "platform/forms/lists/grid.h"
#include "platform/forms/lists/list_box.h"
#include "platform/forms/prompter.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "workflow/states/state_tables.h"

namespace tavelorn {
namespace {

namespace st = state_definition;

constexpr const char* messages = "KORVA";
constexpr int boundRemoval = 850, operationMissing = 851;

// The working route as the grid shows it: a row's index in the plan beside what is shown of it.
constexpr Field<int> planRow{"RADEK"};
constexpr Field<QString> description{"POPIS"};
constexpr Field<QString> printedOrder{"DOKLAD"};
/// The working route as the print manager takes it.
const QString printedRoute = "xxtrasa";
constexpr Color blue{0, 0, 192};

// The grid, takeEdits and the print read these columns through the vyripr handles and the three
// fields declared above, so a column renamed here must be renamed there too. nuluj uses the same
// table empty, which gives the grid its columns before an order is loaded.
Cursor makeShownRoute() {
    std::vector<FieldDefinition> fields;
    for (const auto& [name, type] : {std::pair{"RADEK", "I 5"},
                                     {"DOKLAD", "C 12"},
                                     {"STAV", "C 15"},
                                     {"POPIS", "C 70"},
                                     {"PORADI", "C 3"},
                                     {"ZMENA", "L"},
                                     {"DATUM", "D"},
                                     {"KOMENT", "C 200"}})
        fields.push_back(FieldDefinition::parse(name, type));
    return makeScratchTable(std::move(fields));
}

/// The unit's states that routes may take, in the order of their rights, and every state for follow-ups.
std::pair<std::vector<OfferedState>, std::vector<KnownState>> unitStates(const Unit& unit) {
    std::vector<OfferedState> offered;
    std::vector<KnownState> known;
    // Each state becomes known, even one not offered for routes, because a follow-up may name it.
    // A term counts only at the very start of the trimmed PTEXT: ":K:abc" gives "abc", while
    // "x:K:abc" gives none.
    for (const Record& state : openStates(unit, {}).all()) {
        const QString ptext = state[st::ptext].trimmed();
        const QString term = ptext.startsWith(u":K:") ? ptext.mid(3) : QString();
        known.push_back({state[st::stav], state[st::popis].trimmed(), term});
        if (!state[st::ripr])
            continue;
        offered.push_back({.stav = state.padded(st::stav),
                           .popis = state[st::popis].trimmed(),
                           .followUps = state[st::riprstavy].trimmed(),
                           .term = term,
                           .right = state.padded(st::pravo)});
    }
    // Stable, so states of equal right keep the order in which they were read. The result is also
    // the order of the list box, and selected() relies on the two matching.
    std::ranges::stable_sort(offered, {}, &OfferedState::right);
    return {std::move(offered), std::move(known)};
}

QString evaluateComment(const QString& term, int variant) {
    // The formula sees the variant as InOnLine: 2 for variant 2, but the logical false, not the
    // number 0, when the user adds the state. The scope needs its name, as an unnamed temporary
    // would end before the evaluation on the next line.
    const Scope lent{{"InOnLine", variant == 0 ? Value(false) : Value(variant)}};
    const Value result = Formula(term).evaluate();
    return result.isEmpty() ? QString() : result.toDisplay().trimmed();
}

} // namespace

stkorvaplan::stkorvaplan(const EntryCall& call)
    : stkorvabase(call, {.caption = "Plánování výrobního cyklu", .smena = false, .person = false}) {}

// The date is the one editable column, which is why takeEdits copies back nothing else from the
// rows. The list box is looked up elsewhere by its name "stavy", so the name has to stay the same
// in nuluj, plndata and selected.
Layout stkorvaplan::entries() {
    Control& date = make<TextBox>();
    date.handlers.left = [this] { takeEdits(); };
    ListBox& states = make<ListBox>();
    states.named("stavy").lines(14).columns({ListColumn("Stavy", 40)}).activated([this] { addSelected(); });
    return Row{
        grid("trasa")
            .over(shown_)
            .lines(14)
            .columns({
                column("Stav", description).width(30),
                column("Datum", vyripr::datum).width(10).editable(date),
                column("Info", vyripr::koment).width(40).stretched(),
            })
            .rowColor([](const Record& row) { return row[vyripr::zmena] ? std::optional(blue) : std::nullopt; })
            .stretch(3),
        Column{
            states,
            Buttons{
                button("tridplus", "\\<Přidat", [this] { addSelected(); }),
                button("tridvloz", "\\<Vložit", [this] { insertSelected(); }),
            },
            Buttons{
                button("tridminus", "\\<Odebrat", [this] { removeCurrent(); }),
                button("tridnic", "Odebrat \\<vše", [this] { removeAll(); }),
            },
            Buttons{
                button("Command1", "\\<Tisk", [this] { print(); }).icon("document-print"),
                button("Command2", "Zkontrolovat \\<stavy", [this] { checkStates(); }),
            },
        }
            .stretch(1),
    };
}

// Leaves the window with an empty table and no plan; the handlers test plan_ and do nothing in
// that state. The list box is fetched with a null test here, so clearing also works when there is
// none.
void stkorvaplan::nuluj() {
    plan_.reset();
    facts_.reset();
    shown_ = makeShownRoute();
    offeredItems_ = Items();
    if (ListBox* states = find<ListBox>("stavy"))
        states->items(Items());
}

// The end of the date spread. An order without a date falls back to the session's date, so the
// spread then begins and ends on the same day.
Date stkorvaplan::due() const {
    const Date spldat = dokldata()[sypohb::spldat];
    return spldat.isEmpty() ? session().gdatum : spldat;
}

void stkorvaplan::plndata() {
    auto [offered, known] = unitStates(unit());
    Items items;
    // The items must be made before the offered states are moved into the plan, and in the same
    // order, since a list index is later used directly as an index into plan_->offered().
    for (const OfferedState& state : offered)
        items.add(state.popis);
    control<ListBox>("stavy").items(items);
    plan_.emplace(order(), std::move(offered), std::move(known), &evaluateComment);
    // Read for a stored route as well, not just for a proposal: kontrolaspec needs the facts when
    // the route is saved.
    facts_ = orderFacts(unit(), order());
    std::optional<Cursor> routes = openRoutes(unit(), "DOKLAD");
    if (routes) {
        Cursor states = openStates(unit());
        // load expects rows in position order, so the order in which this index yields them
        // matters. Skipped rows never enter the plan; if all are skipped, the plan has no live row
        // and a route is proposed as for a new order.
        for (const Record& row : routes->startingWith(order())) {
            // A state that the unit no longer has stays in the table as it is.
            if (row[vyripr::zruseno] || !states.seek(row[vyripr::stav]))
                continue;
            // The position is stored as right-aligned text, so "  7" is trimmed to 7; text that is
            // no number becomes 0. The record number ties the plan's row to the stored one, and
            // without it the save would append the row as new.
            plan_->load({.stav = states.record().padded(st::stav),
                         .popis = states[st::popis].trimmed(),
                         .poradi = row[vyripr::poradi].trimmed().toInt(),
                         .datum = row[vyripr::datum],
                         .koment = row[vyripr::koment],
                         .zmena = row[vyripr::zmena],
                         .stored = routes->recordNumber()});
        }
    }
    if (plan_->live().empty()) {
        plan_->propose(*facts_, session().gdatum, due());
    } else {
        plan_->fitStoredDates(session().gdatum, due());
        plan_->current = plan_->live().front();
    }
    show();
}

void stkorvaplan::show() {
    Cursor route = makeShownRoute();
    std::optional<RecordNumber> currentRow;
    // RADEK keeps the plan's index, because cancelled rows are left out of the grid: with plan row
    // 1 cancelled, the grid's rows carry 0, 2 and 3, and its second row leads back to plan row 2.
    for (const int k : plan_->live()) {
        const RouteRow& row = plan_->rows()[k];
        route.insert({{planRow, k},
                      {printedOrder, plan_->order().text()},
                      {vyripr::stav, row.stav},
                      {description, row.popis},
                      {vyripr::poradi, QString::number(row.poradi).rightJustified(3)},
                      {vyripr::zmena, row.zmena},
                      {vyripr::datum, row.datum},
                      {vyripr::koment, row.koment}});
        // Remembered by record number, as later inserts move the cursor on. When no live row is
        // current, the grid opens on its first row, and the next takeEdits makes that one the
        // plan's current row.
        if (k == plan_->current)
            currentRow = route.recordNumber();
    }
    if (currentRow)
        route.goTo(*currentRow);
    else
        route.top();
    shown_ = std::move(route);
    refresh();
}

void stkorvaplan::takeEdits() {
    if (!plan_ || !shown_)
        return;
    // Walks a clone so that the grid's own cursor stays on the user's row, which is read just
    // below.
    for (const Record& row : shown_->clone().all())
        plan_->rows()[row[planRow]].datum = row[vyripr::datum];
    // An empty grid, or a cursor past its last row, gives -1, the plan's sign for no current row.
    plan_->current = shown_->rowCount() == 0 || shown_->atEnd() ? -1 : int((*shown_)[planRow]);
}

// The pointer leads into the plan's own list, so it holds only until plan_ is reset or built
// again. No choice, no plan or a blank state code gives null, and the callers then leave the route
// as it is.
const OfferedState* stkorvaplan::selected() const {
    const int index = control<ListBox>("stavy").currentIndex();
    if (!plan_ || index < 0 || index >= int(plan_->offered().size()))
        return nullptr;
    const OfferedState& state = plan_->offered()[index];
    return state.stav.trimmed().isEmpty() ? nullptr : &state;
}

void stkorvaplan::addSelected() {
    takeEdits();
    if (const OfferedState* state = selected()) {
        plan_->addAfter(*state, session().gdatum, due());
        show();
    }
}

void stkorvaplan::insertSelected() {
    takeEdits();
    if (const OfferedState* state = selected()) {
        plan_->insertBefore(*state, session().gdatum, due());
        show();
    }
}

void stkorvaplan::removeCurrent() {
    takeEdits();
    if (!plan_ || plan_->current < 0)
        return;
    // Only a bound row is asked about. Any answer but Ok leaves the plan untouched, though the
    // dates taken in above stay.
    if (plan_->removalAsks() &&
        prompter().ask({.text = messageText(messages, boundRemoval),
                        .title = "Dotaz",
                        .icon = MessageIcon::Question,
                        .buttons = {Answer::Ok, Answer::Cancel},
                        .defaultButton = Answer::Cancel}) != Answer::Ok)
        return;
    plan_->remove(session().gdatum, due());
    show();
}

void stkorvaplan::removeAll() {
    takeEdits();
    if (!plan_)
        return;
    plan_->removeAll();
    show();
}

void stkorvaplan::checkStates() {
    takeEdits();
    if (!plan_)
        return;
    plan_->refreshComments();
    show();
}

void stkorvaplan::print() {
    takeEdits();
    if (!plan_ || !shown_)
        return;
    // The name is fixed, so the table of an earlier print is closed before the new one is added
    // under it. The print manager gets a clone, apart from the cursor that the grid uses.
    workAreas::close(printedRoute);
    workAreas::add(printedRoute, shown_->clone());
    showPrintManager("VYDOKL40", printedRoute, {}, {});
}

// Needs plan_ and facts_ filled; uloz tests the plan before calling. Asks once for each missing
// operation and stops at the first answer other than Ok: with three missing, Ok, Ok and Cancel
// give false. The name is lent as "operace" while the message text is made.
bool stkorvaplan::kontrolaspec() const {
    for (const QString& operation : plan_->missingOperations(*facts_)) {
        const Scope lent{{"operace", operation}};
        if (prompter().ask({.text = messageText(messages, operationMissing),
                            .title = "Dotaz",
                            .icon = MessageIcon::Question,
                            .buttons = {Answer::Ok, Answer::Cancel}}) != Answer::Ok)
            return false;
    }
    return true;
}

// takeEdits comes first so that the last typed date is stored too. False means that nothing was
// written: there is no plan, or the user turned back at a missing operation.
bool stkorvaplan::uloz() {
    takeEdits();
    if (!plan_ || !kontrolaspec())
        return false;
    storeRoute(unit(), *plan_);
    return true;
}

} // namespace tavelorn
