#include "reports/books/books.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/syjedn.h"
#include "handles/uckohb.h"
#include "output/generator/report_data.h"
#include "platform/formula/formula.h"
#include "platform/values/record.h"
#include "platform/values/text.h"
#include "reports/books/ledger_source.h"

#include <algorithm>

namespace tavelorn {
namespace {

const QString bookAlias = "DocUcKnih";

/// Without a date clause the book runs from the accounting unit's last closing on.
Date lastClosing() {
    const auto ledger = Unit::find(session().firm(), "UC", session().gucakt);
    return ledger ? ledger->row()[syjedn::uzdat] : Date();
}

struct BookLine {
    QString group;
    int day;
    Record line;

    bool operator<(const BookLine& other) const {
        if (const int byGroup = compareText(group, other.group))
            return byGroup < 0;
        return day < other.day;
    }
};

std::vector<BookLine> linesByGroup(std::vector<Record> lines, int level) {
    std::vector<BookLine> sorted;
    sorted.reserve(lines.size());
    // Lines come account by account, so the group of the one before is mostly the group of the next.
    QString account, group;
    for (Record& line : lines) {
        if (const QString& next = line[uckohb::ucetno]; next != account || sorted.empty()) {
            account = next;
            group = line.padded(uckohb::ucetno).left(level);
        }
        sorted.push_back({group, line[uckohb::datum].dayNumber(), std::move(line)});
    }
    // Read by the tag of account and date, the lines of a whole account are in order already.
    if (!std::is_sorted(sorted.begin(), sorted.end()))
        std::stable_sort(sorted.begin(), sorted.end());
    return sorted;
}

bool isEmptyLine(const Record& line) {
    return line[uckohb::castka].isZero() && line[uckohb::dcastka].isZero() && line[uckohb::scastka].isZero();
}

/// Writes the book of one group from `at` on and answers where the next group begins.
size_t writeGroup(Cursor& book, const std::vector<BookLine>& lines, size_t at, const FilterPeriod& period,
                  const Formula& inPeriod) {
    const QString group = lines[at].group;
    Decimal debit;
    Decimal credit;
    const auto count = [&](const Record& line) {
        (line[uckohb::ucstr] ? debit : credit) += line[uckohb::castka];
    };
    size_t next = at;
    const auto inGroup = [&] { return next < lines.size() && lines[next].group == group; };
    for (;
         inGroup() && !inPeriod.holds(lines[next].line) && !(lines[next].line[uckohb::datum] > period.start);
         ++next)
        count(lines[next].line);
    const auto total = [&](Date day) {
        return Changes{{uckohb::ucetno, group},
                       {uckohb::datum, day},
                       {uckohb::dcastka, debit},
                       {uckohb::scastka, credit}};
    };
    book.insert(total(period.start));
    for (; inGroup() && inPeriod.holds(lines[next].line); ++next) {
        if (isEmptyLine(lines[next].line))
            continue;
        book.insert(lines[next].line);
        count(lines[next].line);
    }
    while (inGroup())
        ++next;
    if (!isBlank(group))
        book.insert(total(period.end));
    return next;
}

/// The account book: per group of accounts its opening state, the lines of the period and its closing state.
bool GENUCKNIH() {
    if (selectBuiltResult(bookAlias))
        return true;
    Cursor& source = reportSource();
    const Formula filter = source.filter();
    const FilterPeriod period = periodOfRange(filter.text(), "DATUM", lastClosing(), Date());
    source.setFilter({});
    const auto lines = linesByGroup(rowsMeeting(source, clauseOf(period.remaining, filter), "UCETNO"),
                                    session()._urovendetailu);
    const Formula inPeriod = clauseOf(period.dateClause, filter);
    Cursor book = emptyResultOf(source);
    for (size_t at = 0; at < lines.size();)
        at = writeGroup(book, lines, at, period, inPeriod);
    publishResult(bookAlias, std::move(book));
    return true;
}

bool RMUCKNIH() {
    removeResult(bookAlias);
    return true;
}

} // namespace

void registerAccountBook(Registry& names) {
    names.routine("GENUCKNIH", &GENUCKNIH);
    names.routine("RMUCKNIH", &RMUCKNIH);
}

} // namespace tavelorn
