#include "codelists/frames/summary_frame.h"

#include "platform/tables/work_areas.h"
#include "ui/grids/column_file.h"
#include "ui/grids/placeholders.h"

namespace tavelorn {
namespace {

int widthInKey(const Value& value) {
    switch (value.type()) {
    case ValueType::Number: return 10;
    case ValueType::Date: return 8;
    case ValueType::Text: return static_cast<int>(value.text().size());
    default: return 1;
    }
}

} // namespace

sestsouhrn::sestsouhrn(SummaryCall given) : detform("Souhrnné zobrazení"), call(std::move(given)) {
    setClosable(false);
}

std::vector<SummaryColumn> sestsouhrn::viewColumns(bool onlyShown) const {
    std::vector<SummaryColumn> columns;
    const Placeholders placeholders{.aliases = {call.source, call.firstRelated, call.secondRelated}};
    const Selection selection(call.source);
    for (const ViewColumn& column : userColumns(call.view)) {
        if (onlyShown && !column.shown)
            continue;
        const QString formula =
            isBlank(column.formula) ? column.code : placeholders.replacedIn(column.formula.trimmed());
        if (!typeOf(formula))
            continue;
        const Value value = Formula(formula).evaluate();
        columns.push_back(
            {column.caption.trimmed(), widthInKey(value), value.type(), formula, column.code.trimmed()});
    }
    return columns;
}

void sestsouhrn::sortByCaption(std::vector<SummaryColumn>& columns) {
    std::ranges::stable_sort(columns, [](const SummaryColumn& a, const SummaryColumn& b) {
        return QString::localeAwareCompare(a.caption, b.caption) < 0;
    });
}

bool sestsouhrn::init() {
    sortable = viewColumns(false);
    sortByCaption(sortable);
    summable.clear();
    std::ranges::copy_if(sortable, std::back_inserter(summable),
                         [](const SummaryColumn& column) { return column.type == ValueType::Number; });
    mainOfSet().setMember("ZOBRSOUHRN", !summable.empty());
    return true;
}

void sestsouhrn::whenActivated(bool) {
    if (const auto summary = mainOfSet().detail("souhrnobj"))
        summary->show();
}

} // namespace tavelorn
