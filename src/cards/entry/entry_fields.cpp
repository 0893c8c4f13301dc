#include "cards/entry/entry_window.h"

namespace tavelorn {

TextBox& stkorvabase::countField(const char* name, Decimal& value, const QString& mask) {
    return field(name, value).mask(mask).valid([this, &value, name] {
        return quantityCheck(value, control(name));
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

} // namespace tavelorn
