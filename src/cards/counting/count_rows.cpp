/*
 * Holds the values behind a window's count and minute rows and carries them between the fields,
 * the order's records and the measures of a save. One index stands for the same measure in
 * counts_, entered_ and totals_, so the three must keep equal length and order. Entered values and
 * recorded totals stay apart: fill replaces the recorded side only, and measures reads the entered
 * side only.
 */
#include "cards/counting/count_rows.h"

namespace tavelorn {

CountRows::CountRows(std::vector<Count> counts, CountStyle style)
    : counts_(std::move(counts)), style_(std::move(style)), entered_(counts_.size()), totals_(counts_.size()) {}

TextBox& CountRows::sized(TextBox& box) const {
    return style_.width > 0 ? box.width(style_.width) : box;
}

Row CountRows::row(const stkorvabase& window, std::size_t index) {
    const Count& count = counts_[index];
    const QString mask(style_.digits, u'9');
    const char* name = count.name;
    Decimal& value = entered_[index];
    // The check runs after row() has returned, so the captured references to the window and the
    // value must still be alive then; a local variable would not do here.
    TextBox& entry = sized(field(name, value).mask(mask)).valid([&window, &value, name] {
        return window.quantityCheck(value, window.control(name));
    });
    TextBox& total = sized(field(count.total, totals_[index]).mask(mask).readOnly(true));
    // A total without a caption makes a row of three cells, one with a caption makes four. The
    // `spaced` minutes rows put an empty cell in the caption's place to stay aligned.
    if (count.totalCaption.isEmpty())
        return {count.caption, entry, total};
    return {count.caption, entry, count.totalCaption, total};
}

Row CountRows::minutesRow(const stkorvabase& window, const QString& caption, bool spaced, const char* name, Decimal& value,
                          const char* total, Decimal& recorded) {
    TextBox& entry = sized(field(name, value).mask(minutesMask)).valid([&window, &value, name] {
        return window.timeCheck(value, window.control(name));
    });
    TextBox& shown = sized(field(total, recorded).mask(minutesMask).readOnly(true));
    if (spaced)
        return {caption, entry, "", shown};
    return {caption, entry, shown};
}

Row CountRows::processingRow(const stkorvabase& window, bool spaced) {
    return minutesRow(window, style_.processingCaption, spaced, "rezie0", rezie0_, "rezie1", rezie1_);
}

Row CountRows::preparationRow(const stkorvabase& window, bool spaced) {
    return minutesRow(window, style_.preparationCaption, spaced, "pripr", pripr_, "pripr1", pripr1_);
}

void CountRows::clear() {
    std::ranges::fill(entered_, Decimal());
    std::ranges::fill(totals_, Decimal());
    for (Decimal* value : {&rezie0_, &rezie1_, &pripr_, &pripr1_})
        *value = 0;
}

void CountRows::clear(const QString& measure) {
    const std::size_t index = indexOf(measure);
    entered_[index] = totals_[index] = 0;
}

void CountRows::fill(const Unit& unit, const DocumentNumber& order, const Operation& operation) {
    for (std::size_t index = 0; index < counts_.size(); ++index)
        totals_[index] = recordedTotal(unit, order, operation.code(counts_[index].measure));
    showRecorded(recordedMinutes(unit, order, operation));
}

void CountRows::showRecorded(const Minutes& minutes) {
    rezie1_ = minutes.processing;
    pripr1_ = minutes.preparation;
}

// Takes the measure without its operation prefix: "SIT" is found, "LA-SIT" is not. An unknown
// measure throws, so callers never index past the end.
std::size_t CountRows::indexOf(const QString& measure) const {
    const auto found = std::ranges::find(counts_, measure, &Count::measure);
    if (found == counts_.end())
        throw Error("The window counts no " + measure);
    return static_cast<std::size_t>(found - counts_.begin());
}

const Decimal& CountRows::entered(const QString& measure) const {
    return entered_[indexOf(measure)];
}

Decimal& CountRows::total(const QString& measure) {
    return totals_[indexOf(measure)];
}

// Minutes are not looked at, so a save of time alone counts nothing.
bool CountRows::countsNothing() const {
    return std::ranges::all_of(entered_, [](const Decimal& count) { return count.isZero(); });
}

std::vector<Measure> CountRows::measures(const Operation& operation) const {
    std::vector<Measure> measures;
    // Zero counts are passed on too, which gives one measure for each count.
    for (std::size_t index = 0; index < counts_.size(); ++index)
        measures.push_back({operation.code(counts_[index].measure), entered_[index]});
    return measures;
}

} // namespace tavelorn
