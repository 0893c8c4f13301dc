/*
 * Turns a saved document into parcels. ZABALPOL and BALPPLPOL settle the kind and number first,
 * from their arguments or the lent `doklad`, and end silently unless the header's transport type
 * has EXPED. Both then build rows with parcelFor and write them with insertParcel, one transaction
 * per parcel. ZABALPOL works out what is still open from MNOZ less MNBAL, while BALPPLPOL finds
 * its earlier parcels by ODOKLAD and brings their number to the wanted one. VRATPOCBAL counts by
 * that same ODOKLAD.
 */
#include "trade/packages/parcels_from_documents.h"

#include "core/context/unit.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/skbali.h"
#include "handles/skbpol.h"
#include "handles/skcisl.h"
#include "handles/skdjed.h"
#include "handles/skdopr.h"
#include "handles/skkusy.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/sypohb.h"
#include "platform/formula/variables.h"
#include "trade/packages/package_contents.h"

namespace tavelorn {
namespace {

/// The document that a save has just written, when a parcel routine is called without one.
std::optional<QString> savedDocument() {
    // A missing variable and one that is not text both count as no saved document, and the callers
    // then do nothing.
    const std::optional<Value> saved = variables::find("doklad");
    if (!saved || !saved->is(ValueType::Text))
        return std::nullopt;
    return saved->text();
}

/// The header of a document sent by a carrier, or nothing.
std::optional<Record> dispatchedHeader(const Unit& unit, const QString& doklad) {
    // Nothing comes back in three cases: no such document, a transport type that is not in SKDOPR,
    // or one without EXPED.
    Cursor headers = unit.open(sypohb::table, "doklad");
    if (!headers.seek(DocumentNumber(doklad)))
        return std::nullopt;
    Cursor transport = unit.open(skdopr::table, "doprava");
    if (!transport.seek(headers[sypohb::doprava]) || !transport[skdopr::exped])
        return std::nullopt;
    return headers.record();
}

/// A parcel row addressed as the document is.
Record parcelFor(const Unit& unit, const Record& header) {
    Record parcel = unit.open(skbali::table).newRecord();
    // Copied by name, so these fields must be called the same in SYPOHB and SKBALI.
    for (const char* field :
         {"DOPRAVA", "PRKOD", "PRNAZEV", "PRULICE", "PRMESTO", "PRPSC", "PRSTAT", "PLATBA", "KONTAKT"})
        parcel.setValue(field, header.value(field));
    parcel.set(skbali::datum, session().gdatum);
    parcel.set(skbali::cbaliku, nextParcelNumber(unit, header[sypohb::doprava]));
    stampCreated(parcel);
    return parcel;
}

/// Writes a parcel, with its item when it has one.
void insertParcel(const Unit& unit, const Record& parcel, std::optional<Record> item = {}) {
    // The parcel goes in first because its item needs the IDBALIKU of the stored row. The commit
    // follows both inserts, so a parcel is not committed without its item.
    Cursor parcels = unit.open(skbali::table);
    GuardedTransaction transaction(parcels.database());
    const Record& stored = MainIns(parcels, parcel);
    if (item) {
        item->set(skbpol::idbaliku, stored[skbali::idbaliku]);
        stampCreated(*item);
        Cursor items = unit.open(skbpol::table);
        MainIns(items, *item);
    }
    transaction.commit();
}

/// How many base units one package holds, or nothing for an item that is not counted in packages.
std::optional<Decimal> unitsPerPackage(const Unit& unit, const Record& item) {
    // The distribution unit wins when it is filled and differs from MJEDN. With MJEDN "ks" and
    // DISTJEDN "kart" whose DMNOZ is 12, the result is 12 if "kart" is a package unit; with no
    // DISTJEDN, "ks" itself must be one and the result is 1.
    const QString mjedn = item.value("MJEDN").text().trimmed();
    const QString distjedn = item.has("DISTJEDN") ? item.value("DISTJEDN").text().trimmed() : QString();
    const bool byDistribution = !distjedn.isEmpty() && distjedn != mjedn;
    const QString packageUnit = byDistribution ? distjedn : mjedn;
    Decimal perPackage = 1;
    if (byDistribution) {
        Cursor further = unit.open(skdjed::table, "kod");
        further.setFilter(Formula("!ZRUSENO"));
        if (further.seek(item.value("KOD").text(), distjedn))
            perPackage = further[skdjed::dmnoz];
    }
    Cursor cards = unit.open(skcisl::table, "kod");
    Cursor units = unit.open(skkusy::table, "mjedn");
    if (!cards.seek(item.value("KOD").text()) || !units.seek(packageUnit) || !units[skkusy::balik])
        return std::nullopt;
    return perPackage;
}

/// The unit price of an order item: as the first invoice item made from it has it, else its own.
Decimal orderedPrice(const Unit& unit, const QString& cislopz) {
    if (cislopz.trimmed().isEmpty())
        return 0;
    Cursor invoiced = unit.open(skuchb::table, "cislopz");
    if (invoiced.seek(cislopz))
        return invoiced[skuchb::djcena];
    Cursor requests = unit.open(skpzhb::table, "cislopz");
    return requests.seek(cislopz) ? requests[skpzhb::djcena] : 0_d;
}

// Whatever is not "PZ" or "UC" gives the delivery rows, so the caller checks the kind beforehand.
TableStem itemsOfKind(const QString& kind) {
    return kind == u"PZ" ? skpzhb::table : kind == u"UC" ? skuchb::table : skzbhb::table;
}

} // namespace

void ZABALPOL(const QString& kindGiven, const QString& dokladGiven) {
    QString kind = kindGiven.trimmed().toUpper();
    QString doklad = dokladGiven;
    if (kind.isEmpty() && doklad.trimmed().isEmpty()) {
        const std::optional<QString> saved = savedDocument();
        if (!saved)
            return;
        doklad = *saved;
        kind = "ZB";
    }
    // An empty kind given together with a number ends here too, since the default applies only
    // when both are empty.
    if (kind != u"ZB" && kind != u"PZ" && kind != u"UC")
        return;
    const Unit unit = Unit::current();
    const std::optional<Record> header = dispatchedHeader(unit, doklad);
    if (!header)
        return;
    // The tag follows the kind: "ZB" gives "cislozb".
    Cursor items = unit.open(itemsOfKind(kind), "cislo" + kind.toLower());
    Cursor cards = unit.open(skcisl::table, "kod");
    for (const Record& item : items.startingWith(DocumentNumber(doklad))) {
        // Delivery rows are taken whatever their TYP; orders and invoices bring only their "SK"
        // rows.
        if (kind != u"ZB" && item.value("TYP").text().trimmed() != u"SK")
            continue;
        const std::optional<Decimal> perPackage = unitsPerPackage(unit, item);
        // The division below needs a positive package size.
        if (!perPackage || *perPackage <= 0)
            continue;
        const Decimal open =
            item.value("MNOZ").as<Decimal>() - (item.has("MNBAL") ? item.value("MNBAL").as<Decimal>() : 0_d);
        // Only whole packages are made: 50 pieces with 12 packed leave 38, which at 12 per package
        // gives 3 parcels and leaves 2 pieces open. With nothing open, the loop below does not
        // run.
        const Decimal parcels = (open / *perPackage).rounded(0, Rounding::Down);
        // The card exists, as unitsPerPackage gives nothing for a code without one; the seek only
        // moves this cursor to it.
        cards.seek(item.value("KOD").text());
        const Decimal weight = cards[skcisl::hmotnost] * *perPackage;
        const Decimal value = *perPackage * orderedPrice(unit, item.value("CISLOPZ").text());
        for (Decimal made = 0; made < parcels; made += 1) {
            Record parcel = parcelFor(unit, *header);
            parcel.set(skbali::hmotnost, weight);
            parcel.set(skbali::devcastka, value);
            Record packed = unit.open(skbpol::table).newRecord();
            packed.setValue("CISLOZB", item.has("CISLOZB") ? item.value("CISLOZB") : Value(QString()));
            packed.setValue("KOD", item.value("KOD"));
            packed.set(skbpol::mnoz, *perPackage);
            packed.set(skbpol::dcena, value);
            insertParcel(unit, parcel, packed);
        }
    }
}

void BALPPLPOL(const QString& kindGiven, const QString& dokladGiven, const QString& prefixGiven) {
    QString kind = kindGiven.trimmed().toUpper();
    QString doklad = dokladGiven;
    if (kind.isEmpty() && doklad.trimmed().isEmpty()) {
        const std::optional<QString> saved = savedDocument();
        if (!saved)
            return;
        doklad = *saved;
        kind = "UC";
    }
    if (kind != u"UC")
        return;
    const QString prefix = prefixGiven.isEmpty() ? "PPL " : prefixGiven;
    const Unit unit = Unit::current();
    const std::optional<Record> header = dispatchedHeader(unit, doklad);
    if (!header)
        return;
    Cursor items = unit.open(skuchb::table, "cislouc");
    Cursor cards = unit.open(skcisl::table, "kod");
    // Stays empty when the invoice has no carrier item, and its parcels are then left alone. A
    // count of zero is different: it releases them all.
    std::optional<Decimal> count;
    Decimal weight;
    for (const Record& item : items.startingWith(DocumentNumber(doklad))) {
        const QString typ = item[skuchb::typ].trimmed();
        // The first matching work item decides. Padding the code to 15 lets the blank in "PPL "
        // match a code that is just "PPL", but not "PPLX".
        if (typ == u"VK" && !count && padded(item[skuchb::kod], 15).startsWith(prefix))
            count = item[skuchb::mnoz];
        if (typ == u"SK" && cards.seek(item[skuchb::kod]))
            weight += item[skuchb::mnoz] * cards[skcisl::hmotnost];
    }
    if (!count)
        return;
    const int wanted = count->toInt();
    Cursor parcels = unit.open(skbali::table, "odoklad");
    const DocumentNumber document(doklad);
    // The row numbers are gathered before any change, because releasing a parcel empties ODOKLAD,
    // the very key by which the cursor walks here.
    std::vector<RecordNumber> existing;
    for (bool on = parcels.seek(document); on && parcels[skbali::odoklad] == document; on = parcels.next())
        existing.push_back(parcels.recordNumber());
    const auto rewrite = [&](RecordNumber row, const Changes& changes) {
        GuardedTransaction transaction(parcels.database());
        parcels.goTo(row);
        Record changed = parcels.record();
        for (const Change& change : changes)
            changed.setValue(change.field, change.value);
        stampChanged(changed);
        MainEdit(parcels, changed);
        transaction.commit();
    };
    // The invoice's amount may have changed since the last save, so the first parcel gets it again
    // even when the count is the same.
    if (!existing.empty())
        rewrite(existing.front(), {{skbali::devcastka, (*header)[sypohb::devcastka]}});
    if (int(existing.size()) > wanted) {
        // With 5 parcels and 3 wanted, those at indexes 3 and 4 are released. They stay in the
        // table without ODOKLAD, so later runs no longer find them. The lower bound of 0 keeps a
        // negative count from turning into a huge unsigned index.
        for (std::size_t i = std::max(wanted, 0); i < existing.size(); ++i)
            rewrite(existing[i], {{skbali::odoklad, DocumentNumber()},
                                  {skbali::doprava, QString()},
                                  {skbali::popis, QString("Zásilka stornována")}});
        return;
    }
    // Numbering goes on after the existing parcels: with 2 present and 4 wanted, numbers 3 and 4
    // are added.
    for (int number = int(existing.size()) + 1; number <= wanted; ++number) {
        Record parcel = parcelFor(unit, *header);
        // The loop body runs only for a count of at least 1, so there is no division by zero. A
        // weight of 10 over 4 parcels gives 2.5 each.
        parcel.set(skbali::hmotnost, (weight / wanted).rounded(2));
        // Number 1 occurs only when the invoice had no parcels yet; otherwise the existing first
        // one already carries the amount.
        parcel.set(skbali::devcastka, number == 1 ? (*header)[sypohb::devcastka] : 0_d);
        parcel.set(skbali::odoklad, DocumentNumber(doklad));
        insertParcel(unit, parcel);
    }
}

int VRATPOCBAL(const QString& doklad) {
    Cursor parcels = Unit::current().open(skbali::table, "odoklad");
    int count = 0;
    // The range goes by the beginning of the key, so the full number is compared as well.
    for (const Record& parcel : parcels.startingWith(DocumentNumber(doklad)))
        if (parcel[skbali::odoklad] == DocumentNumber(doklad))
            ++count;
    return count;
}

} // namespace tavelorn
