/*
 * Edits a document's route in three stages. `setRoute` copies the stored rows into a scratch
 * table, `striprset` shows a second scratch list built from the unit's states, and on confirmation
 * the list goes back into the first copy and `mergeRoute` carries that into the stored table.
 * Nothing of the document's route is stored until the user confirms. The list relies on its record
 * numbers: rows are only appended, so they run from 1 without gaps, and both the follow-up links
 * and the spreading of dates count on that.
 */
#include "workflow/states/route_editor.h"

#include "core/context/unit_tables.h"
#include "handles/state_definition.h"
#include "handles/state_route.h"
#include "handles/sypohb.h"
#include "platform/forms/controls/choices.h"
#include "platform/forms/lists/grid.h"
#include "platform/tables/transaction.h"
#include "platform/values/text.h"
#include "workflow/states/state_tables.h"

#include <algorithm>
#include <vector>

namespace tavelorn {
namespace {

namespace st = state_definition;
namespace rt = state_route;

// The rows of the window's list, beside the route table's own fields.
constexpr Field<QString> shown{"POPIS"}; ///< the state's code and description
// Each link takes three characters, right-justified, so rows 5 and 6 are held as "  5  6".
constexpr Field<QString> links{"VAZBA"}; ///< the list rows of the follow-ups that this row brought in
constexpr Field<bool> fixed{"UPRAVA"};   ///< the first and the last row, always passed
// A tick follows at most this many links, the first 15 of the 20 characters that VAZBA holds.
constexpr int linksFollowed = 5;

constexpr Color red{192, 0, 0}, blue{0, 0, 192}, black{0, 0, 0};

Cursor makeList() {
    std::vector<FieldDefinition> fields;
    for (const auto& [name, type] : {std::pair{"DOKLAD", "C 12"},
                                     {"STAV", "C 15"},
                                     {"POPIS", "C 70"},
                                     {"PORADI", "C 3"},
                                     {"PRUCHOD", "L"},
                                     {"DATUM", "D"},
                                     {"VAZBA", "C 20"},
                                     {"UPRAVA", "L"}})
        fields.push_back(FieldDefinition::parse(name, type));
    return makeScratchTable(std::move(fields));
}

/// The working copy's row of the document and state, where it has one.
bool seekState(Cursor& rows, const DocumentNumber& document, const QString& state) {
    // On success the cursor is left on the row found, and callers read or update it there.
    return rows.locate(
        [&](const Record& row) { return row[rt::doklad] == document && row[rt::stav] == state; });
}

// Opens the unit's route table in the order by document and state that `mergeRoute` needs,
// creating it first when there is none. For a module OB and a unit number 02 the new table is
// OBRIPR02, modelled on OBRIPR01 if the templates have it and on OPRIPR01 otherwise.
Cursor routeTableOf(const Unit& unit) {
    if (std::optional<Cursor> routes = openRoutes(unit, "DOKLSTAV"))
        return std::move(*routes);
    // A module whose routes carry more than the shared fields has a definition of its own.
    const QString stem = unit.module() + "RIPR";
    Database& templates = Database::at(templateFolder);
    const QString model = templates.has(stem + "01") ? stem + "01" : QString("OPRIPR01");
    unit.firm().create(templates.definition(model).named(stem + unit.number()));
    return *openRoutes(unit, "DOKLSTAV");
}

// Rows inserted by the merge carry just these five fields, whichever definition the table was made
// from.
Changes routeRowOf(const Record& row) {
    return {{rt::doklad, row[rt::doklad]},
            {rt::poradi, row[rt::poradi]},
            {rt::stav, row[rt::stav]},
            {rt::pruchod, row[rt::pruchod]},
            {rt::datum, row[rt::datum]}};
}

/// The set route replaces the document's stored one, read as it is now rather than as the window found it:
/// both are walked in the order of their states, so that a stored row of a state that the set route passes
/// over goes, even one that another user added while the window was open. Stored rows that sort after the
/// last set state are not the window's to judge and stay.
void mergeRoute(Cursor& routes, const DocumentNumber& document, Cursor& set) {
    std::vector<Record> wanted;
    for (const Record& row : set.all())
        if (row[rt::doklad] == document)
            wanted.push_back(row);
    // The merge compares neighbours from two sorted runs, so this order has to agree with
    // compareText and with the order in which `routes` is walked.
    std::ranges::stable_sort(wanted, TextOrder{}, [](const Record& row) { return row[rt::stav]; });
    // Inserting through a clone keeps the walk of `routes` on its own row.
    Cursor adding = routes.clone();
    auto next = wanted.begin();
    // With stored states A, C, E and set states B, C, D: A is removed, B is inserted before C, C
    // is updated, D is inserted when E comes up, and then the set run is used up, so E stays.
    for (const Record& stored : routes.startingWith(document)) {
        while (next != wanted.end() && compareText((*next)[rt::stav], stored[rt::stav]) < 0)
            adding.insert(routeRowOf(*next++));
        if (next == wanted.end())
            break;
        if (compareText((*next)[rt::stav], stored[rt::stav]) == 0) {
            routes.update({{rt::poradi, (*next)[rt::poradi]},
                           {rt::pruchod, (*next)[rt::pruchod]},
                           {rt::datum, (*next)[rt::datum]}});
            ++next;
        } else {
            routes.remove();
        }
    }
    for (; next != wanted.end(); ++next)
        adding.insert(routeRowOf(*next));
}

} // namespace

striprset::striprset(const Unit& unit, const DocumentNumber& document, Cursor& xxripr)
    : mainform("Nastavení povinných stavů"), unit_(unit), document_(document), xxripr_(&xxripr),
      list_(makeList()) {
    // The result starts as false, so that closing the window any other way than through `nastavit`
    // counts as not confirmed.
    setModal(true);
    setResult(false);
    method("nastavit", [this] { nastavit(); });
}

// Adds the state unless it is listed, then those of its follow-ups that are new to the list, and
// notes their row numbers in the state's own row. `states` is moved by the seeks here, so it must
// not be the cursor that the caller is walking.
void striprset::addState(const Record& state, Cursor& states) {
    const auto append = [this](const Record& row) {
        return list_.insert({{rt::doklad, document_},
                             {rt::stav, row[st::stav]},
                             {shown, row[st::stav].trimmed() + " - " + row[st::popis].trimmed()},
                             {rt::poradi, QString::number(row[st::poradi]).rightJustified(3)}});
    };
    // Searches on a clone, so `list_` does not move.
    const auto rowOf = [this](const QString& code) -> std::optional<RecordNumber> {
        Cursor rows = list_.clone();
        if (!rows.locate([&](const Record& row) { return row[rt::stav] == code; }))
            return std::nullopt;
        return rows.recordNumber();
    };
    const auto listed = [&](const QString& code) { return rowOf(code).has_value(); };
    if (!listed(state[st::stav]))
        append(state);
    // A state that an earlier one brought in as its follow-up names its own follow-ups from that row.
    const RecordNumber naming = *rowOf(state[st::stav]);
    QString linked;
    // A code already listed or unknown to the unit is skipped and gets no link, so a follow-up
    // hangs on the first state that brought it in.
    for (const QString& code : state[st::riprstavy].split(u',', Qt::SkipEmptyParts)) {
        if (listed(code.trimmed()) || !states.seek(code.trimmed()))
            continue;
        // The number is taken before the append, hence the one added: with four rows listed, the
        // follow-up becomes row 5.
        linked += QString::number(list_.rowCount() + 1).rightJustified(3);
        append(states.record());
    }
    // The appends above moved the cursor, so it returns to the naming row before the links are
    // written.
    if (!linked.isEmpty() && list_.goTo(naming))
        list_.update({{links, list_[links] + linked}});
}

bool striprset::init() {
    Cursor header = unit_.open(sypohb::table, "DOKLAD");
    const Date today = session().gdatum;
    // The route ends on the document's `spldat`, or today when the header is missing or has no
    // such date.
    const Date end =
        header.seek(document_) && !header[sypohb::spldat].isEmpty() ? header[sypohb::spldat] : today;
    // One cursor seeks follow-ups by code while another walks the states in sequence.
    Cursor states = openStates(unit_);
    for (const Record& state : openStates(unit_, "PORADI").all()) {
        if (state[st::ripr])
            addState(state, states);
    }
    // Without a state offered for routes there is nothing to edit; `setRoute` then gets no window
    // and returns false.
    if (list_.rowCount() == 0)
        return false;
    for (const Record& row : list_.clone().all()) {
        // A row stored earlier lends its tick and date to the list; a state new to the document
        // gets an unticked row in the working copy.
        if (seekState(*xxripr_, document_, row[rt::stav])) {
            seekState(list_, document_, row[rt::stav]);
            list_.update({{rt::pruchod, (*xxripr_)[rt::pruchod]}, {rt::datum, (*xxripr_)[rt::datum]}});
        } else {
            xxripr_->insert(
                {{rt::doklad, document_}, {rt::stav, row[rt::stav]}, {rt::poradi, row[rt::poradi]}});
        }
    }
    list_.bottom();
    // The last row is written before the first, so in a list of one row the first row's date wins.
    list_.update({{rt::pruchod, true}, {fixed, true}, {rt::datum, end}});
    list_.top();
    // When the end date is already past, the first row takes it too, so the first date is never
    // later than the last and `spreadDates` has no negative span.
    list_.update({{rt::pruchod, true}, {fixed, true}, {rt::datum, std::min(today, end)}});
    return true;
}

Layout striprset::layout() {
    auto* tick = &make<CheckBox>();
    // The tick goes through `ticked` rather than straight into the row, because it also changes
    // the follow-ups and the dates.
    tick->changed([this, tick] { ticked(tick->value().logical()); });
    Control& date = make<TextBox>();
    // The first and the last row are passed on the planned dates whatever the user does.
    Control& fixedTick = make<CheckBox>().when([] { return false; });
    Control& fixedDate = make<TextBox>().when([] { return false; });
    const auto open = [](const Record& row) { return !row[fixed]; };
    return Column{
        grid("seznam")
            .over(list_)
            .lines(12)
            .columns({
                column("", rt::pruchod).width(3).editable(fixedTick).editableWhere(open, *tick),
                column("Stav", shown).width(40).stretched(),
                column("Datum", rt::datum).width(10).editable(fixedDate).editableWhere(open, date),
            })
            .rowColor([](const Record& row) { return row[fixed]         ? red
                                                     : row[rt::pruchod] ? blue
                                                                        : black; }),
        Buttons{spacer(), button("nastavit", "\\<Nastavit", [this] { nastavit(); }).asDefault(),
                closeButton("zavrit", "\\<Zavřít").asCancel()},
    };
}

void striprset::ticked(bool passed) {
    const RecordNumber changed = list_.recordNumber();
    list_.update({{rt::pruchod, passed}});
    const QString named = list_[links];
    // Cuts the links three characters at a time: "  5  6" gives rows 5 and 6 and stops at k = 2.
    // Links of the follow-ups themselves are not followed.
    for (int k = 0; k < linksFollowed && 3 * k < named.size(); ++k) {
        if (list_.goTo(named.mid(3 * k, 3).trimmed().toInt()))
            list_.update({{rt::pruchod, passed}});
    }
    spreadDates();
    // The steps above moved the cursor, and the user should stay on the row just ticked.
    list_.goTo(changed);
    refresh();
}

void striprset::spreadDates() {
    // Both ends are read below, which needs at least one row; `init` refuses an empty list.
    std::vector<Record> rows = list_.clone().all().records();
    const int passed = int(std::ranges::count_if(rows, [](const Record& row) { return row[rt::pruchod]; }));
    const Date first = rows.front()[rt::datum], last = rows.back()[rt::datum];
    const int days = last.dayNumber() - first.dayNumber();
    Cursor each = list_.clone();
    each.top();
    int step = 1;
    // The walk starts at the second row and stops before the last, as both ends keep their dates.
    // A ticked row met here means at least three passed rows, so the divisor below cannot be zero.
    while (each.next() && each.recordNumber() != RecordNumber(rows.size())) {
        if (!each[rt::pruchod]) {
            // A state that is not passed has no planned date, and it does not advance `step`.
            each.update({{rt::datum, Date()}});
            continue;
        }
        // Half a day goes to the later day.
        const int offset = (2 * step * days + (passed - 1)) / (2 * (passed - 1));
        // With 10 days between the ends and five passed rows, the three inner ones get offsets 3,
        // 5 and 8, from 2.5, 5 and 7.5.
        each.update({{rt::datum, Date::fromDayNumber(first.dayNumber() + offset)}});
        ++step;
    }
}

void striprset::nastavit() {
    // Working rows whose state is not in the list are left as they are, so the merge finds them
    // among the set states and keeps their stored counterparts.
    for (const Record& row : list_.clone().all()) {
        if (seekState(*xxripr_, document_, row[rt::stav]))
            xxripr_->update({{rt::pruchod, row[rt::pruchod]}, {rt::datum, row[rt::datum]}});
        else
            xxripr_->insert({{rt::doklad, document_},
                             {rt::stav, row[rt::stav]},
                             {rt::poradi, row[rt::poradi]},
                             {rt::pruchod, row[rt::pruchod]},
                             {rt::datum, row[rt::datum]}});
    }
    close(true);
}

bool setRoute(const Unit& unit, const DocumentNumber& document) {
    Cursor routes = routeTableOf(unit);
    // The copy has the same fields as the route table, so whole rows can be inserted.
    Cursor xxripr = makeScratchTable(routes.shape()->definition().fields);
    // The other order is set on a clone, because the merge later walks `routes` by document and
    // state.
    for (const Record& row : routes.clone().orderBy("DOKLAD").startingWith(document))
        xxripr.insert(row);
    const auto window = Window::create<striprset>(unit, document, xxripr);
    if (!window || !window->showModal().logical())
        return false;
    // Opened only after the window has closed, so no transaction waits for the user; the removals,
    // updates and inserts of the merge are then committed together.
    Transaction transaction(unit.firm());
    mergeRoute(routes, document, xxripr);
    transaction.commit();
    return true;
}

} // namespace tavelorn
