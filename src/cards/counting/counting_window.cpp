#include "cards/counting/counting_window.h"

#include "cards/records/operation_save.h"

namespace tavelorn {
namespace {

const QString minutesMask = "9999.999";

/// Counts and minutes stand in one column, as wide as the wider of them.
int columnWidth(int digits) {
    return std::max(digits, static_cast<int>(minutesMask.size()));
}

} // namespace

CountingWindow::CountingWindow(const EntryCall& call, EntryDefaults defaults, CountedOperation counted)
    : stkorvabase(call, std::move(defaults)), counted_(std::move(counted)), entered_(counted_.counts.size()),
      totals_(counted_.counts.size()) {}

Layout CountingWindow::entries() {
    std::vector<Row> rows = headRows();
    const bool headed = !counted_.totalHeading.isEmpty();
    if (headed)
        rows.push_back({"", label(counted_.enteredHeading).width(columnWidth(counted_.digits) + 1),
                        label(counted_.totalHeading)});
    for (std::size_t index = 0; index < counted_.counts.size(); ++index)
        rows.push_back(countRow(index));
    const int width = columnWidth(counted_.digits);
    const auto minutes = [this, width](const char* name, Decimal& value) -> TextBox& {
        return field(name, value).mask(minutesMask).width(width).valid([this, &value, name] {
            return timeCheck(value, control(name));
        });
    };
    const auto total = [width](const char* name, Decimal& value) -> TextBox& {
        return field(name, value).mask(minutesMask).width(width).readOnly(true);
    };
    if (headed) {
        rows.push_back(
            {"\\<Doba zpracování (v min.):", minutes("rezie0", rezie0_), total("rezie1", rezie1_)});
        rows.push_back({"Doba \\<přípravy (v min.):", minutes("pripr", pripr_), total("pripr1", pripr1_)});
    } else {
        rows.push_back(
            {"\\<Doba zpracování (v min.):", minutes("rezie0", rezie0_), "", total("rezie1", rezie1_)});
        rows.push_back(
            {"Doba \\<přípravy (v min.):", minutes("pripr", pripr_), "", total("pripr1", pripr1_)});
    }
    return Form(rows);
}

Row CountingWindow::countRow(std::size_t index) {
    const Count& count = counted_.counts[index];
    const QString mask(counted_.digits, u'9');
    const char* name = count.name;
    const int width = columnWidth(counted_.digits);
    TextBox& entry = field(name, entered_[index]).mask(mask).width(width).valid([this, index, name] {
        return quantityCheck(entered_[index], control(name));
    });
    TextBox& total = field(count.total, totals_[index]).mask(mask).width(width).readOnly(true);
    if (count.totalCaption.isEmpty())
        return {count.caption, entry, total};
    return {count.caption, entry, count.totalCaption, total};
}

void CountingWindow::nuluj() {
    std::ranges::fill(entered_, Decimal());
    std::ranges::fill(totals_, Decimal());
    for (Decimal* value : {&rezie0_, &rezie1_, &pripr_, &pripr1_})
        *value = 0;
    clearOwn();
    clearShift();
}

void CountingWindow::plndata() {
    nuluj();
    for (std::size_t index = 0; index < counted_.counts.size(); ++index)
        totals_[index] = recorded(counted_.counts[index].measure);
    const Minutes minutes = recordedMinutes(unit(), order(), operation());
    rezie1_ = minutes.processing;
    pripr1_ = minutes.preparation;
    fillOwn();
}

bool CountingWindow::uloz() {
    if (!goesOnWithCounts() || !hasShift())
        return false;
    std::vector<Measure> measures;
    for (std::size_t index = 0; index < counted_.counts.size(); ++index)
        measures.push_back({operation().code(counted_.counts[index].measure), entered_[index]});
    const std::optional<Decimal> run = runAfterSave();
    const OperationSave save{
        .order = order(),
        .location = lokace(),
        .records = {.operation = operation(),
                    .measures = std::move(measures),
                    .minutes = {rezie0_, pripr_},
                    .booking = booking(),
                    .timesOn = counted_.timesOn.isEmpty() ? QString() : operation().code(counted_.timesOn),
                    .timesOnlyOnTheirRow = counted_.timesOnlyOnTheirRow},
        .lines =
            [this, &run](OrderLines& lines) {
                addLines(lines);
                if (run)
                    lines.setProductQuantity(*run, booking().date);
            },
        .run = run,
    };
    if (!saveOperation(unit(), save).saved())
        return false;
    afterSave();
    return true;
}

std::size_t CountingWindow::indexOf(const QString& measure) const {
    const auto found = std::ranges::find(counted_.counts, measure, &Count::measure);
    if (found == counted_.counts.end())
        throw Error("The window counts no " + measure);
    return static_cast<std::size_t>(found - counted_.counts.begin());
}

const Decimal& CountingWindow::entered(const QString& measure) const {
    return entered_[indexOf(measure)];
}

bool CountingWindow::countsNothing() const {
    return std::ranges::all_of(entered_, [](const Decimal& count) { return count.isZero(); });
}

Decimal CountingWindow::recorded(const QString& measure) const {
    return recordedTotal(unit(), order(), operation().code(measure));
}

} // namespace tavelorn
