/*
 * Joins the direct sale to the keypad: the layout creates the fields and keys, and initmodul then
 * makes three of the fields keypad targets.
 */
#include "trade/direct_sale/keypad_screen.h"

#include "handles/sypohb.h"
#include "ui/controls/reader_switch.h"

namespace tavelorn {

ppdoklad03::ppdoklad03(const DocumentCall& call) : DirectSaleDocument(call) {
    // Gives the path of the field the keys act on, empty until one has had the focus.
    property({"aktcontrol", [this] { return keypad_.aktcontrol(); }, nullptr});
}

Layout ppdoklad03::layout() {
    Layout screen = DirectSaleDocument::layout();
    // The cashier works by the document's id; its visible number comes with the save.
    screen["cislodokl"].setVisible(false);
    return screen;
}

Layout ppdoklad03::headerPages() {
    Layout entry = Form{
        {"", directionChoice()},
        {"", quickEntry(true)},
        {"Dokladová sleva", discountField()},
        {"", make<dokserpero>()},
    };
    return Row{entry.stretch(2), keypad_.keys().stretch(1)};
}

bool ppdoklad03::initmodul() {
    if (!DirectSaleDocument::initmodul())
        return false;
    // Looked up only after the base has initialised successfully; a name with no control is
    // skipped.
    for (const char* entry : {"polkod", "polmnoz", "slevproc"})
        if (Control* control = find(entry))
            keypad_.serve(*control);
    return true;
}

} // namespace tavelorn
