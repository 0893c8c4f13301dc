/*
 * Lays out a toolbar with one disabled field that is computed from konec.
 */
#include "ui/windows/stopwatch.h"

#include "platform/forms/controls/fields.h"

namespace tavelorn {

stoptool::stoptool() {
    setKind(WindowKind::Toolbar);
    setCaption("Stopky");
    property("konec", konec);
}

Layout stoptool::layout() {
    // With konec at 125 the division gives 2 and the remainder 5, shown as 2:05.
    const auto timeLeft = [this] { return QString::number(konec / 60) + u':' + zeroPadded(konec % 60, 2); };
    return Row{computed("cas", timeLeft).width(6).enabled(false).toolTip("Čas do automatického odhlášení")};
}

} // namespace tavelorn
