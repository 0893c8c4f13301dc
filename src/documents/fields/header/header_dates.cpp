/*
 * Checks the issue and tax-point dates typed into a header and carries an accepted date over to
 * the dates and the rate that depend on it. Both take functions read the unit's limits afresh,
 * make every refusal first and only then write to the header. Rights decide which of the two dates
 * drives the due date and which the exchange rate.
 */
#include "documents/fields/header/header_dates.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/header/exchange_rate.h"
#include "documents/fields/header/header_context.h"
#include "documents/framework/due_date.h"
#include "documents/saving/item_kind.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

// The answer to the message is ignored, unlike in the calls of `Chyba` with number 41, where it
// decides.
bool refuse(const QString& group, int number) {
    Chyba(group, number);
    return false;
}

/// Issue dates of a unit ascend: a new document may not go before the unit's last one, a stored one not
/// before the document that precedes it in the unit.
bool keepsSequence(EditedDocument& doc, const Record& unitRow, Date date) {
    // The same day is allowed in both cases.
    if (doc.isNew())
        return date >= unitRow[syjedn::ldat];
    Cursor headers = openHeaders(doc.unit());
    if (!headers.seek(doc.number()) || !headers.previous())
        return true;
    // The first four characters are module and unit, "FV01" in FV0100000000. If the preceding row
    // belongs to another unit, this document is the first of its own and has nothing to follow.
    const bool sameUnit = headers[sypohb::doklad].text().left(4) == doc.number().text().left(4);
    return !sameUnit || headers[sypohb::vystdat] <= date;
}

/// A date left as it was keeps the rate, which the user may have typed over the fetched one.
void refreshRate(EditedDocument& doc, const DateEntry& entry, Date date) {
    if (date == entry.atEntry || !entry.followsRate || !doc.header().has(sypohb::kurzmn))
        return;
    doc.header().set(sypohb::kurzmn, fetchRate(doc, date));
    recomputeForRate(doc);
}

} // namespace

// With a base of 1 March, 14 unit days and no partner on the header, the result is 15 March. A
// partner code without a card gives the same.
Date dueDateFrom(EditedDocument& doc, Date base) {
    const int unitDays = freshUnitRow(doc.unit())[syjedn::spllen];
    if (doc.header()[sypohb::prkod].isEmpty())
        return base + unitDays;
    const std::optional<Record> partner = headerPartner(doc);
    if (!partner)
        return base + unitDays;
    return dueDateAfter(base, (*partner)[isSupplierSide(doc) ? obprtn::dspllen : obprtn::ospllen], unitDays);
}

bool takeIssueDate(EditedDocument& doc, const DateEntry& entry) {
    const Record unitRow = freshUnitRow(doc.unit());
    const Date date = entry.date;
    // A unit with `datposl` set skips both the sequence check and the question about a future
    // date.
    if (!unitRow[syjedn::datposl]) {
        if (!keepsSequence(doc, unitRow, date))
            return refuse("SYSTEM", 40);
        if (date > session().gdatum && !Chyba("SYSTEM", 41))
            return false;
    }
    if (date < unitRow[syjedn::ddat])
        return refuse("DOKLAD", 6);

    Record& header = doc.header();
    // A date past `hdat` is refused only when it must also serve as the tax-point date; otherwise
    // it may stand as an issue date.
    if (date > unitRow[syjedn::hdat]) {
        if (entry.alsoTaxPoint)
            return refuse("DOKLAD", 7);
    } else if (entry.alsoTaxPoint) {
        if (date < freshFirmRow()[symain::minucdat])
            return refuse("DOKLAD", 5);
        header.set(sypohb::phdat, date);
    }

    const QString kind = moduleKind(doc);
    if (kind == u"O" || kind == u"F") {
        // Reads `phdat` after the step above may have filled it, so a date that is also the tax
        // point does not count as empty here.
        const bool keepsDue = header[sypohb::phdat].isEmpty() && Ispris("NEUCTDOBR", placeOf(doc.unit()));
        if (date != entry.atEntry && !Ispris("SPLODPHDAT", placeOf(doc.unit())) && !keepsDue)
            header.set(sypohb::spldat, dueDateFrom(doc, date));
    } else if ((kind == u"V" || kind == u"S") && !Ispris("PREPPHDAT", placeOf(doc.unit()))) {
        header.set(sypohb::phdat, date + unitRow[syjedn::dobavyr]);
    }
    // With PREPKURZ, the right KURZVDAT picks the issue date as the source of the rate; without it
    // takeTaxPointDate fetches the rate, so only one of the two dates drives it.
    if (Ispris("PREPKURZ", placeOf(doc.unit())) && Ispris("KURZVDAT", placeOf(doc.unit())))
        refreshRate(doc, entry, date);
    return true;
}

bool takeTaxPointDate(EditedDocument& doc, const DateEntry& entry) {
    const Date date = entry.date;
    if (date.isEmpty() && Ispris("NEUCTDOBR", placeOf(doc.unit())))
        return true;
    if (date.isEmpty() || date < freshFirmRow()[symain::minucdat])
        return refuse("DOKLAD", 5);
    const Record unitRow = freshUnitRow(doc.unit());
    if (date < unitRow[syjedn::ddat])
        return refuse("DOKLAD", 6);
    // Kind O alone may have a tax point later than `hdat`.
    if (date > unitRow[syjedn::hdat] && moduleKind(doc) != u"O")
        return refuse("DOKLAD", 7);

    // SPLODPHDAT makes the due date run from the tax point; takeIssueDate leaves the due date
    // alone under the same right.
    if (date != entry.atEntry && Ispris("SPLODPHDAT", placeOf(doc.unit())))
        doc.header().set(sypohb::spldat, dueDateFrom(doc, date));
    if (Ispris("PREPKURZ", placeOf(doc.unit())) && !Ispris("KURZVDAT", placeOf(doc.unit())))
        refreshRate(doc, entry, date);
    return true;
}

bool V_VYSTDAT(Date date, const QString& moduleUnit) {
    Cursor units = openTable(syjedn::table, "jednno");
    // "FV01" is split into module "FV" and unit "01", the two parts of the key.
    if (!units.seek(moduleUnit.left(2), moduleUnit.mid(2, 2)))
        return true;
    if (date < units[syjedn::ldat])
        return refuse("SYSTEM", 40);
    return date <= session().gdatum || Chyba("SYSTEM", 41);
}

} // namespace tavelorn
