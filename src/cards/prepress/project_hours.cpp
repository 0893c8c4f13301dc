/*
 * Works out the hours of data preparation that a project has used and those its linked document
 * already covers. projectMinutes sums the recorded minutes, billableHours turns them into whole
 * hours, and includedHours counts the covered hours from the document's lines; the processing time
 * window charges the difference. The functions share no changing state and only read the tables.
 */
#include "cards/prepress/project_hours.h"

#include "cards/records/operation_records.h"
#include "documents/saving/item_kind.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/vypreb.h"

namespace tavelorn {
namespace {

/// A fraction of an hour from which the next hour is paid.
const Decimal startedHour = Decimal::parse(QStringView(u"0.167")).value();
const Decimal hoursWithoutDocument = 2;
const Decimal manyPieces = 1000;

Decimal customerMinutes(Cursor& records, const DocumentNumber& order) {
    return records.startingWith(order, customerMinutesCode).sum(vypreb::mnoz);
}

/// A line of 1,000 pieces or more counts twice.
Decimal weight(const Record& line) {
    return line[skpzhb::mnoz] >= manyPieces ? 2 : 1;
}

} // namespace

Decimal projectMinutes(const Unit& unit, const Record& header) {
    // One cursor serves all orders of the project; customerMinutes narrows it anew for each of
    // them.
    Cursor records = openRecords(unit, "DOKLAD");
    const QString project = header[sypohb::projekt];
    // Without this branch a blank project would be sought below and gather orders that have
    // nothing to do with each other.
    if (project.trimmed().isEmpty())
        return customerMinutes(records, header[sypohb::doklad]);
    Decimal minutes;
    Cursor orders = openHeaders(unit);
    orders.orderBy("PROJEKT");
    // Of a wide header only its number is needed.
    orders.startingWith(project).forEach({sypohb::doklad.id()}, [&](const Record& order) {
        minutes += customerMinutes(records, order[sypohb::doklad]);
    });
    return minutes;
}

// 130 minutes are 2.1666... hours, whose fraction lies just under 0.167, so they stay 2; 131 are
// 2.1833... and become 3. In the same way 10 minutes alone give 0 and 11 give 1.
Decimal billableHours(const Decimal& minutes) {
    const Decimal hours = minutes / 60;
    const Decimal whole = hours.rounded(0, Rounding::Down);
    return (hours - whole).abs() >= startedHour ? whole + hours.sign() : whole;
}

bool isCardCode(const QString& code) {
    const QString trimmed = code.trimmed();
    if (!trimmed.startsWith(u'K') && !trimmed.startsWith(u'F'))
        return false;
    // "K1234507" has 8 characters and "0" at index 6, so it is no card; "K12345678" has 9 and is
    // judged by the "7" at index 7. A code too short to have the marker yields an empty string
    // there, which differs from "0", and so counts as a card.
    const int marker = trimmed.size() <= 8 ? 6 : 7;
    return code.mid(marker, 1) != u"0";
}

bool isPersonalisationCode(const QString& code) {
    for (const char* prefix : {"PERS", "PPERS", "PP0", "PE0"}) {
        if (code.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

DocumentNumber linkedDocument(const Record& header) {
    return DocumentNumber(QString(header[sypohb::doklno]).left(DocumentNumber::width).trimmed());
}

Decimal includedHours(const Unit& unit, const Record& header) {
    const DocumentNumber linked = linkedDocument(header);
    // Another production order includes no cards of the customer's order.
    if (linked.isEmpty() || linked.module() == DocumentNumber(header[sypohb::doklad]).module())
        return hoursWithoutDocument;
    const std::optional<Unit> linkedUnit = Unit::of(unit.firm(), linked);
    if (!linkedUnit)
        return hoursWithoutDocument;
    Decimal cards, personalisation;
    // Tells a document without lines, which includes 2 hours, from one whose lines are neither
    // cards nor personalisation, which includes 0.
    bool found = false;
    for (const Record& line : linkedUnit->open(skpzhb::table, "CISLOPZ").startingWith(linked)) {
        found = true;
        const QString code = line[skpzhb::kod];
        if (isCardCode(code))
            cards += weight(line);
        else if (isPersonalisationCode(code))
            personalisation += weight(line);
    }
    if (!found)
        return hoursWithoutDocument;
    // Card lines of 500 and 1,000 pieces give 1 + 2 = 3 hours, and any personalisation lines
    // beside them add nothing.
    return cards.isZero() ? personalisation : cards;
}

} // namespace tavelorn
