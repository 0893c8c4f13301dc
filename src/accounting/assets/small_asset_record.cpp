/*
 * Lays out the header of a small asset record, showing the documents, prices and sale date
 * read-only while the descriptive fields go through the ordinary header fields.
 */
#include "accounting/assets/small_asset_record.h"

#include "core/access/rights.h"
#include "documents/fields/header/partner_controls.h"

namespace tavelorn {

// The condition is attached before the base set-up runs. Redating needs edit mode, a stored record
// and the right EDITVYSTDA at the unit's place.
bool dmdoklad01::initmodul() {
    // The date of acquisition is the day the record is made; only a stored one may be redated.
    if (Control* acquired = find("vystdat"))
        acquired->setEnabled(
            [this] { return editace() && !document().isNew() && Ispris("EDITVYSTDA", placeOf(unit())); });
    return basedoklad::initmodul();
}

Layout dmdoklad01::headerPages() {
    const auto shown = [this](const QString& name) { return headerField(name).readOnly(); };
    // Passed as a function so that the second maker field appears and disappears with edit mode.
    const auto editing = [this] { return editace(); };
    return Form{
        {"Pořizovací doklad", shown("odoklad"), "Podejní doklad", shown("fdoklad")},
        {"Pořizovací cena", shown("devuhraz"), "Prodejní cena", shown("devpouzit")},
        {"Datum prodeje", shown("phdat")},
        {"Komentář", headerField("popis").stretch(1)},
        {"Výrobce",
         Row{headerField("prkod", "dokprkod"), field<dokprcisl>("cisel").visible(editing), spacer()}},
        {"Typ majetku", headerField("nazev").stretch(1)},
        {"Popis majetku", headerField("ulice").stretch(1)},
        {"Sériové číslo", headerField("mesto")},
    };
}

} // namespace tavelorn
