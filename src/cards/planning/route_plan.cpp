/*
 * Builds and edits an order's route in memory, a list of states with positions and dates, then
 * writes it to the table in one transaction. orderFacts reads what the order's tables say; propose
 * turns those facts into states, and missingOperations compares them with the rows planned.
 * Removed rows stay in rows_ marked zruseno, so that storeRoute can delete the stored ones, and
 * the code that places and dates rows works through live(). `current` is an index into rows_, -1
 * for none, and an insertion may shift it.
 */
#include "cards/planning/route_plan.h"

#include "handles/skkomp.h"
#include "handles/sydesc.h"
#include "handles/sypohb.h"
#include "handles/vyripr.h"
#include "handles/vyspec.h"
#include "platform/tables/transaction.h"
#include "workflow/states/state_tables.h"

#include <algorithm>
#include <set>

namespace tavelorn {
namespace {

constexpr int firstPosition = 500, lastPosition = 999;

bool beginsWithAny(const QString& value, std::initializer_list<const char*> codes) {
    return std::ranges::any_of(codes, [&](const char* code) { return value.startsWith(QLatin1String(code)); });
}

/// A follow-up element without its marks, and how far its position lies from the state that takes it in.
std::pair<QString, int> followUp(const QString& element) {
    // Each leading '>' counts +1 and each '<' counts -1: ">>AB" gives "AB" and 2, an unmarked
    // element gives 0.
    int offset = 0, k = 0;
    for (; k < element.size() && (element[k] == u'>' || element[k] == u'<'); ++k)
        offset += element[k] == u'>' ? 1 : -1;
    return {element.mid(k), offset};
}

} // namespace

OrderFacts orderFacts(const Unit& unit, const DocumentNumber& order) {
    OrderFacts facts;
    Cursor headers = unit.open(sypohb::table, "DOKLAD");
    if (headers.seek(order)) {
        facts.product = headers[sypohb::kodsest];
        facts.front = headers[sypohb::porident].toInt();
        facts.back = headers[sypohb::lident];
    }
    for (const Record& row : unit.open(skkomp::table, "PZUC").startingWith(Prefix{order.padded()})) {
        if (!row[skkomp::zruseno])
            facts.components << row.padded(skkomp::typ) + row.padded(skkomp::kod);
        // Codes stay padded so that ":EAN " with its blank, in missingOperations, can match a code
        // that ends there and pass over ":EAN_KR".
        if (row[skkomp::cislouc].isEmpty())
            facts.checkedCodes << row.padded(skkomp::kod);
    }
    for (const Record& row : unit.open(vyspec::table, "DOKLAD").startingWith(order)) {
        if (!row[vyspec::zruseno] && row[vyspec::typ].contains(u"PLAST") && row[vyspec::opravil].startsWith(u'1'))
            facts.firstStorePlastic = true;
    }
    facts.packingNote = unit.open(sydesc::table, "DOKLAD").seek(order, "V@");
    return facts;
}

RoutePlan::RoutePlan(DocumentNumber order, std::vector<OfferedState> offered, std::vector<KnownState> known,
                     std::function<QString(const QString&, int)> comment)
    : order_(std::move(order)), offered_(std::move(offered)), known_(std::move(known)),
      comment_(std::move(comment)) {
    // knownStartingWith does a binary search and needs this order. offered_ keeps the order it
    // came in, which decides the match, because offeredStartingWith takes the first.
    std::ranges::sort(known_, {}, &KnownState::stav);
}

std::vector<int> RoutePlan::live() const {
    std::vector<int> indexes;
    for (int k = 0; k < int(rows_.size()); ++k) {
        if (!rows_[k].zruseno)
            indexes.push_back(k);
    }
    return indexes;
}

// Appends without sorting: rows must come in rising poradi, which the search in insertRow relies
// on.
void RoutePlan::load(RouteRow row) {
    rows_.push_back(std::move(row));
}

// Halfway to the next live row, rounded up: 500 and 520 give 510. After the last row the step is
// 20 up to position 850 and 10 beyond, which saves room below 999.
int RoutePlan::positionAfterCurrent() const {
    if (current < 0)
        return firstPosition;
    const std::vector<int> rows = live();
    const auto at = std::ranges::find(rows, current);
    const int p = rows_[current].poradi;
    if (at == rows.end() || std::next(at) == rows.end())
        return p <= 850 ? p + 20 : p + 10;
    const int q = rows_[*std::next(at)].poradi;
    return (p + q + 1) / 2;
}

// Halfway back, rounded down. Between 500 and 501 this gives 500; insertRow puts the new row below
// the one at 500, and separatePositions then makes them 500, 501, 502.
int RoutePlan::positionBeforeCurrent() const {
    if (current < 0)
        return firstPosition;
    const std::vector<int> rows = live();
    const auto at = std::ranges::find(rows, current);
    const int p = rows_[current].poradi;
    if (at == rows.begin() || at == rows.end())
        return p / 2;
    return (rows_[*std::prev(at)].poradi + p) / 2;
}

const OfferedState* RoutePlan::offeredStartingWith(const QString& code) const {
    const auto found =
        std::ranges::find_if(offered_, [&](const OfferedState& state) { return state.stav.startsWith(code); });
    return found == offered_.end() ? nullptr : &*found;
}

const KnownState* RoutePlan::knownStartingWith(const QString& code) const {
    // The first state not below the code starts with it if any does, so one look is enough.
    const auto found = std::ranges::lower_bound(known_, code, {}, &KnownState::stav);
    return found == known_.end() || !found->stav.startsWith(code) ? nullptr : &*found;
}

int RoutePlan::insertRow(RouteRow row) {
    // A row goes after those of its position, so that one taken in later stands below the earlier.
    const auto at = std::ranges::upper_bound(rows_, row.poradi, {}, &RouteRow::poradi);
    const int index = int(at - rows_.begin());
    if (current >= index)
        ++current;
    rows_.insert(at, std::move(row));
    return index;
}

// Leaves `current` on the added state, not on its follow-ups, even when one with '<' goes in above
// it.
void RoutePlan::addState(const OfferedState& state, int position, int variant) {
    const QString koment = state.term.isEmpty() ? QString() : comment_(state.term, variant);
    current = insertRow({.stav = state.stav, .popis = state.popis, .poradi = position, .koment = koment});
    const int added = position;
    int last = position;
    for (const QString& element : state.followUps.split(u',', Qt::SkipEmptyParts)) {
        const auto [code, offset] = followUp(element);
        // An empty code, from an element of marks alone, would match the first known state, since
        // every string starts with an empty one.
        const KnownState* known = code.isEmpty() ? nullptr : knownStartingWith(code);
        if (!known)
            continue;
        // Marked elements count from the added state, unmarked ones from the follow-up before.
        // With the state at 520, ">>A,B,>C" puts A at 522, B at 523 and C at 521.
        last = offset != 0 ? added + offset : last + 1;
        insertRow({.stav = code, .popis = known->popis, .poradi = last, .zmena = true});
    }
    separatePositions();
}

void RoutePlan::separatePositions() {
    const std::vector<int> rows = live();
    int previous = -1;
    bool fits = true;
    // Only clashes are lifted: 500, 500, 510 becomes 500, 501, 510, and the remaining gap stays.
    for (const int k : rows) {
        if (rows_[k].poradi <= previous)
            rows_[k].poradi = previous + 1;
        previous = rows_[k].poradi;
        fits = fits && previous <= lastPosition;
    }
    if (fits)
        return;
    // Past the last position the live rows are spread over the whole range again, in their order.
    const int step = std::max(1, std::min(20, lastPosition / int(rows.size() + 1)));
    // Three rows land on 20, 40 and 60; sixty rows get a step of 999 / 61 = 16 and end at 960.
    for (int n = 0; n < int(rows.size()); ++n)
        rows_[rows[n]].poradi = (n + 1) * step;
}

void RoutePlan::moveToLast() {
    const std::vector<int> rows = live();
    current = rows.empty() ? -1 : rows.back();
}

void RoutePlan::addAfter(const OfferedState& state, Date from, Date to) {
    addState(state, positionAfterCurrent(), 0);
    spreadDates(from, to);
}

void RoutePlan::insertBefore(const OfferedState& state, Date from, Date to) {
    addState(state, positionBeforeCurrent(), 0);
    spreadDates(from, to);
}

// Sets no dates, so the caller must call spreadDates afterwards. With toEnd the next state goes
// below the follow-ups; without it, between the added state and them.
bool RoutePlan::add(const QString& code, int variant, bool toEnd) {
    const OfferedState* state = offeredStartingWith(code);
    if (!state)
        return false;
    addState(*state, positionAfterCurrent(), variant);
    if (toEnd)
        moveToLast();
    return true;
}

// The order of the steps makes the order of the route, as `current` moves to the last row after
// each added state. A state that is not offered is left out, and SITO may come in several times,
// each at its own stage.
void RoutePlan::propose(const OrderFacts& facts, Date from, Date to) {
    const QString& k = facts.product;
    const bool pt = k.startsWith(u"PT"), ki = k.startsWith(u"KI"), general = !pt && !ki;
    const auto has = [&](std::initializer_list<const char*> codes) {
        return std::ranges::any_of(facts.components,
                                   [&](const QString& component) { return beginsWithAny(component, codes); });
    };
    const auto step = [this](bool when, std::initializer_list<const char*> states, int variant = 1) {
        if (when) {
            for (const char* state : states)
                add(state, variant, true);
        }
    };
    // The hundreds digit decides: 1432 / 100 is 14, whose last digit 4 means digital.
    const bool digital = (facts.front / 100) % 10 == 4 || (facts.back / 100) % 10 == 4;
    const bool offset = has({"SK:BO", "SK:BUV", "SK#BO", "SK#BUV"});
    step(true, {"DTP", "KOREK"});
    step(!pt && offset, {"MONT"});
    step(!pt && has({"SK:B", "SK#B"}), {"VYDEJM"});
    step(ki, {"REZA"});
    step(pt, {"MONT", "VYDEJM", "REZA", "OFSET", "BALE"});
    step(general && digital, {"INDIGO"});
    step(general && !digital && facts.firstStorePlastic, {"SITO"});
    step(general && !digital && offset, {"OFSET"});
    const bool cards = general || ki;
    step(cards, {"BODO", "LAMI"});
    step(cards && has({"SK:PODPISPOLE_Š", "SK#PPOLE"}), {"SITO"}, 2);
    step(cards, {"VYSE"});
    step(cards && has({"SK:CMB", "SK#CMB"}), {"KCIP"});
    step(cards, {"KKAR"});
    step(cards && has({"SK:PODPISPOLE_J"}), {"SITO"}, 2);
    step(cards && has({"SK:EAN", "SK:TERM", "SK:EMB", "SK#EAN", "SK#TERM", "SK#KOD", "SK#EMB"}), {"DATI"}, 2);
    step(cards && has({"SK:EAN_KR", "SK#STIR", "SK#SIEAN"}), {"SITO"}, 3);
    step(general && has({"SK:CMK", "SK#HOLO"}), {"HOLO"});
    step(general && has({"SK:CMK", "SK#HOTS"}), {"HOTS"});
    step(cards && has({"SK:CMK", "SK#CMK"}), {"CIPO"});
    step((general && has({"SK:HOST", "SK:HOL", "SK#HOTS", "SK#HOLO"})) ||
             (ki && has({"SK:HOST", "SK:HOL", "SK#HOTS", "SK#HOL"})),
         {"KOOPV"}, 2);
    step(cards && facts.packingNote, {"BALE"});
    step(true, {"EXPE"});
    spreadDates(from, to);
    const std::vector<int> rows = live();
    current = rows.empty() ? -1 : rows.front();
}

bool RoutePlan::removalAsks() const {
    return current >= 0 && rows_[current].zmena;
}

// Removing a state also cancels the run of follow-ups directly below it, up to the next live row
// without zmena; removing a follow-up cancels it alone. The live row after becomes current, or the
// last one when nothing follows.
void RoutePlan::remove(Date from, Date to) {
    if (current < 0)
        return;
    const bool bound = rows_[current].zmena;
    rows_[current].zruseno = true;
    const std::vector<int> rows = live();
    auto next = std::ranges::upper_bound(rows, current);
    if (!bound) {
        while (next != rows.end() && rows_[*next].zmena)
            rows_[*next++].zruseno = true;
    }
    current = next != rows.end() ? *next : rows.empty() ? -1 : rows.back();
    // rows was taken before the run was cancelled, so its last entry may be cancelled by now.
    if (current >= 0 && rows_[current].zruseno)
        moveToLast();
    spreadDates(from, to);
}

void RoutePlan::removeAll() {
    for (RouteRow& row : rows_) {
        if (!row.zruseno)
            row.zruseno = row.zmena = true;
    }
    current = -1;
}

void RoutePlan::spreadDates(Date from, Date to) {
    const std::vector<int> rows = live();
    const int n = int(rows.size());
    if (n == 0)
        return;
    // A route never starts after its end: a due date already past plans the whole route on it.
    const Date start = std::min(from, to);
    const int days = to.dayNumber() - start.dayNumber();
    // With 4 rows over 10 days the offsets are 0, 3, 7 and 10; the middle ones come from 23 / 6
    // and 43 / 6. A single row takes the end date, which also avoids dividing by n - 1 = 0.
    for (int i = 0; i < n; ++i) {
        // Rounded to the nearest day, a half to the later one.
        const int offset = n == 1 ? days : (2 * i * days + (n - 1)) / (2 * (n - 1));
        rows_[rows[i]].datum = Date::fromDayNumber(start.dayNumber() + offset);
    }
}

void RoutePlan::fitStoredDates(Date today, Date due) {
    const std::vector<int> rows = live();
    if (rows.empty())
        return;
    // The end is set first: a route of one row then finishes with the earlier of today and the due
    // date. Rows between keep their stored dates.
    rows_[rows.back()].datum = due;
    rows_[rows.front()].datum = std::min(today, due);
}

void RoutePlan::refreshComments() {
    for (RouteRow& row : rows_) {
        if (row.zruseno)
            continue;
        // Whole codes are compared, trimmed on both sides, where the lookups above take a
        // beginning. A row whose state has no term keeps its comment.
        const auto state = std::ranges::find_if(
            known_, [&](const KnownState& known) { return known.stav.trimmed() == row.stav.trimmed(); });
        if (state != known_.end() && !state->term.isEmpty())
            row.koment = comment_(state->term, 0);
    }
}

QStringList RoutePlan::missingOperations(const OrderFacts& facts) const {
    // Each component counts for the first operation that its code asks for.
    bool offset = false, contactless = false, chipLine = false, cooperation = false, personalised = false;
    // The set holds kinds, by the first three characters: two ":BM" codes and one ":PODPIS" make
    // two screens, and so ask for two SITO rows.
    std::set<QString> screens;
    for (const QString& code : facts.checkedCodes) {
        if (beginsWithAny(code, {":BUV", ":BO"}))
            offset = true;
        else if (beginsWithAny(code, {":BM", ":EAN_KR", ":PODPIS"}))
            screens.insert(code.left(3));
        else if (beginsWithAny(code, {":CMB"}))
            contactless = true;
        else if (beginsWithAny(code, {":CMK", ":VKLCIPU"}))
            chipLine = true;
        else if (beginsWithAny(code, {":HOLO", ":HOST"}))
            cooperation = true;
        else if (beginsWithAny(code, {":EAN ", ":EMB", ":KODMS", ":TERMO"}))
            personalised = true;
    }
    const auto planned = [this](const char* state) {
        int count = 0;
        for (const int k : live())
            count += rows_[k].stav.startsWith(QLatin1String(state)) ? 1 : 0;
        return count;
    };
    // Capped at one to compare with a need of 0 or 1: an operation is lacking only when it is
    // needed and no live row has it.
    const auto atLeastOne = [&](const char* state) { return std::min(1, planned(state)); };
    const std::pair<const char*, bool> operations[]{
        {"Ofsetovým tiskem", atLeastOne("OFSET") < int(offset)},
        {"Síto tiskem", planned("SITO") < int(screens.size())},
        {"Konrolou bezkontaktních čipů", atLeastOne("KCIPU") < int(contactless)},
        {"Čipovou linka", atLeastOne("CIPO") < int(chipLine)},
        {"Kooperací", atLeastOne("KOOPVYD") < int(cooperation)},
        {"Balením karet", atLeastOne("BALE") < int(facts.packingNote)},
        {"Datifikací", atLeastOne("DATI") < int(personalised)},
    };
    QStringList missing;
    for (const auto& [text, lacking] : operations) {
        if (lacking)
            missing << text;
    }
    return missing;
}

// A row removed before it was ever stored meets neither branch and writes nothing. No change is
// committed until all rows are through.
void storeRoute(const Unit& unit, const RoutePlan& plan) {
    std::optional<Cursor> opened = openRoutes(unit, "DOKLAD");
    if (!opened)
        throw Error("Jednotka " + unit.module() + unit.number() + " nemá tabulku průchodů.");
    Cursor& routes = *opened;
    Transaction transaction(unit.firm());
    for (const RouteRow& row : plan.rows()) {
        // Padding on the left keeps text order equal to number order: " 20" sorts before "500".
        const QString position = QString::number(row.poradi).rightJustified(3);
        if (row.stored) {
            // A record that is no longer there is passed over, not inserted again.
            if (!routes.goTo(*row.stored))
                continue;
            if (row.zruseno) {
                routes.remove();
                continue;
            }
            routes.update({{vyripr::stav, row.stav},
                           {vyripr::poradi, position},
                           {vyripr::datum, row.datum},
                           {vyripr::zmena, row.zmena},
                           {vyripr::koment, row.koment},
                           {vyripr::zruseno, false}});
        } else if (!row.zruseno) {
            routes.insert({{vyripr::doklad, plan.order()},
                           {vyripr::stav, row.stav},
                           {vyripr::poradi, position},
                           {vyripr::datum, row.datum},
                           {vyripr::zmena, row.zmena},
                           {vyripr::koment, row.koment},
                           {vyripr::pruchod, false}});
        }
    }
    transaction.commit();
}

} // namespace tavelorn
