/*
 * Sets up the form for one step of a document discount: its category, the document total and the
 * percentage.
 */
#include "stock_codelists/discounts/discount_scale_editor.h"

#include "handles/skskat.h"
#include "handles/skstab.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {

// Category and total are checked together as the key, but only the category is named as required.
sksted::sksted(const EditorCall& call)
    : baseedit(call, "Definice slevy", KeyCheck{skstab::slkat, skstab::cena}.requiring({skstab::slkat})) {}

Layout sksted::fields() {
    return Form{
        {"\\<Typ dokl. slevy", field<maincombo>(skstab::slkat)
                                   .from(unit(), skskat::table, "slkat", {skskat::slkat, skskat::popis})},
        {"Dokladová \\<cena", field(skstab::cena).range(0, 999'999'999.99_d)},
        {"Sl\\<eva", field(skstab::slevproc).range(-999, 9999), "%"},
    };
}

} // namespace tavelorn
