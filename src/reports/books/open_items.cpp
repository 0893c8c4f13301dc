#include "reports/books/books.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/look_ups/code_lists.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "output/generator/report_data.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "platform/values/record.h"
#include "platform/values/text.h"
#include "reports/books/ledger_source.h"

#include <algorithm>
#include <span>

namespace tavelorn {
namespace {

const QString itemsAlias = "DocUcSald";
const QString unbalancedAlias = "DocUcDokl";
const QString revaluedAlias = "DocDoKuRo";

/// The lines that pass the source's whole filter, the lines of one key together in the order of `key`.
std::vector<Record> linesBy(Cursor& source, Field<DocumentNumber> key) {
    std::vector<Record> lines = rowsMeeting(source, source.filter());
    std::ranges::stable_sort(lines, [key](const Record& a, const Record& b) {
        return compareText(a[key].padded(), b[key].padded()) < 0;
    });
    return lines;
}

/// Calls `each` with every run of lines that share `key`.
void forEachRun(const std::vector<Record>& lines, Field<DocumentNumber> key,
                const std::function<void(std::span<const Record>)>& each) {
    for (size_t first = 0, next = 0; first < lines.size(); first = next) {
        for (next = first + 1; next < lines.size() && lines[next][key] == lines[first][key]; ++next) {
        }
        each(std::span(lines).subspan(first, next - first));
    }
}

struct Sides {
    Decimal debit;
    Decimal credit;

    explicit Sides(std::span<const Record> lines) {
        for (const Record& line : lines)
            (line[uckohb::ucstr] ? debit : credit) += line[uckohb::castka];
    }
};

/// The document headers of the accounting set, by number.
Cursor accountingHeaders() {
    const Session& now = session();
    return Unit(now.firm(), Sets{now.gucakt, now.gskakt, now.gskciakt, now.gucakt})
        .open(sypohb::table, "doklad");
}

/// An item that its own header line opens on the debit side is a receivable. Without a header line among the
/// lines its document's header tells, whose side the header line would have copied.
bool isReceivable(std::span<const Record> lines, Cursor& headers) {
    int sides = 0;
    for (const Record& line : lines)
        if (line[uckohb::pricina] == u"A")
            sides += line[uckohb::ucstr] ? 1 : 2;
    if (sides != 0)
        return sides == 1;
    return headers.seek(lines.front()[uckohb::saldo]) && headers[sypohb::ucstr];
}

/// The lines of an open item on the account of its header line, which is the account that it is owed on: the
/// stock lines of its document name it too, to pair its receipt or issue on the clearing and cost accounts,
/// and they are no turnover of what the partner owes. Without its header line among the lines (an order's
/// advances, an item whose header lies outside the period) all its lines count.
std::vector<Record> linesOnItsAccount(std::span<const Record> lines) {
    const auto header =
        std::ranges::find_if(lines, [](const Record& line) { return line[uckohb::pricina] == u"A"; });
    std::vector<Record> own;
    for (const Record& line : lines)
        if (header == lines.end() || line[uckohb::ucetno] == (*header)[uckohb::ucetno])
            own.push_back(line);
    return own;
}

void relateAsSource(const QString& alias, const std::vector<Relation>& relations) {
    for (size_t at = 0; at < relations.size() && at < 3; ++at)
        workAreas::relate(alias, relations[at]);
}

/// The open items that are not settled, with their debit, credit and whether they are receivables.
bool GENUCSALD(std::optional<bool> balance) {
    const QString sourceAlias = workAreas::selected();
    const std::vector<Relation> relations = workAreas::relations(sourceAlias);
    if (selectBuiltResult(itemsAlias)) {
        if (sourceAlias.compare(itemsAlias, Qt::CaseInsensitive) != 0)
            relateAsSource(itemsAlias, relations);
        return true;
    }
    Cursor& source = reportSource();
    const Date today = session().gdatum;
    const FilterPeriod period = periodOfOperator(source.filter().text(), "DATUM", Date(today.year(), 12, 31));
    Cursor headers = accountingHeaders();
    Cursor items = emptyResultOf(source);
    forEachRun(linesBy(source, uckohb::saldo), uckohb::saldo, [&](std::span<const Record> lines) {
        // Lines without an open item (revenue, VAT, stock, the bank's own side) are no item of anybody's:
        // summed together they would read as a debt that nobody owes.
        if (lines.front()[uckohb::saldo].isEmpty())
            return;
        const std::vector<Record> own = linesOnItsAccount(lines);
        const Record& first = own.front();
        const Sides sides(own);
        if (sides.debit == sides.credit)
            return;
        const Decimal open = sides.debit - sides.credit;
        items.insert({{uckohb::ucetno, first[uckohb::ucetno]},
                      {uckohb::saldo, first[uckohb::saldo]},
                      {uckohb::prkod, first[uckohb::prkod]},
                      {uckohb::ucstr, true},
                      {uckohb::castka, open},
                      {uckohb::dcastka, sides.debit},
                      {uckohb::scastka, balance.value_or(false) ? open : sides.credit},
                      {uckohb::odkazl, isReceivable(lines, headers)},
                      {uckohb::odkazd, period.end},
                      {uckohb::datzada, DateTime(period.start)}});
    });
    publishResult(itemsAlias, std::move(items));
    relateAsSource(itemsAlias, relations);
    return true;
}

/// The documents whose ledger lines do not balance.
bool GENUCDOKL() {
    if (selectBuiltResult(unbalancedAlias))
        return true;
    Cursor& source = reportSource();
    // The journal stays in the order of its documents for whatever reads it beside this result.
    if (source.hasTag("DOKLAD"))
        source.orderBy("DOKLAD");
    Cursor documents = emptyResultOf(source);
    forEachRun(linesBy(source, uckohb::doklad), uckohb::doklad, [&](std::span<const Record> lines) {
        const Sides sides(lines);
        if (sides.debit == sides.credit)
            return;
        const Record& first = lines.front();
        documents.insert({{uckohb::ucetno, first[uckohb::ucetno]},
                          {uckohb::datum, first[uckohb::datum]},
                          {uckohb::doklad, first[uckohb::doklad]},
                          {uckohb::prkod, first[uckohb::prkod]},
                          {uckohb::ucstr, true},
                          {uckohb::castka, sides.debit - sides.credit},
                          {uckohb::dcastka, sides.debit},
                          {uckohb::scastka, sides.credit}});
    });
    publishResult(unbalancedAlias, std::move(documents));
    return true;
}

/// The rate as the result shows it, and as the revalued amount is computed from: ten characters, six
/// decimals.
QString rateText(Decimal rate) {
    return paddedLeft(rate.rounded(6).toString(6), 10);
}

/// The open foreign amounts revalued at the middle rate of the period's end, with the exchange difference.
bool GENDOKURO() {
    if (selectBuiltResult(revaluedAlias))
        return true;
    Cursor& source = reportSource();
    const Date end = periodOfOperator(source.filter().text(), "DATUM", session().gdatum).end;
    const Unit unit = Unit::current();
    const bool ownSide = unit.row()[syjedn::stavstr] != 0;
    Cursor revalued = emptyResultOf(source);
    forEachRun(linesBy(source, uckohb::saldo), uckohb::saldo, [&](std::span<const Record> lines) {
        Decimal ownForeign, ownHome, settledForeign, settledHome;
        for (const Record& line : lines) {
            const bool own = line[uckohb::ucstr] == ownSide;
            (own ? ownForeign : settledForeign) += line[uckohb::scastka];
            (own ? ownHome : settledHome) += line[uckohb::castka];
        }
        if (ownForeign == settledForeign)
            return;
        const Record& first = lines.front();
        const QString rate = rateText(VratStred(unit, first[uckohb::smena], end));
        const Decimal open = ownForeign - settledForeign;
        const Decimal revaluedAmount = (open * Decimal::parse(rate.trimmed()).value_or(Decimal())).rounded(2);
        revalued.insert({{uckohb::ucetno, first[uckohb::ucetno]},
                         {uckohb::saldo, first[uckohb::saldo]},
                         {uckohb::prkod, first[uckohb::prkod]},
                         {uckohb::smena, first[uckohb::smena]},
                         {uckohb::ucstr, ownSide},
                         {uckohb::dcastka, open},
                         {uckohb::castka, ownHome - settledHome},
                         {uckohb::odkazc, rate},
                         {uckohb::scastka, revaluedAmount},
                         {uckohb::odkazn, revaluedAmount + settledHome - ownHome}});
    });
    publishResult(revaluedAlias, std::move(revalued));
    return true;
}

template <const QString* alias>
bool remove() {
    removeResult(*alias);
    return true;
}

} // namespace

void registerOpenItems(Registry& names) {
    names.routine("GENUCSALD", &GENUCSALD);
    names.routine("RMUCSALD", &remove<&itemsAlias>);
    names.routine("GENUCDOKL", &GENUCDOKL);
    names.routine("RMUCDOKL", &remove<&unbalancedAlias>);
    names.routine("GENDOKURO", &GENDOKURO);
    names.routine("RMDOKURO", &remove<&revaluedAlias>);
}

} // namespace tavelorn
