#include "reports/vat/vat.h"

#include "core/context/unit.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "output/generator/report_data.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "platform/values/text.h"
#include "pricing/amounts/rounding.h"
#include "reports/books/ledger_source.h"
#include "reports/vat/vat_return.h"

#include <map>
#include <set>

namespace tavelorn {
namespace {

constexpr int linesShown = 100;
constexpr int pagesShown = 5;
constexpr int linesAPage = 20;
const QString pageSumsName = "sdphrekap";
const QString periodEndName = "maxdphdat";

/// The period of the source's date clause, on the posting date or else on the VAT date; without either the
/// days of the source's own lines.
std::pair<Date, Date> periodOf(Cursor& source) {
    const QString filter = source.filter().text();
    const QString field = upper(filter).contains("DATUM")    ? "DATUM"
                          : upper(filter).contains("ODKAZD") ? "ODKAZD"
                                                             : "";
    Date lowest, highest;
    for (const Record& line : rowsMeeting(source, source.filter())) {
        const Date day = line[uckohb::datum];
        if (lowest.isEmpty() || day < lowest)
            lowest = day;
        highest = std::max(highest, day);
    }
    if (field.isEmpty())
        return {lowest, highest};
    const FilterPeriod period = periodOfRange(filter, field, lowest, highest);
    return {period.start, period.end};
}

/// Which VAT returns settle the lines of the period, each header read once.
class ReturnsOfPeriod {
public:
    ReturnsOfPeriod(Date first, Date last)
        : first_(first), last_(last), headers_(openTable(sypohb::table, "doklad")) {}

    bool settles(const DocumentNumber& item) {
        if (const auto known = known_.find(item.text()); known != known_.end())
            return known->second;
        const bool counts = headers_.seek(item) && isVatReturn(headers_.record()) &&
                            first_ <= headers_[sypohb::phdat] && headers_[sypohb::phdat] <= last_;
        known_[item.text()] = counts;
        return counts;
    }
    /// The VAT id of the document's partner; none for a document without a header.
    std::optional<QString> vatIdOf(const DocumentNumber& document) {
        if (!headers_.seek(document))
            return std::nullopt;
        return headers_.record().padded(sypohb::dic);
    }

private:
    Date first_, last_;
    Cursor headers_;
    std::map<QString, bool> known_;
};

struct Supply {
    std::set<QString> documents;
    Decimal tax, base;
};

Array zeros(int rows, int columns) {
    Array array(rows, columns);
    for (Value& cell : array)
        cell = Decimal(0);
    return array;
}

/// One line per partner's VAT id and VAT code, with its documents counted, in the order of the two.
std::map<QString, Supply, TextOrder> suppliesOf(Cursor& source, Date first, Date last) {
    ReturnsOfPeriod returns(first, last);
    std::map<QString, Supply, TextOrder> supplies;
    for (const Record& line : rowsMeeting(source, source.filter())) {
        const DocumentNumber item = line[uckohb::saldo];
        // The return's own lines clear the VAT accounts: no partner supplied anything by them.
        if (item.isEmpty() || item == line[uckohb::doklad] || !returns.settles(item))
            continue;
        const std::optional<QString> vatId = returns.vatIdOf(line[uckohb::doklad]);
        if (!vatId)
            continue;
        Supply& supply = supplies[*vatId + line.padded(uckohb::odkazc).left(3)];
        supply.documents.insert(line[uckohb::doklad].text());
        supply.tax += line[uckohb::castka];
        supply.base += line[uckohb::odkazn];
    }
    return supplies;
}

/// The recapitulative statement of the supplies into other member states: dphrekap holds its lines, the
/// page sums of base and tax sdphrekap, the period's last day maxdphdat.
void GENSOUHLDPH() {
    const Selection kept;
    Cursor& source = reportSource();
    const auto [first, last] = periodOf(source);
    const std::map<QString, Supply, TextOrder> supplies = suppliesOf(source, first, last);
    const int lines = int(supplies.size());
    const int pages = (lines + linesAPage - 1) / linesAPage;
    Array figures = zeros(std::max(lines, linesShown), 5);
    Array pageSums = zeros(std::max(pages, pagesShown), 2);
    const QString services = first > Date(2010, 1, 1) ? "SE9" : "SE0";
    int at = 0;
    Decimal pageBase, pageTax;
    for (const auto& [key, supply] : supplies) {
        ++at;
        const QString code = key.mid(key.size() - 3).trimmed();
        const Decimal base = ZAOKR(supply.base, 0, "N");
        const Decimal tax = ZAOKR(supply.tax, 0, "N");
        figures.at(at, 1) = key.left(key.size() - 3).trimmed();
        figures.at(at, 2) = QString(code == services ? "3" : "0");
        figures.at(at, 3) = Decimal(int(supply.documents.size()));
        figures.at(at, 4) = base;
        figures.at(at, 5) = tax;
        pageBase += base;
        pageTax += tax;
        // A page that ends, and the partial last one, carry the sums of their own lines.
        if (at % linesAPage == 0 || at == lines) {
            const int page = (at + linesAPage - 1) / linesAPage;
            pageSums.at(page, 1) = pageBase;
            pageSums.at(page, 2) = pageTax;
            pageBase = pageTax = Decimal(0);
        }
    }
    variables::assign(vatFiguresName, Value(figures));
    variables::assign(pageSumsName, Value(pageSums));
    variables::assign(periodEndName, Value(last));
}

} // namespace

void registerEuSummary(Registry& names) {
    names.routine("GENSOUHLDPH", &GENSOUHLDPH);
}

} // namespace tavelorn
