/*
 * Adds to the register a button that opens the assignment window for the selected document, if one
 * is selected.
 */
#include "bank/open_items/matching_register.h"

#include "bank/open_items/assignment_window.h"

namespace tavelorn {

Layout evusrsmodul::actions() {
    return button("priradit", "\\<Přiřadit", [this] { priradit(); }).icon("insert-link");
}

void evusrsmodul::priradit() {
    if (findSelected())
        openAssignment(selected());
}

} // namespace tavelorn
