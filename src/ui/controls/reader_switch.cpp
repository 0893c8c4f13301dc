/*
 * Shows the toolbar's reading state on a button that keeps none of its own: a click requests the
 * opposite, and a refresh copies the state again.
 */
#include "ui/controls/reader_switch.h"

#include "core/access/rights.h"
#include "ui/windows/shell_link.h"

namespace tavelorn {

dokserpero::dokserpero() {
    setName("cteni");
    toggle().tabStop(false).withoutValidation();
    setCaption([] { return QString(reading() ? "Snímání aktivováno" : "Snímání zastaveno"); });
    setVisible([] { return Ispris("SERSNIMAC", {"SY"}); });
}

bool dokserpero::reading() {
    Object* toolbar = shell::part("systemtool");
    const std::optional<Value> on = toolbar ? toolbar->member("snimani") : std::nullopt;
    return on && on->logical();
}

void dokserpero::click() {
    // The toolbar opens the port and tells the user why it cannot.
    shell::call("systemtool", "setReading", {!reading()});
    // Read back rather than assumed, since the request may have failed.
    setValue(reading());
}

void dokserpero::onRefresh() {
    setValue(reading());
}

} // namespace tavelorn
