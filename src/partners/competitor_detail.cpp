/*
 * Builds the dialog for one piece of competitor's equipment and fills in the partner of a new
 * record. szkonkdet::fields hands competitorFields a callback that reads the partner code from the
 * record, and the form is put together row by row around the related document's rows. initform
 * marks the record as changed and, for a new one only, takes the partner from the card of the
 * owning window.
 */
#include "partners/competitor_detail.h"

#include "handles/obobor.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/szkcis.h"
#include "handles/szkonk.h"
#include "partners/partner_pick.h"
#include "ui/combos/code_combos.h"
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
    // The source is opened once here just to see whether it has a first row; the combo calls the
    // same function again for a cursor of its own.
    const auto lines = [] { return openInFirstSet(obobor::table, "obor"); };
    if (!lines().top())
        return field(szkonk::obor);
    return field<maincombo>(szkonk::obor).from(lines, {obobor::obor, obobor::popis});
}

Layout partner(Window& window) {
    Record& row = window.record();
    const auto partnerUnits = [] {
        return std::move(openTable(syjedn::table, "jednno").setRange({QString("OB")}));
    };
    // The box gets the focus before the pick opens, and the pick is told the box's path with
    // ".value" as its target. Window and row are held by reference, so the button reads the
    // partner as it stands when pressed, not as it was when the layout was built.
    const auto pick = [&window, &row] {
        Control& box = window.control(szkonk::prkod);
        box.setFocus();
        pickPartner({.partnerUnit = row[szkonk::prno],
                     .documentSet = Unit::current().sets().documents,
                     .target = box.path() + ".value",
                     .start = row[szkonk::prkod]});
    };
    return Row{field<maincombo>(szkonk::prno).from(partnerUnits, {syjedn::jednno, syjedn::nazev}).width(4),
               field(szkonk::prkod).upper().width(12),
               button("partner", "...", pick).withoutValidation().visible([&window] {
                   return !window.isReadOnly();
               }),
               spacer()};
}

// Gives an empty text when no unit is found under "FV".
QString partnerUnitOfInvoices() {
    Cursor units = openTable(syjedn::table, "jednno");
    return units.seek("FV") ? units[syjedn::prno] : QString();
}

} // namespace

Layout competitorFields(Window& window, RelatedDocument related) {
    // Some records lack the line of business; its row is still built, but hidden.
    const bool hasLine = window.record().has(szkonk::obor);
    std::vector<Row> rows{Row{"\\<Partner", partner(window)}};
    for (const Row& row : relatedDocument(window, std::move(related)))
        rows.push_back(row);
    for (const Row& row : {Row{"\\<Typ", deviceType()}, Row{"Po\\<čet", field(szkonk::pocetzar)},
                           Row{"\\<Rok instal.", field(szkonk::rokinst).mask("9999")},
                           Row{"\\<Komentář", field(szkonk::koment).width(44).stretch(1)},
                           Row{"\\<Obor", lineOfBusiness().visible(hasLine)}})
        rows.push_back(row);
    return Form(rows);
}

/// The documents offered are those of the record's partner, which the choice leaves as it is.
Layout szkonkdet::fields() {
    return competitorFields(*this, {.partner = [this] { return QString(record()[szkonk::prkod]); }});
}

/// A member of a group is filed under the group's partner.
void szkonkdet::initform() {
    if (record().has(szkonk::zmena))
        record().set(szkonk::zmena, true);
    // An existing record keeps the partner it was saved with.
    if (!novaveta)
        return;
    // With a group code "G1" on the card, the record gets the code "G1" and the partner unit of
    // invoices; with none it gets the card's own unit and code.
    if (const QString group = card()[obprtn::kodskup]; !group.isEmpty())
        record().set(szkonk::prno, partnerUnitOfInvoices()).set(szkonk::prkod, group);
    else
        record().set(szkonk::prno, card()[obprtn::jednno]).set(szkonk::prkod, card()[obprtn::kod]);
}

} // namespace tavelorn
