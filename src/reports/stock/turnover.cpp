/*
 * Builds two results per location and item from the selected source: the turnover time over a
 * period, and the days between a receipt and the rows that draw on it. Each generator stops at
 * once when its result is already built; otherwise it gathers the figures, adds the item's
 * description and opens a scratch table under its alias. For the turnover, the source's filter is
 * split into a period and its other clauses, the rows are read by those clauses and sorted, and
 * each run of rows of one item becomes one line. The sort has to come first, since items are told
 * apart only by comparing neighbouring rows.
 */
#include "reports/stock/stock_reports.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "output/generator/report_data.h"
#include "platform/formula/registry.h"
#include "reports/books/ledger_source.h"
#include "reports/result_tables.h"
#include "reports/stock/stock_source.h"

#include <algorithm>

namespace tavelorn {
namespace {

const QString turnoverAlias = "DocSkObr";
const QString timeAlias = "DocDobaObr";

namespace obrat {
// LOKACE, KOD and POPIS serve both results, the fields from CENA to DOBAHODN only the turnover,
// and the last four only the time in stock.
constexpr Field<QString> lokace{"LOKACE"};
constexpr Field<QString> kod{"KOD"};
constexpr Field<QString> popis{"POPIS"};
constexpr Field<Decimal> cena{"CENA"};
constexpr Field<Date> datum{"DATUM"};
constexpr Field<Decimal> pocstav{"POCSTAV"};
constexpr Field<Decimal> denxpoc{"DENXPOC"};
constexpr Field<Decimal> vydej{"VYDEJ"};
constexpr Field<Decimal> doba{"DOBA"};
constexpr Field<Decimal> ucstav{"UCSTAV"};
constexpr Field<Decimal> pochodn{"POCHODN"};
constexpr Field<Decimal> konhodn{"KONHODN"};
constexpr Field<Decimal> vydhodn{"VYDHODN"};
constexpr Field<Decimal> denxhodn{"DENXHODN"};
constexpr Field<Decimal> dobahodn{"DOBAHODN"};
constexpr Field<Decimal> pocetdnu{"POCETDNU"};
constexpr Field<Decimal> min{"MIN"};
constexpr Field<Decimal> max{"MAX"};
constexpr Field<Decimal> pocetks{"POCETKS"};
} // namespace obrat

/// The largest turnover time the result holds; it stands for stock that did not turn over.
const Decimal neverTurned = *Decimal::parse("99999.999");

// Both days belong to the period: rows dated on the start or on the end count as movements. The
// remaining text is the filter without its date clause.
struct Period {
    Date start;
    Date end;
    QString remaining;
};

/// From the stock unit's closing date, or the firm's first day, to the working date, unless the filter's date
/// clause bounds it.
Period periodOf(const QString& filter) {
    const Session& now = session();
    const std::optional<Unit> stock = Unit::find(now.firm(), "SK", now.gskakt);
    const Date closed = stock ? stock->row()[syjedn::uzdat] : Date();
    Period period{.start = closed.isEmpty() ? firmRow()[symain::startdat] : closed, .end = now.gdatum};
    // Without a date clause the whole filter still applies to the rows and the default dates
    // stand.
    if (!filter.contains("DATUM", Qt::CaseInsensitive)) {
        period.remaining = filter;
        return period;
    }
    const FilterPeriod clause = periodOfRange(filter, "DATUM", period.start, period.end);
    period.remaining = clause.remaining;
    const QString& text = clause.dateClause;
    const Date first = firstDateLiteral(text);
    // Date literals stand in braces, so the second one is sought from the first opening brace
    // after the first closing one; when there is none, the default end stays. A clause with ">"
    // moves only the start, and one with neither BETWEEN nor ">" moves only the end.
    if (text.contains("BETWEEN", Qt::CaseInsensitive)) {
        period.start = first;
        const qsizetype second = text.indexOf(u'{', text.indexOf(u'}'));
        period.end = second < 0 ? period.end : firstDateLiteral(text.mid(second));
    } else if (text.contains(u'>')) {
        period.start = first;
    } else {
        period.end = first;
    }
    return period;
}

/// Quantity and value together, as the turnover counts both alike.
struct Amounts {
    Decimal quantity;
    Decimal value;

    Amounts& operator+=(const Amounts& other) {
        quantity += other.quantity;
        value += other.value;
        return *this;
    }
    // Ten pieces worth 200 held for 3 days give 30 piece-days and 600 value-days.
    Amounts times(int days) const { return {quantity * days, value * days}; }
};

// Receipts come out positive and issues negative, so a plain sum of rows is the state. The value
// falls back to the second price field when the first is zero.
Amounts signedOf(const Record& row) {
    const Decimal value = row[skrohb::skcena].isZero() ? row[skrohb::uccena] : row[skrohb::skcena];
    const int sign = row[skrohb::skstr] ? 1 : -1;
    return {row[skrohb::mnoz] * sign, value * sign};
}

// Serves quantities and values alike. Without issues the division is impossible: the time is 0 if
// nothing was held either, otherwise the largest value that the nine characters of the field can
// show.
Decimal turnoverTime(Decimal weighted, Decimal issued, const Period& period) {
    if (issued.isZero())
        return weighted.isZero() ? Decimal(0) : neverTurned;
    if (period.end < period.start)
        return 0;
    // Stock that turns over more slowly than the field can say reads as stock that did not turn over.
    return std::min(weighted / issued, neverTurned);
}

/// The figures of one location and item, from its rows in date order. Each interval between two days with
/// movements is weighted by the state held during it, which is the state before the later day's movements.
Record turnoverRow(Cursor& result, std::span<const Record> rows, const Period& period) {
    // The span must hold at least one row, as location and code are taken from its front. For
    // example, in a period from 1 to 31 January with 10 pieces at the start and 4 issued on the
    // 11th, the weighted sum is 10 * 10 + 6 * 20 = 220 and the turnover time 220 / 4 = 55 days.
    Amounts running;
    size_t at = 0;
    // Rows before the period only build the opening state; they add neither days nor issues. This
    // is why the rows must arrive without the filter's date clause.
    for (; at < rows.size() && rows[at][skrohb::datum] < period.start; ++at)
        running += signedOf(rows[at]);
    const Amounts opening = running;
    Amounts weighted;
    Amounts issued;
    Date last = period.start;
    // Rows after the end are left unread. An item that has only such rows still gets a line, with
    // zero figures.
    while (at < rows.size() && !(rows[at][skrohb::datum] > period.end)) {
        const Date day = rows[at][skrohb::datum];
        // The weighting has to precede the day's movements, because the interval that ends on this
        // day was spent at the old state.
        weighted += running.times(day - last);
        // All rows of one day are taken together, so their order within the day does not affect
        // the result.
        for (; at < rows.size() && rows[at][skrohb::datum] == day; ++at) {
            const Amounts moved = signedOf(rows[at]);
            running += moved;
            if (!rows[at][skrohb::skstr])
                issued += {-moved.quantity, -moved.value};
        }
        last = day;
    }
    // The last state is held until the period ends. Without any movement in the period, this one
    // step weights the opening state over its whole length.
    if (last < period.end)
        weighted += running.times(period.end - last);
    Record row = result.newRecord();
    // DATUM receives the last day with movements, or the period's start when there were none; CENA
    // is written as 0.
    row.set({{obrat::lokace, rows.front()[skrohb::lokace]},
             {obrat::kod, rows.front()[skrohb::kod]},
             {obrat::cena, 0},
             {obrat::datum, last},
             {obrat::pocstav, opening.quantity},
             {obrat::denxpoc, weighted.quantity},
             {obrat::vydej, issued.quantity},
             {obrat::doba, turnoverTime(weighted.quantity, issued.quantity, period)},
             {obrat::ucstav, running.quantity},
             {obrat::pochodn, opening.value},
             {obrat::konhodn, running.value},
             {obrat::vydhodn, issued.value},
             {obrat::denxhodn, weighted.value},
             {obrat::dobahodn, turnoverTime(weighted.value, issued.value, period)}});
    return row;
}

/// The rows that pass the filter's other clauses, each location and item together, in date order.
std::vector<Record> rowsByItem(Cursor& source, const Period& period) {
    // The work is done on a clone, so the order and filter set here are not put on the selected
    // source. Only the clauses other than the date remain in the filter, which lets rows from
    // before the period through for the opening state.
    Cursor rows = source.clone();
    rows.orderBy(Order{});
    rows.setFilter(period.remaining.trimmed().isEmpty() ? Formula()
                                                        : clauseOf(period.remaining, source.filter()));
    std::vector<Record> all = rows.all().records();
    // Padding both parts to their field widths keeps location and code from running into each
    // other: "A" with "BC" and "AB" with "C" stay different keys. Rows of the same item and day
    // keep the order in which they were read.
    std::ranges::stable_sort(all, [](const Record& a, const Record& b) {
        const int byItem = compareText(a.padded(skrohb::lokace) + a.padded(skrohb::kod),
                                       b.padded(skrohb::lokace) + b.padded(skrohb::kod));
        return byItem != 0 ? byItem < 0 : a[skrohb::datum] < b[skrohb::datum];
    });
    return all;
}

bool sameItem(const Record& a, const Record& b) {
    return a[skrohb::lokace] == b[skrohb::lokace] && a[skrohb::kod] == b[skrohb::kod];
}

bool GENSKOBRAT() {
    if (selectBuiltResult(turnoverAlias))
        return true;
    Cursor& source = selectedSource();
    const Period period = periodOf(source.filter().text());
    Cursor result = resultOf({{"LOKACE", "C 2"},
                              {"KOD", "C 15"},
                              {"POPIS", "C 50"},
                              {"CENA", "N 12,2"},
                              {"DATUM", "D"},
                              {"POCSTAV", "N 14,3"},
                              {"DENXPOC", "N 15,3"},
                              {"VYDEJ", "N 12,2"},
                              {"DOBA", "N 9,3"},
                              {"UCSTAV", "N 14,3"},
                              {"POCHODN", "N 14,2"},
                              {"KONHODN", "N 14,2"},
                              {"VYDHODN", "N 14,2"},
                              {"DENXHODN", "N 15,2"},
                              {"DOBAHODN", "N 9,3"}},
                             {{.name = "DOBA", .key = "DOBA"},
                              {.name = "KOD", .key = "KOD"},
                              {.name = "LKOD", .key = "LOKACE+KOD"}});
    KeyedRows items(stockUnit().open(skcisl::table, "kod"));
    const std::vector<Record> rows = rowsByItem(source, period);
    // The inner loop moves next past the last row of the item that begins at first. It starts one
    // row further on, so no group is empty.
    for (size_t first = 0, next = 0; first < rows.size(); first = next) {
        for (next = first + 1; next < rows.size() && sameItem(rows[next], rows[first]); ++next) {
        }
        Record row = turnoverRow(result, std::span(rows).subspan(first, next - first), period);
        const Record* item = items.find(row[obrat::kod]);
        result.insert(row.set(obrat::popis, item ? (*item)[skcisl::popis] : QString()));
    }
    result.orderBy("LKOD");
    openResult(turnoverAlias, std::move(result));
    return true;
}

// The quantity-days are a sum and not an average: 5 pieces after 10 days and 3 pieces after 20
// days give 110 quantity-days, 8 pieces, shortest 10 and longest 20.
struct TimeInStock {
    QString location;
    QString code;
    Decimal quantityDays;
    int shortest = 0;
    int longest = 0;
    Decimal quantity;
};

bool GENDOBUOBR() {
    if (selectBuiltResult(timeAlias))
        return true;
    Cursor& source = selectedSource();
    const Unit unit = stockUnit();
    KeyedRows receipts(unit.open(skzbhb::table, "cislozb"));
    KeyedRows items(unit.open(skcisl::table, "kod"));
    std::map<QString, TimeInStock> found;
    Cursor rows = source.clone();
    for (const Record& row : rows.all()) {
        // Only a row that draws on a receipt has a time in stock.
        const Record* receipt = receipts.find(row[skrohb::odkazzb]);
        // The empty key is ruled out by itself, because the lookup matches the beginning of a key
        // and an empty one need not come back as missing.
        if (row[skrohb::odkazzb].isEmpty() || !receipt)
            continue;
        const int days = row[skrohb::datum] - (*receipt)[skzbhb::datum];
        // The first row of an item sets both shortest and longest to its own days; starting from 0
        // would hold the shortest at 0. For a known item the new values are ignored and the
        // existing sums go on.
        const auto [place, isNew] =
            found.try_emplace(row.padded(skrohb::lokace) + row.padded(skrohb::kod),
                              TimeInStock{row[skrohb::lokace], row[skrohb::kod], {}, days, days, {}});
        TimeInStock& time = place->second;
        time.quantityDays += row[skrohb::mnoz] * days;
        time.shortest = std::min(time.shortest, days);
        time.longest = std::max(time.longest, days);
        time.quantity += row[skrohb::mnoz];
    }
    // The quantity-days of a long-held stock soon pass eight digits, and a quantity has three decimals.
    Cursor result = resultOf({{"LOKACE", "C 2"},
                              {"KOD", "C 15"},
                              {"POPIS", "C 50"},
                              {"POCETDNU", "N 15,3"},
                              {"MIN", "N 4"},
                              {"MAX", "N 4"},
                              {"POCETKS", "N 12,3"}},
                             {{.name = "KOD", .key = "LOKACE+KOD"}});
    // Descriptions are looked up once per item here, after the rows have been summed. An item
    // missing from the list keeps its line with an empty description.
    for (const auto& [key, time] : found) {
        const Record* item = items.find(time.code);
        result.insert({{obrat::lokace, time.location},
                       {obrat::kod, time.code},
                       {obrat::popis, item ? (*item)[skcisl::popis] : QString()},
                       {obrat::pocetdnu, time.quantityDays},
                       {obrat::min, time.shortest},
                       {obrat::max, time.longest},
                       {obrat::pocetks, time.quantity}});
    }
    result.orderBy("KOD");
    openResult(timeAlias, std::move(result));
    return true;
}

} // namespace

void registerTurnover(Registry& names) {
    // Each remover must name the same alias as its generator, because a result left under that
    // alias makes the generator return without building anew.
    names.routine("GENSKOBRAT", &GENSKOBRAT);
    names.routine("RMSKOBRAT", [] { return removeResult(turnoverAlias), true; });
    names.routine("GENDOBUOBR", &GENDOBUOBR);
    names.routine("RMDOBUOBR", [] { return removeResult(timeAlias), true; });
}

} // namespace tavelorn
