/*
 * Shows a document that has header fields and no items: it takes the base window's layout,
 * exchanges the issue date control and supplies its own header pages.
 */
#include "documents/stock/generic_document.h"

#include "documents/fields/header/partner_controls.h"
#include "handles/sypohb.h"

namespace tavelorn {

// Only the control named `vystdat` is exchanged, so the rest of the base's layout stays; the new
// one takes input just while editace() holds.
Layout evdoklad01::layout() {
    const Layout base = basedoklad::layout();
    // Documents kept only for the record take whatever date they bear.
    base["vystdat"].replaceWith(field(sypohb::vystdat).enabled([this] { return editace(); }));
    return base;
}

Layout evdoklad01::headerPages() {
    return Form{
        {"\\<Partner", headerField("prkod", "dokprkod"),
         field<dokprcisl>("Cisel").visible([this] { return editace(); })},
        {"", headerField("nazev")},
        {"", headerField("ulice")},
        {"", headerField("mesto"), "PSČ", headerField("psc")},
        {"P\\<opis", headerField("popis")},
        {"Datum zahájení", headerField("phdat"), "Datum ukončení", headerField("spldat")},
    };
}

} // namespace tavelorn
