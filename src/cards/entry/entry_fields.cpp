/*
 * Builds the fields and heading rows of an operation's entries. Entry fields run quantityCheck or
 * timeCheck on their value when validated; totals are read-only and carry no check.
 */
#include "cards/entry/entry_window.h"

namespace tavelorn {

TextBox& stkorvabase::countField(const char* name, Decimal& value, const QString& mask) {
    // The check runs later and holds `value` by reference and `name` as a bare pointer, so both
    // must outlive the field, as a window's member and a string literal do.
    return field(name, value).mask(mask).valid([this, &value, name] {
        return quantityCheck(value, control(name));
    });
}

TextBox& stkorvabase::countField(const char* name, Decimal& value, const QString& mask,
                                 std::function<Verdict()> then) {
    return field(name, value).mask(mask).valid([this, &value, name, then = std::move(then)]() -> Verdict {
        const Verdict checked = quantityCheck(value, control(name));
        // With OPRVYRMN a count of -5 passes quantityCheck, so `then` can still meet a negative
        // value.
        return checked ? then() : checked;
    });
}

TextBox& stkorvabase::minutesField(const char* name, Decimal& value) {
    return field(name, value).mask(minutesMask).valid([this, &value, name] {
        return timeCheck(value, control(name));
    });
}

TextBox& stkorvabase::totalField(const char* name, Decimal& value, const QString& mask) {
    return field(name, value).mask(mask).readOnly(true);
}

Row stkorvabase::headings(const QString& entered, const QString& recorded) {
    return Row{"", label(entered).width(9), label(recorded)};
}

Row stkorvabase::columnHeadings(std::initializer_list<Heading> headings, const QString& caption) {
    Row row{caption};
    for (const Heading& heading : headings) {
        Label& text = label(heading.caption);
        if (heading.width > 0)
            text.width(heading.width);
        row.add(text);
    }
    return row;
}

} // namespace tavelorn
