/*
 * Builds the journal of the documents whose number starts with a given prefix and registers its
 * generator and remover. The generator takes the filter off the selected table, collects and sorts
 * the matching documents, then walks them once with a running signed sum. Documents before the
 * start go into an opening row, those meeting the date clause are copied, and a closing row
 * carries the final sum. A result that is already built is selected again instead.
 */
#include "reports/books/books.h"

#include "handles/sypohb.h"
#include "output/generator/report_data.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/values/record.h"
#include "platform/values/text.h"
#include "reports/books/ledger_source.h"

#include <algorithm>

namespace tavelorn {
namespace {

const QString journalAlias = "DocDenik";

// A document with UCSTR set counts as positive, another as negative: 100 with it and 30 without it
// leave 70.
struct Signed {
    Decimal home;
    Decimal foreign;

    void add(const Record& document) {
        const int sign = document[sypohb::ucstr] ? 1 : -1;
        home += document[sypohb::castka] * sign;
        foreign += document[sypohb::devcastka] * sign;
    }
};

/// The clause on the journal's date field and the day from which the journal runs; without a clause every
/// document belongs to it.
std::pair<Formula, Date> dateClause(const Formula& filter, const QString& field) {
    // The filter text is put in capitals for this search, so `field` must come in capitals too.
    if (!upper(filter.text()).contains(field))
        return {Formula(), Date()};
    const QString clause = periodOfOperator(filter.text(), field, Date()).dateClause;
    // A clause containing `<` yields an empty start, so nothing is summed ahead of the journal and
    // the opening row shows zero.
    return {clauseOf(clause, filter), clause.contains(u'<') ? Date() : firstDateLiteral(clause)};
}

/// The journal of the documents of one numbering prefix, between the signed sums before and after them.
bool GENDENIK(const QString& prefix, std::optional<bool> byTaxPoint) {
    if (selectBuiltResult(journalAlias))
        return true;
    Cursor& source = reportSource();
    const Formula filter = source.filter();
    source.setFilter({});
    const Field<Date> dated = byTaxPoint.value_or(false) ? sypohb::phdat : sypohb::vystdat;
    const auto [inPeriod, start] = dateClause(filter, upper(dated.name()));
    std::vector<Record> documents;
    for (Record& document : rowsMeeting(source, {}))
        if (document[sypohb::doklad].padded().startsWith(prefix))
            documents.push_back(std::move(document));
    // The two loops below stop at the first document that fails their test, so the order must
    // follow the same date field that the clause is about.
    std::ranges::stable_sort(documents, [&](const Record& a, const Record& b) {
        if (a[dated] != b[dated])
            return a[dated] < b[dated];
        return compareText(a[sypohb::doklad].padded(), b[sypohb::doklad].padded()) < 0;
    });
    Cursor journal = emptyResultOf(source);
    Signed sums;
    size_t next = 0;
    for (; !start.isEmpty() && next < documents.size() && documents[next][dated] < start; ++next)
        sums.add(documents[next]);
    journal.insert({{sypohb::phdat, start}, {sypohb::castka, sums.home}, {sypohb::devcastka, sums.foreign}});
    // Stays empty when no document falls in the period; the closing row then has no date.
    Date lastIssued;
    for (; next < documents.size() && inPeriod.holds(documents[next]); ++next) {
        sums.add(documents[next]);
        journal.insert(documents[next]);
        lastIssued = documents[next][sypohb::vystdat];
    }
    journal.insert(
        {{sypohb::phdat, lastIssued}, {sypohb::castka, sums.home}, {sypohb::devcastka, sums.foreign}});
    publishResult(journalAlias, std::move(journal));
    return true;
}

bool RMDENIK() {
    removeResult(journalAlias);
    return true;
}

} // namespace

void registerDocumentJournal(Registry& names) {
    names.routine("GENDENIK", &GENDENIK);
    names.routine("RMDENIK", &RMDENIK);
}

} // namespace tavelorn
