/*
 * Computes interest on open items, either at an annual rate over a period or at a daily factor
 * from the due date. Both ways share one path: `itemLines` sorts the lines so that an item's lines
 * are adjacent, `writeItems` cuts them into items, a callback splits off the opening balance, and
 * `InterestWriter` writes a row for the opening, for the days with movements and for the close.
 * The ways differ in the charging and in that callback. The writer carries the balance and the
 * last interest date from row to row, so items must be finished one after the other.
 */
#include "reports/books/books.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "output/generator/report_data.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/record.h"
#include "platform/values/text.h"
#include "reports/books/ledger_source.h"

#include <algorithm>
#include <span>

namespace tavelorn {
namespace {

const QString annualAlias = "DocUroky";
const QString dailyAlias = "DocFUroky";

/// The balances of an open item, in the home currency and in the item's own.
struct Balance {
    Decimal home;
    Decimal foreign;

    void add(const Record& line) {
        const int sign = line[uckohb::ucstr] ? 1 : -1;
        home += line[uckohb::castka] * sign;
        foreign += line[uckohb::scastka] * sign;
    }
};

/// How one report charges interest and where each item's first interval begins.
struct Charging {
    // Called separately for the home and the foreign balance, so rounding happens per interval and
    // currency.
    std::function<Decimal(Decimal balance, int days)> interest;
    QString factorText; ///< ODKAZC of every row; empty for the annual rate
    Date minimum;       ///< no interest is counted before it
    // An empty minimum is meant to leave the day as it is, which relies on an empty date comparing
    // lower than a real one.
    Date later(Date day) const { return std::max(day, minimum); }
};

// Keeps the item, its balance and the day interest runs from after `write` returns, because
// `close` may come later and needs them. The result table is held by reference and must outlive
// the writer.
class InterestWriter {
public:
    InterestWriter(Cursor& result, Date end) : result_(result), end_(end) {}

    /// Writes the rows of one item from its opening balance on; `lines` are those after the opening ones.
    /// Answers whether its closing row is still to be written.
    bool write(const Record& item, Date startDay, Balance opening, std::span<const Record> lines,
               const Charging& charging) {
        item_ = item;
        balance_ = opening;
        row(startDay, {}, {});
        // With a minimum of 10 March and a start of 1 March, the opening row is dated 1 March, but
        // days count from the 10th: a payment on the 15th bears 5 days.
        interestFrom_ = charging.later(startDay);
        size_t at = 0;
        if (lines.empty()) {
            // An item without further lines gets its closing row at once, even when no days are
            // left to charge; returning false keeps the caller from writing a second one.
            close(charging, true);
            return false;
        }
        while (at < lines.size() && !(lines[at][uckohb::datum] > end_)) {
            const Date day = lines[at][uckohb::datum];
            // Interest for the interval is due on the balance held during it, so the balance is
            // kept before the day's lines change it. Lines of the same day are merged into one
            // row.
            const Balance before = balance_;
            for (; at < lines.size() && lines[at][uckohb::datum] == day; ++at)
                balance_.add(lines[at]);
            // A movement before the minimum would give a negative count, for example 5 March
            // against 10 March, and is charged 0 days instead.
            const int days = std::max(0, day - interestFrom_);
            row(day, charging.interest(before.home, days), charging.interest(before.foreign, days));
            interestFrom_ = charging.later(day);
        }
        return true;
    }

    /// The closing row, when the period goes on past the last interest date.
    void close(const Charging& charging, bool always = false) {
        if (!always && !(end_ > interestFrom_))
            return;
        const int days = std::max(0, end_ - interestFrom_);
        row(end_, charging.interest(balance_.home, days), charging.interest(balance_.foreign, days));
    }

    // Stores a pointer, not a copy, so the charging must live as long as rows are written. It
    // supplies ODKAZC for the rows, while the interest function comes with the calls to `write`
    // and `close`.
    void setCharging(const Charging& charging) { charging_ = &charging; }

private:
    void row(Date day, Decimal interest, Decimal foreignInterest) {
        result_.insert({{uckohb::ucetno, item_[uckohb::ucetno]},
                        {uckohb::saldo, item_[uckohb::saldo]},
                        {uckohb::datum, day},
                        {uckohb::castka, balance_.home},
                        {uckohb::odkazn, interest},
                        {uckohb::scastka, balance_.foreign},
                        {uckohb::dcastka, foreignInterest},
                        {uckohb::odkazc, charging_ ? charging_->factorText : QString()}});
    }

    Cursor& result_;
    Date end_;
    Record item_;
    Balance balance_;
    Date interestFrom_;
    const Charging* charging_ = nullptr;
};

/// The lines that pass the filter's other clauses, each open item's together, in the order `inItem` gives
/// within it.
std::vector<Record> itemLines(Cursor& source, const FilterPeriod& period,
                              const std::function<QString(const Record&)>& inItem) {
    const Formula filter = source.filter();
    std::vector<std::pair<QString, Record>> keyed;
    // The account and the item number are padded so that their boundaries stay fixed in the joined
    // key; unpadded, 311 with 12 and 3111 with 2 would both read 31112. Lines with equal keys keep
    // the order in which they were read.
    for (Record& line : rowsMeeting(source, clauseOf(period.remaining, filter)))
        keyed.emplace_back(line.padded(uckohb::ucetno) + line[uckohb::saldo].padded() + inItem(line),
                           std::move(line));
    std::ranges::stable_sort(keyed,
                             [](const auto& a, const auto& b) { return compareText(a.first, b.first) < 0; });
    std::vector<Record> lines;
    lines.reserve(keyed.size());
    for (auto& [key, line] : keyed)
        lines.push_back(std::move(line));
    return lines;
}

bool sameItem(const Record& a, const Record& b) {
    return a[uckohb::ucetno] == b[uckohb::ucetno] && a[uckohb::saldo] == b[uckohb::saldo];
}

/// Walks the items; `open` gives an item's first day and opening balance and the number of lines it used.
using Opening = std::function<std::tuple<Date, Balance, size_t>(std::span<const Record> item, Charging&)>;

// `charging` is a copy of its own that `open` may change for the item at hand, and the writer
// points to it until the last row is written.
void writeItems(Cursor& result, const std::vector<Record>& lines, Date end, Charging charging,
                const Opening& open) {
    InterestWriter writer(result, end);
    bool closingDue = false;
    for (size_t first = 0, next = 0; first < lines.size(); first = next) {
        for (next = first + 1; next < lines.size() && sameItem(lines[next], lines[first]); ++next) {
        }
        // The previous item is closed before `open` runs, since `open` may replace the interest
        // function and factor text that this row still needs. `closingDue` is false for the first
        // item, so `first - 1` is not reached there.
        if (closingDue && !lines[first - 1][uckohb::saldo].isEmpty())
            writer.close(charging);
        const std::span item = std::span(lines).subspan(first, next - first);
        const auto [startDay, opening, used] = open(item, charging);
        writer.setCharging(charging);
        closingDue = writer.write(item.front(), startDay, opening, item.subspan(used), charging);
    }
    if (closingDue)
        writer.close(charging);
}

Decimal rounded(Decimal amount) {
    return amount.rounded(2);
}

/// Interest at an annual rate in percent on the balance of each open item over the period.
bool GENUROKY(Decimal rate) {
    if (selectBuiltResult(annualAlias))
        return true;
    Cursor& source = reportSource();
    const Formula filter = source.filter();
    const FilterPeriod period = periodOfOperator(filter.text(), "DATUM", session().gdatum);
    const int year = session().gdatum.year();
    // Gives 365 or 366, taken from the year of the working date, not from the period's.
    const int daysOfYear = Date(year, 12, 31) - Date(year, 1, 1) + 1;
    const auto lines =
        itemLines(source, period, [](const Record& line) { return dayKey(line[uckohb::datum]); });
    Charging charging{.interest =
                          [rate, daysOfYear](Decimal balance, int days) {
                              // At 10 percent, 10000 over 30 days of a 365-day year gives 10000 *
                              // 10 * 30 / 36500 = 82.19.
                              return rounded(balance * rate * days / (Decimal(100) * daysOfYear));
                          },
                      .factorText = {},
                      .minimum = {}};
    Cursor result = emptyResultOf(source);
    writeItems(result, lines, period.end, charging, [&](std::span<const Record> item, Charging&) {
        Balance opening;
        size_t used = 0;
        // An item that began before the period opens with the sum of its lines up to and including
        // the start day. Any other opens with zero, and a first line on the start day becomes a
        // movement bearing 0 days.
        if (item.front()[uckohb::datum] < period.start)
            for (; used < item.size() && !(item[used][uckohb::datum] > period.start); ++used)
                opening.add(item[used]);
        return std::tuple{period.start, opening, used};
    });
    source.setFilter(filter);
    publishResult(annualAlias, std::move(result));
    return true;
}

/// The daily factor of an item: the expression's value where it gives a number, else the report's own.
Decimal factorOf(const Record& first, const QString& expression, Decimal fallback) {
    if (expression.trimmed().isEmpty())
        return fallback;
    const Value value = Formula(expression).evaluate(first);
    // Text, a zero or another result that is not a usable number falls back to the report's
    // factor, so an expression cannot set the interest to nothing.
    return value.is(ValueType::Number) && !value.number().isZero() ? value.number() : fallback;
}

bool dailyInterest(Decimal factor, const QString& expression, bool fromMinimum) {
    if (selectBuiltResult(dailyAlias))
        return true;
    Cursor& source = reportSource();
    const Formula filter = source.filter();
    const FilterPeriod period = periodOfOperator(filter.text(), "DATUM", session().gdatum);
    const auto lines = itemLines(source, period, [fromMinimum](const Record& line) {
        // The cause goes before the date in the key. Without a minimum just two classes count, so
        // lines with cause A precede the item's other lines whatever their dates.
        const QString cause =
            fromMinimum ? line.padded(uckohb::pricina) : QString(line[uckohb::pricina] == u"A" ? "A" : "Z");
        return cause + dayKey(line[uckohb::datum]);
    });
    Date minimum;
    if (fromMinimum)
        if (const auto given = variables::find("_URMINDAT"); given && given->is(ValueType::Date))
            minimum = given->date();
    const Session& now = session();
    Cursor headers = Unit(now.firm(), Sets{now.gucakt, now.gskakt, now.gskciakt, now.gucakt})
                         .open(sypohb::table, "doklad");
    // The factor's formula may read the item's header.
    const Alias header("ucpohb", headers);
    Charging charging{.interest = {}, .factorText = {}, .minimum = minimum};
    Cursor result = emptyResultOf(source);
    writeItems(result, lines, period.end, charging, [&](std::span<const Record> item, Charging& charged) {
        const Record& first = item.front();
        // The seek must come before `factorOf`, whose formula may read the header found here. An
        // item without a header falls due on the date of its first line.
        const bool hasHeader = headers.seek(first[uckohb::saldo]);
        const Date due = hasHeader ? headers[sypohb::spldat] : first[uckohb::datum];
        const Decimal daily = factorOf(first, expression, factor);
        charged.interest = [daily](Decimal balance, int days) { return rounded(balance * daily * days); };
        // The factor is shown per thousand: 0.0005 is written as 0.5 with four decimals.
        charged.factorText = paddedLeft((daily * 1000).rounded(4).toString(4), 12);
        Balance opening;
        size_t used = 0;
        // Lines up to the due date form the opening balance. If the first line is already later,
        // it alone opens the item, so at least one line is used and the balance bears interest
        // from the due date.
        if (!(first[uckohb::datum] > due))
            for (; used < item.size() && !(item[used][uckohb::datum] > due); ++used)
                opening.add(item[used]);
        else
            opening.add(item[used++]);
        return std::tuple{due, opening, used};
    });
    source.setFilter(filter);
    publishResult(dailyAlias, std::move(result));
    return true;
}

/// Interest at a daily factor from each item's due date.
bool GENFUROKY(Decimal factor, std::optional<QString> expression) {
    return dailyInterest(factor, expression.value_or(QString()), false);
}

/// The same, counting no day before the criterion `_URMINDAT`.
bool GENFUROKYMD(Decimal factor, std::optional<QString> expression) {
    return dailyInterest(factor, expression.value_or(QString()), true);
}

// The alias is a template argument so that each instance is a plain function that can be
// registered without parameters.
template <const QString* alias>
bool remove() {
    removeResult(*alias);
    return true;
}

} // namespace

void registerInterest(Registry& names) {
    names.routine("GENUROKY", &GENUROKY);
    names.routine("RMUROKY", &remove<&annualAlias>);
    names.routine("GENFUROKY", &GENFUROKY);
    names.routine("GENFUROKYMD", &GENFUROKYMD);
    // Both daily generators publish under the same alias, so one remover serves them, and a result
    // built by one is selected again by the other.
    names.routine("RMFUROKY", &remove<&dailyAlias>);
}

} // namespace tavelorn
