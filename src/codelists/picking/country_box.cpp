#include "codelists/picking/country_box.h"

#include "codelists/picking/quick_pick.h"
#include "core/context/unit.h"
#include "handles/uccpze.h"

namespace tavelorn {

CountryBox& CountryBox::countriesOf(std::function<Database*()> firm) {
    firm_ = std::move(firm);
    return *this;
}

bool CountryBox::onKey(QKeyCombination key) {
    if (key != QKeyCombination(Qt::ShiftModifier, Qt::Key_3) &&
        key != QKeyCombination(Qt::ShiftModifier, Qt::Key_NumberSign))
        return false;
    Database* chosen = firm_ ? firm_() : nullptr;
    Database& firm = chosen ? *chosen : Unit::current().firm();
    const QString countries = uccpze::table.inSet("01");
    if (!firm.has(countries))
        return false;
    const QString name = GENVYBER(firm.open(countries, "zeme"), "ALLTRIM(zeme) + \" - \" + popis", "popis");
    // As if typed, so that a name longer than the field is refused rather than cut.
    type(name.trimmed());
    return true;
}

} // namespace tavelorn
