#include "vending/statements/statement_documents.h"

#include "core/context/session.h"
#include "documents/fields/header/header_context.h"
#include "documents/fields/items/item_identity.h"
#include "documents/fields/items/item_quantity.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/item_operations.h"
#include "documents/framework/item_save.h"
#include "handles/obprtn.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "pricing/prices/stock_prices.h"
#include "ui/controls/statement_cells.h"
#include "vending/statements/statement_lines.h"

#include <QSet>

namespace tavelorn {
namespace {

/// One item of a line's document: what the line issues of a code and what its twin distributes of it.
struct Entry {
    QString kod;
    Decimal mnoz;
    Decimal distmnoz;
};

/// The line's codes with their quantities, and what the twin distributed of each code put on the item of that
/// code, an issue before goods taken back; a code that only the twin has is an item of its own, which issues
/// nothing. The twin's columns need not hold the line's codes: a code is matched by itself, not by its
/// column.
std::vector<Entry> entriesOf(const Record& line, const std::optional<Record>& twin) {
    std::vector<Entry> entries;
    for (int slot = 1; slot <= statementSlots; ++slot) {
        const QString kod = lineText(line, kodField(slot)).trimmed();
        const Decimal mnoz = line.value(mnozField(slot)).as<Decimal>();
        if (!kod.isEmpty() && !mnoz.isZero())
            entries.push_back({kod, mnoz, Decimal()});
    }
    if (!twin)
        return entries;
    for (int slot = 1; slot <= statementSlots; ++slot) {
        const QString kod = lineText(*twin, kodField(slot)).trimmed();
        const Decimal distmnoz = twin->value(mnozField(slot)).as<Decimal>().abs();
        if (kod.isEmpty() || distmnoz.isZero())
            continue;
        const auto ofCode = [&kod](const Entry& entry) { return entry.kod == kod; };
        auto found = std::ranges::find_if(
            entries, [&](const Entry& entry) { return ofCode(entry) && entry.mnoz > 0; });
        if (found == entries.end())
            found = std::ranges::find_if(entries, ofCode);
        if (found == entries.end())
            entries.push_back({kod, Decimal(), distmnoz});
        else
            found->distmnoz += distmnoz;
    }
    return entries;
}

bool isTransferDocument(const EditedDocument& document) {
    return document.itemKind() == ItemKind::Request;
}

/// A negative quantity of a machine's line is goods taken out of the machine back into the car: a receipt of
/// the document, which a transfer never has.
bool comesBack(const EditedDocument& document, const Entry& entry) {
    return !isTransferDocument(document) && entry.mnoz < 0;
}

/// What the machine's issues of a code drew from the car, its latest first: each issue's quantity with the
/// value that FIFO gave it. The document being saved and statements after its day are left out.
std::vector<std::pair<Decimal, Decimal>> issuesIntoMachine(const EditedDocument& document,
                                                           const QString& kod) {
    const Unit& unit = document.unit();
    const Record& header = document.header();
    const Date day = header[sypohb::phdat];
    std::vector<std::pair<Decimal, Decimal>> issues;
    Cursor items = unit.open(skuchb::table, "cislouc");
    Cursor drawn = unit.open(skrohb::table, "cislouc");
    for (const Record& statement : unit.open(sypohb::table, "vcislo").startingWith(header[sypohb::vcislo])) {
        const DocumentNumber number = statement[sypohb::doklad];
        if (number.module() != unit.module() || number.unit() != unit.number() ||
            (!document.isNew() && number == document.number()) ||
            (!day.isEmpty() && Date(statement[sypohb::phdat]) > day))
            continue;
        for (const Record& item : items.startingWith(number)) {
            if (item[skuchb::skstr] || QString(item[skuchb::kod]).trimmed() != kod)
                continue;
            Decimal quantity, value;
            for (const Record& row : drawn.startingWith(item[skuchb::cislouc])) {
                if (row[skrohb::cislozb].isEmpty() || row[skrohb::skstr])
                    continue;
                quantity += row[skrohb::mnoz];
                value += row[skrohb::skcena];
            }
            if (quantity > 0)
                issues.emplace_back(quantity, value);
        }
    }
    std::ranges::reverse(issues);
    return issues;
}

/// Goods taken back out of a machine come into the car at what they were worth as they went into it: the
/// value of the machine's latest issues of the code from the car, as far as they cover the quantity, and the
/// rest at what the location's stock of the code is worth.
Decimal valueBack(const EditedDocument& document, const QString& kod, Decimal quantity,
                  const QString& location) {
    Decimal left = quantity.abs(), value;
    for (const auto& [issued, worth] : issuesIntoMachine(document, kod)) {
        if (left.isZero())
            break;
        const Decimal taken = std::min(left, issued);
        value += taken == issued ? worth : (worth * taken / issued).rounded(2);
        left -= taken;
    }
    if (!left.isZero())
        value += (URCISKLC(document.unit(), location, kod) * left).rounded(2);
    return value;
}

/// Every item is priced at one a unit, so that its amounts tell its quantity; on an internal document with
/// the sign of the line, what comes back from the machine counting against what went in. Goods that come
/// back are the exception: they are priced at what they were worth as they went out, which is the value of
/// their receipt into the car. A transfer's distribution quantity is what it moves, an internal item's what
/// the machine's twin distributed of it.
void priceByQuantity(const EditedDocument& document, Record& row, const Entry& entry) {
    const bool back = comesBack(document, entry);
    const auto signedAmount = [back](Decimal amount) { return back ? -amount.abs() : amount.abs(); };
    const Decimal amount =
        back ? -valueBack(document, entry.kod, entry.mnoz, row[skpzhb::lokace]) : entry.mnoz;
    row.set({{skpzhb::djcena, back ? (amount / entry.mnoz).rounded(4) : Decimal(1)},
             {skpzhb::dcena, amount},
             {skpzhb::cena, amount},
             {skpzhb::dcenadph, signedAmount(row[skpzhb::dcenadph])},
             {skpzhb::cenadph, signedAmount(row[skpzhb::cenadph])},
             {skpzhb::distmnoz, isTransferDocument(document) ? entry.mnoz.abs() : entry.distmnoz.abs()}});
}

/// The quantity typed into the item's quantity field, which spreads it over a transfer's levels and tests
/// the stock, and then the item saved into the copy as its window's "Ulož" does. A stored item of goods taken
/// back shows its quantity below zero, and so it is typed.
bool typeQuantity(EditedItem& item, const Entry& entry) {
    Record& row = item.item;
    item.puvodni = row.value(skpzhb::mnoz.name());
    const bool shownBelowZero = row[skpzhb::mnoz] < 0;
    row.set(skpzhb::mnoz, shownBelowZero ? -entry.mnoz.abs() : entry.mnoz.abs());
    if (!acceptQuantity(item))
        return false;
    priceByQuantity(item.document, row, entry);
    if (!item.isNew())
        item.document.seekItem(item.aktpol);
    return ulozpol(item);
}

/// A new item as its window enters it: its code, the line's location in place of the card's usual one, and
/// its quantity.
bool addEntry(EditedDocument& document, const Entry& entry, const Record& line) {
    if (!mayAddItem(document))
        return false;
    Record row = newItem(document);
    EditedItem item(document, row);
    row.set(skpzhb::skstr, comesBack(document, entry));
    item.puvodni = row.value(skpzhb::kod.name());
    row.set(skpzhb::kod, entry.kod);
    if (!acceptCode(item))
        return false;
    item.puvodni = row.value(skpzhb::lokace.name());
    row.set(skpzhb::lokace, lineText(line, "ZLOKACE"));
    if (!acceptLocation(item))
        return false;
    return typeQuantity(item, entry);
}

bool changeEntry(EditedDocument& document, const QString& key, const Entry& entry) {
    if (!document.seekItem(key))
        return false;
    Record row = shownItem(document, document.items().record());
    EditedItem item(document, row);
    item.aktpol = key;
    return typeQuantity(item, entry);
}

/// As the item list's cancel: what was delivered of the item goes with it, as the statement's save cancels
/// the delivery notes of its cancelled items.
bool cancelItem(EditedDocument& document, const QString& key) {
    return document.seekItem(key) &&
           delpol(document, {.confirm = false, .offerAll = false, .testsCurrent = false});
}

/// The codes that stand in the slots of the line or its twin, with a quantity or without.
QSet<QString> slotCodes(const Record& line, const std::optional<Record>& twin) {
    QSet<QString> codes;
    for (int slot = 1; slot <= statementSlots; ++slot) {
        for (const Record* row : {&line, twin ? &*twin : nullptr}) {
            if (!row)
                continue;
            if (const QString kod = lineText(*row, kodField(slot)).trimmed(); !kod.isEmpty())
                codes.insert(kod);
        }
    }
    return codes;
}

/// The stored items that the line's entries stand for: for each entry the first item of its code and
/// direction not taken by an entry before it; of a transfer only the issues, whose receipts its save keeps in
/// step with them. The items of the line's codes that no entry takes are left over; an item of a code that
/// stands in no slot is none of the line's, such as one that another user added to the document, and is not
/// touched.
struct Matching {
    std::vector<std::optional<QString>> keys;
    std::vector<QString> leftOver;
};

Matching match(EditedDocument& document, const std::vector<Entry>& entries, const QSet<QString>& codes) {
    std::vector<Record> stored;
    for (const Record& item : document.items().clone().all()) {
        if (!(isTransferDocument(document) && item[skpzhb::skstr]))
            stored.push_back(item);
    }
    std::vector<bool> taken(stored.size());
    Matching matching;
    for (const Entry& entry : entries) {
        std::optional<QString> key;
        for (std::size_t at = 0; at < stored.size() && !key; ++at) {
            if (!taken[at] && QString(stored[at][skpzhb::kod]).trimmed() == entry.kod &&
                bool(stored[at][skpzhb::skstr]) == comesBack(document, entry)) {
                taken[at] = true;
                key = stored[at].value(document.itemKey().name()).text();
            }
        }
        matching.keys.push_back(key);
    }
    for (std::size_t at = 0; at < stored.size(); ++at) {
        if (!taken[at] && codes.contains(QString(stored[at][skpzhb::kod]).trimmed()))
            matching.leftOver.push_back(stored[at].value(document.itemKey().name()).text());
    }
    return matching;
}

bool isLowered(EditedDocument& document, const QString& key, const Entry& entry) {
    return document.seekItem(key) && entry.mnoz.abs() < Decimal(document.items()[skpzhb::mnoz]);
}

QString locationName(const Unit& unit, const QString& location) {
    Cursor locations = unit.open(skjelo::table, "lokace");
    return locations.seek(location) ? QString(locations[skjelo::loknazev]).trimmed() : QString();
}

/// A machine's statement names the machine, the customer at whose premises it stands, by name as the
/// statement document shows it, and what was read at the visit. A machine that stands at no customer's is the
/// operator's own.
void fillMachineHeader(EditedDocument& document, const Record& line, bool hasTwin) {
    const Unit& unit = document.unit();
    const QString partner = lineText(line, "PRKOD").trimmed();
    const QString serial = lineText(line, "AUTOMAT");
    // The reading before the visit is kept, as a machine's first statement has no statement before it and its
    // register moves on to the statement's own reading. It is taken once: a statement opened again shows
    // none, and the register holds the visit's own reading by then.
    const Record& stored = document.header();
    const Decimal before =
        QString(stored[sypohb::vcislo]).trimmed() == serial.trimmed() && !stored[sypohb::predpoc].isZero()
            ? Decimal(stored[sypohb::predpoc])
            : line.value("PREDPOC").as<Decimal>();
    const std::optional<Record> customer =
        partner.isEmpty() ? std::nullopt : partnerCard(unit, unit.partnerUnit(), partner);
    document.header().set({{sypohb::vcislo, lineText(line, "AUTOMAT")},
                           {sypohb::prno, unit.partnerUnit()},
                           {sypohb::prkod, partner.isEmpty() ? QString("DOLVINA") : partner},
                           {sypohb::nazev, customer ? QString((*customer)[obprtn::nazev]) : QString()},
                           {sypohb::ulice, locationName(unit, lineText(line, "ZLOKACE"))},
                           {sypohb::mesto, lineText(line, "AUTOMAT")},
                           {sypohb::projekt, hasTwin ? QString("VENDO") : QString()},
                           {sypohb::vypno, line.value("POCITADLO").as<Decimal>()},
                           {sypohb::predpoc, before},
                           {sypohb::lident, line.value("OPRAVNE").as<Decimal>().toInt()},
                           {sypohb::porident, line.value("ZETONY").as<Decimal>()},
                           {sypohb::fdevcastka, line.value("TRZBA").as<Decimal>()},
                           {sypohb::ukonceno, line.value("PLNENI").as<bool>()},
                           {sypohb::plneni, line.value("PLNENI").as<bool>()}});
}

} // namespace

bool takesNothing(const Record& line) {
    return entriesOf(line, std::nullopt).empty();
}

std::optional<EditedDocument> openLineDocument(const Unit& unit, const Record& line) {
    EditedDocument document(unit);
    const DocumentNumber saved(lineText(line, "ULOZENO"));
    if (saved.isEmpty()) {
        nactinova(document);
        document.newCopies();
    } else {
        if (!nactidata(document, saved))
            return std::nullopt;
        // As its window would open it: only to be read when its date is in the unit's closed period.
        document.jencist = opensReadOnly(document, false);
        document.loadCopies();
    }
    document.editace = true;
    // Goods moved inside the firm need no partner.
    document.povprkod = !isTransferDocument(document);
    // A cancelled item takes its delivery notes with it, so that a lowered line gives its goods back.
    document.itemOptions.DEL_DODACI_LIST = true;
    return document;
}

void fillLineHeader(EditedDocument& document, const Record& line, const std::optional<Record>& twin) {
    Record& header = document.header();
    const QString source = lineText(line, "ZLOKACE");
    header.set({{sypohb::exdoklad, DocumentNumber(lineText(line, "DOKLAD"))},
                {sypohb::popis, lineText(line, "POPIS")},
                {sypohb::skstr, false},
                {sypohb::zlokace, source}});
    // Dated by the working date, which the line's save has put on the line's date, or on today for a user who
    // keeps to today.
    if (!line.value("DATUM").as<Date>().isEmpty())
        header.set({{sypohb::phdat, session().gdatum}, {sypohb::vystdat, session().gdatum}});
    if (!isTransferDocument(document)) {
        fillMachineHeader(document, line, twin.has_value());
        return;
    }
    // As the transfer's window fills them when its locations are chosen.
    const QString target = lineText(line, "DOLOKACE");
    header.set({{sypohb::znazev, locationName(document.unit(), source)},
                {sypohb::dolokace, target},
                {sypohb::donazev, locationName(document.unit(), target)},
                {sypohb::prno, target}});
}

bool putLineItems(EditedDocument& document, const Record& line, const std::optional<Record>& twin) {
    const std::vector<Entry> entries = entriesOf(line, twin);
    const Matching matching = match(document, entries, slotCodes(line, twin));
    for (std::size_t at = 0; at < entries.size(); ++at) {
        const std::optional<QString>& key = matching.keys[at];
        const bool put = !key ? addEntry(document, entries[at], line)
                         : isLowered(document, *key, entries[at])
                             ? cancelItem(document, *key) && addEntry(document, entries[at], line)
                             : changeEntry(document, *key, entries[at]);
        if (!put)
            return false;
    }
    for (const QString& key : matching.leftOver) {
        if (!cancelItem(document, key))
            return false;
    }
    return true;
}

} // namespace tavelorn
