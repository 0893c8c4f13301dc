/*
 * Shows the print windows' messages and holds two checks for their fields, both of which report
 * through tellPrint.
 */
#include "cards/printing/print_fields.h"

#include "core/messages.h"
#include "platform/forms/prompter.h"

namespace tavelorn {
namespace {

const QString group = "KORVA";

} // namespace

void tellPrint(int message, MessageIcon icon) {
    prompter().ask({.text = messageText(group, message), .title = "Chyba", .icon = icon});
}

bool OrderGuard::admits(Window& window, bool hasOrder) {
    if (hasOrder)
        return true;
    const Control* from = window.focus().current();
    // told_ covers the first refusal when no control has the focus: the null pointer would equal
    // the initial toldFrom_ and silence the message.
    if (!told_ || from != toldFrom_) {
        told_ = true;
        toldFrom_ = from;
        tellPrint(printMessages::noOrder, MessageIcon::Stop);
    }
    return false;
}

Verdict nonNegativeCount(const Decimal& value) {
    if (value.sign() >= 0)
        return true;
    tellPrint(printMessages::negativeValue, MessageIcon::Stop);
    return false;
}

} // namespace tavelorn
