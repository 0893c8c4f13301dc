#include "reports/vat/vat.h"

#include "core/context/unit.h"
#include "handles/ucdphk.h"
#include "handles/uckohb.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "pricing/amounts/rounding.h"
#include "reports/vat/vat_return.h"

namespace tavelorn {
namespace {

constexpr int boxCount = 100;

/// The return of the selected header; none when nothing is selected.
DocumentNumber selectedDocument() {
    const QString selected = workAreas::selected();
    if (selected.isEmpty())
        return {};
    const Cursor& source = workAreas::get(selected);
    return source.has(uckohb::doklad) ? source[uckohb::doklad] : DocumentNumber();
}

/// The lines of the return that carry the period's VAT onto the return's account.
std::vector<Record> transferLines(const DocumentNumber& document) {
    std::vector<Record> lines;
    if (document.isEmpty())
        return lines;
    for (const Record& line : openTable(uckohb::table, "doklad").startingWith(document))
        if (line[uckohb::saldo] != line[uckohb::doklad])
            lines.push_back(line);
    return lines;
}

Decimal whole(Decimal amount) {
    return amount.rounded(0);
}

/// Each box of the form that the line's VAT code names for its side gains the line's tax or base.
void NGENHLDPH() {
    const Selection kept;
    Array boxes(boxCount, 0);
    for (Value& box : boxes)
        box = Decimal(0);
    std::vector<Decimal> sums(boxCount + 1);
    Cursor codes = openTable(ucdphk::table, "dphkod");
    for (const Record& line : transferLines(selectedDocument())) {
        if (line[uckohb::odkazc].isEmpty() || !codes.seek(Prefix{line[uckohb::odkazc]}))
            continue;
        const bool debit = line[uckohb::ucstr];
        const int tax = debit ? codes[ucdphk::cdphmd] : codes[ucdphk::cdphdal];
        const int base = debit ? codes[ucdphk::czaklmd] : codes[ucdphk::czakldal];
        if (tax >= 1 && tax <= boxCount)
            sums[tax] += line[uckohb::castka];
        if (base >= 1 && base <= boxCount)
            sums[base] += line[uckohb::odkazn];
    }
    for (int box = 1; box <= boxCount; ++box)
        boxes.at(box) = whole(sums[box]);
    variables::assign(vatFiguresName, Value(boxes));
}

/// A row per VAT code that has a VAT account: the code, then base and tax of the debit lines and of the
/// credit lines. A code posted to several VAT accounts has a line of each, which add up.
void GENHLDPH() {
    struct CodeRow {
        QString code;
        Decimal amounts[4];
    };
    std::vector<CodeRow> rows;
    for (const Record& code : openTable(ucdphk::table).all())
        if (!code[ucdphk::ucetno].isEmpty())
            rows.push_back({code[ucdphk::dphkod], {}});
    for (const Record& line : transferLines(selectedDocument())) {
        const QString code = line[uckohb::odkazc];
        const auto row =
            std::ranges::find_if(rows, [&](const CodeRow& each) { return each.code.startsWith(code); });
        if (code.isEmpty() || row == rows.end())
            continue;
        const int at = line[uckohb::ucstr] ? 0 : 2;
        row->amounts[at] += line[uckohb::odkazn];
        row->amounts[at + 1] += line[uckohb::castka];
    }
    Array figures(std::max(int(rows.size()), 1), 5);
    for (Value& cell : figures)
        cell = Decimal(0);
    for (int at = 0; at < int(rows.size()); ++at) {
        figures.at(at + 1, 1) = rows[at].code;
        for (int column = 0; column < 4; ++column)
            figures.at(at + 1, column + 2) = whole(rows[at].amounts[column]);
    }
    if (rows.empty())
        figures.at(1, 1) = QString();
    variables::assign(vatFiguresName, Value(figures));
}

} // namespace

void registerVatRecapitulations(Registry& names) {
    names.routine("NGENHLDPH", &NGENHLDPH);
    names.routine("GENHLDPH", &GENHLDPH);
}

} // namespace tavelorn
