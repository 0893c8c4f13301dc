#include "partners/competitor_detail.h"

#include "handles/obobor.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/szkcis.h"
#include "handles/szkonk.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {
namespace {

/// The catalogue of devices and the lines of business serve the whole firm from its first set.
Cursor openInFirstSet(TableStem table, const QString& tag) {
    return session().firm().open(table.inSet("01"), tag);
}

Layout deviceType() {
    return field<novecombo>(szkonk::typ)
        .from([] { return openInFirstSet(szkcis::table, "kod"); },
              {szkcis::kod, szkcis::vyrobil, szkcis::prodal, szkcis::typ})
        .iprazdne();
}

/// A firm that keeps no list of them types any text.
Layout lineOfBusiness() {
    const auto lines = [] { return openInFirstSet(obobor::table, "obor"); };
    if (!lines().top())
        return field(szkonk::obor);
    return field<maincombo>(szkonk::obor).from(lines, {obobor::obor, obobor::popis});
}

QString partnerUnitOfInvoices() {
    Cursor units = openTable(syjedn::table, "jednno");
    return units.seek("FV") ? units[syjedn::prno] : QString();
}

} // namespace

Layout szkonkdet::fields() {
    return Form{
        {"Typ", deviceType()},
        {"Počet", field(szkonk::pocetzar)},
        {"Rok instal.", field(szkonk::rokinst).mask("9999")},
        {"Komentář", field(szkonk::koment).width(44).stretch(1)},
        {"\\<Obor", lineOfBusiness().visible(record().has(szkonk::obor))},
    };
}

/// A member of a group is filed under the group's partner.
void szkonkdet::initform() {
    if (!novaveta)
        return;
    if (const QString group = card()[obprtn::kodskup]; !group.isEmpty())
        record().set(szkonk::prno, partnerUnitOfInvoices()).set(szkonk::prkod, group);
    else
        record().set(szkonk::prno, card()[obprtn::jednno]).set(szkonk::prkod, card()[obprtn::kod]);
}

} // namespace tavelorn
