/*
 * Builds window class names from a stem and a suffix, either of which a setting can replace.
 */
#include "documents/framework/class_choice.h"

#include "core/access/rights.h"
#include "core/hooks.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"

namespace tavelorn {

QString variantClass(const QString& stem, const QString& suffix, const QString& generic) {
    const QString trimmed = stem.trimmed();
    if (trimmed.isEmpty())
        return generic;
    const QString variant = (trimmed + suffix.trimmed()).toLower();
    // With stem "POLDL" and suffix "03" this gives "poldl03" if the class list has it, else
    // "poldl01", which is not looked up.
    return FINDCLASS(variant) ? variant : (trimmed + "01").toLower();
}

QString layoutNumber(const Unit& unit) {
    // A zero or negative number counts as 1, so 0 gives "01" and 3 gives "03".
    return zeroPadded(std::max(unit.row()[syjedn::wdno], 1), 2);
}

QString itemWindowClass(const EditedDocument& document, const QString& polclass) {
    const QString suffix = IsprisText("POLWDNO", placeOf(document.unit())).trimmed();
    return variantClass(polclass, suffix.isEmpty() ? layoutNumber(document.unit()) : suffix);
}

QString itemClassStem(const EditedDocument& document, const QString& polclass) {
    const Record& header = document.header();
    // A header without this field has no side to choose a setting by.
    if (!header.has(sypohb::skstr))
        return polclass;
    const QString named =
        IsprisText(header[sypohb::skstr] ? "POLCLAPRIJ" : "POLCLAVYD", placeOf(document.unit()));
    return !named.trimmed().isEmpty() && FINDCLASS(named) ? named.trimmed() : polclass;
}

} // namespace tavelorn
