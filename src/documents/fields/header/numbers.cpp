/*
 * Answers what the header's number, symbol, device and pairing fields ask of the tables, and
 * writes what was picked back into the document. The searches open their own cursors, filter rows
 * with the small tests at the top and return the first match or a list to choose from. takeDevice,
 * takeSymbolsOf and pairWith do the writing, from a record or key found before. An empty value
 * finds nothing in the duplicate and same-device searches, but sets no limit in the symbol and
 * commodity ones.
 */
#include "documents/fields/header/numbers.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/fields/header/header_context.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/formula/variables.h"

#include <algorithm>

namespace tavelorn {
namespace {

QString unitPrefix(const EditedDocument& doc) {
    return doc.unit().module() + doc.unit().number();
}

// The document may already stand in the table it is tested against, so its own number has to be
// left out or it would be its own duplicate.
bool isOtherOfUnit(const EditedDocument& doc, const DocumentNumber& other) {
    return other.text().startsWith(unitPrefix(doc)) && other != doc.number();
}

/// An empty beginning begins everything, also an empty text.
bool beginsWith(const QString& text, const QString& beginning) {
    return beginning.isEmpty() || text.startsWith(beginning);
}

// A document without an amount counts as open too, since its remainder alone could be 0 and would
// hide it. An overpaid one, say 100 with 120 paid, leaves -20 and is open as well.
bool isOpen(const Record& header) {
    return remainingAmount(header) != 0 || header[sypohb::devcastka] == 0;
}

// Equal sides keep the sign and different ones turn it: 5 pieces with `skstr` unlike `ucstr` are
// shown as -5.
Decimal signedQuantity(const Record& item) {
    const bool sameSides = item[skpzhb::skstr] == item[skpzhb::ucstr];
    return sameSides ? item[skpzhb::mnoz] : -item[skpzhb::mnoz];
}

ItemChoice choiceOf(const Record& item) {
    return {item[skpzhb::cislopz], item[skpzhb::kod], item[skpzhb::popis], signedQuantity(item)};
}

/// The headers of another unit's documents are in the header table of that unit's document set.
Cursor headersOfUnit(const EditedDocument& doc, const QString& module, const QString& number) {
    if (const std::optional<Unit> unit = Unit::find(doc.unit().firm(), module, number))
        return unit->open(sypohb::table, "doklad");
    return doc.unit().open(sypohb::table, "doklad");
}

} // namespace

std::optional<DocumentNumber> sameNumber(EditedDocument& doc, Decimal cislodokl) {
    if (cislodokl == 0)
        return std::nullopt;
    Cursor headers = doc.unit().open(sypohb::table, "cislodokl");
    for (const Record& header : headers.startingWith(cislodokl)) {
        if (isOtherOfUnit(doc, header[sypohb::doklad]))
            return header[sypohb::doklad];
    }
    return std::nullopt;
}

std::optional<DocumentNumber> samePartnersNumber(EditedDocument& doc, const QString& doklno) {
    if (doklno.trimmed().isEmpty())
        return std::nullopt;
    const Record& own = doc.header();
    Cursor headers = doc.unit().open(sypohb::table, "doklno");
    for (const Record& header : headers.startingWith(doklno)) {
        if (header[sypohb::prkod] == own[sypohb::prkod] && header[sypohb::prno] == own[sypohb::prno] &&
            isOtherOfUnit(doc, header[sypohb::doklad]))
            return header[sypohb::doklad];
    }
    return std::nullopt;
}

void tellDuplicate(const DocumentNumber& other) {
    const Scope lent{{"doklad", other.text()}};
    Chyba("DOKLAD", 8);
}

std::pair<QString, QString> deviceList(const Unit& of) {
    const RightPlace place = placeOf(of);
    const QString module = IsprisText("CISLMODUL", place).trimmed();
    const QString unit = IsprisText("CISLJEDN", place).trimmed();
    // A module from the setting goes into upper case: with CISLMODUL `ab` the stem is ABCISL. The
    // set stays empty when neither CISLJEDN nor the session names a unit, which findDevice tests
    // for.
    return {(module.isEmpty() ? of.module() : upper(module)) + "CISL",
            unit.isEmpty() ? session().currentUnit("SZ") : unit};
}

std::pair<QString, QString> deviceList(const EditedDocument& doc) {
    return deviceList(doc.unit());
}

std::optional<Record> findDevice(const EditedDocument& doc, const QString& vcislo) {
    const auto [stem, set] = deviceList(doc);
    Database& firm = doc.unit().firm();
    // An empty set or a table that the firm lacks ends here, before the open, and looks to the
    // caller like a device that is not listed.
    if (set.isEmpty() || !firm.has(stem + set))
        return std::nullopt;
    Cursor devices = firm.open(stem + set, "vcislo");
    if (!devices.seek(vcislo))
        return std::nullopt;
    return devices.record();
}

void takeDevice(Record& header, const Record& device) {
    // The device list may be that of another module, whose table has no handles of its own.
    const std::pair<Field<QString>, const char*> taken[]{
        {sypohb::kodsest, "KOD"},   {sypohb::popsest, "POPIS"}, {sypohb::donazev, "VYROBIL"},
        {sypohb::doklno, "DOKLNO"}, {sypohb::znazev, "PRODAL"}, {sypohb::prkod, "PRKOD"}};
    // Each field is overwritten, also by an empty column, so a partner or dealer typed before does
    // not outlive the choice of a device.
    for (const auto& [field, name] : taken)
        header.set(field, device.value(name).text());
}

QStringList symbolModules(EditedDocument& doc, bool onlyInvoices) {
    const bool debit = doc.header()[sypohb::ucstr];
    // The side narrows the kinds and must also match `stavstr` below: with `ucstr` set, a search
    // for invoices takes kind F with 1, otherwise F or U with 0.
    const QString kinds = onlyInvoices ? (debit ? "F" : "FU") : (debit ? "OFZS" : "OFZUS");
    QStringList modules;
    Cursor all = openTable(symods::table);
    for (const Record& module : all.all()) {
        const QString kind = module[symods::typm];
        // An empty kind has to be refused first, because every string contains the empty one.
        if (!kind.isEmpty() && kinds.contains(kind) && module[symods::stavstr] == (debit ? 1 : 0))
            modules << module[symods::kod];
    }
    return modules;
}

Decimal remainingAmount(const Record& header) {
    return header[sypohb::devcastka] + header[sypohb::devpouzit] - header[sypohb::devuhraz];
}

std::vector<Record> openDocumentsBySymbol(EditedDocument& doc, const QStringList& modules,
                                          const QString& symbol) {
    // What the symbol begins with, or the symbol with leading zeros: the user picks the one paid from them.
    const QString typed = symbol.trimmed();
    // The symbol 123 is looked for also as 0000000123; ten or more typed characters stay as they
    // are.
    const QString withZeros = typed.rightJustified(10, u'0');
    std::vector<Record> found;
    Cursor headers = doc.unit().open(sypohb::table, "doklad");
    for (const Record& header : headers.all()) {
        const QString module = header[sypohb::doklad].module();
        const QString vsymbol = header[sypohb::vsymbol];
        if ((modules.isEmpty() || modules.contains(module)) &&
            (beginsWith(vsymbol, typed) || vsymbol == withZeros) && isOpen(header))
            found.push_back(header);
    }
    // The walk gives the rows by `doklad`, and the stable sort keeps that order among equal
    // symbols.
    std::ranges::stable_sort(
        found, [](const Record& a, const Record& b) { return a[sypohb::vsymbol] < b[sypohb::vsymbol]; });
    return found;
}

std::vector<Record> openDocumentsOfSide(EditedDocument& doc, const QString& typed) {
    const bool debit = doc.header()[sypohb::ucstr];
    std::vector<Record> found;
    Cursor headers = doc.unit().open(sypohb::table, "doklad");
    for (const Record& header : headers.all()) {
        if (beginsWith(header[sypohb::vsymbol], typed.trimmed()) && header[sypohb::ucstr] == debit &&
            isOpen(header))
            found.push_back(header);
    }
    return found;
}

void takeSymbolsOf(EditedDocument& doc, const Record& paid) {
    Record& header = doc.header();
    for (const char* name : {"VSYMBOL", "KSYMBOL", "SSYMBOL", "NAZEV"})
        header.setValue(name, paid.value(name));
    // A document that we are paid for names our own account, where the partner is to pay; it is no
    // counter-account of the money that comes in.
    if (!header[sypohb::ucstr])
        for (const char* name : {"CUCET1", "CUCET2", "CUCET3"})
            header.setValue(name, paid.value(name));
    // What is still unpaid is entered, not the full amount: a document of 1000 with 400 paid and
    // nothing in `devpouzit` gives 600.
    header.set(sypohb::devcastka, remainingAmount(paid));
    header.set(sypohb::doklno, paid[sypohb::doklad].text());
    header.set(sypohb::odoklad, paid[sypohb::doklad]);
}

std::vector<ItemChoice> sameDeviceItems(EditedDocument& doc, const Record& item) {
    const Record& header = doc.header();
    const QString device = header[sypohb::vcislo];
    // Without this stop an empty number would match the headers that have no device.
    if (device.isEmpty())
        return {};
    const QString source = header[sypohb::odoklad].text();
    Cursor headers = source.isEmpty() ? doc.unit().open(sypohb::table, "doklad")
                                      : headersOfUnit(doc, source.left(2), source.mid(2, 2));
    Cursor items = doc.unit().open(skpzhb::table, "cislopz");
    std::vector<ItemChoice> choices;
    for (const Record& other : headers.all()) {
        // With a source document, only headers whose numbers share its first four characters, the
        // module and unit, are looked at.
        if (other[sypohb::vcislo] != device ||
            (!source.isEmpty() && !other[sypohb::doklad].text().startsWith(source.left(4))))
            continue;
        for (const Record& line : items.startingWith(other[sypohb::doklad])) {
            if (line[skpzhb::typ] == u"SK" && line[skpzhb::kod] == item[skpzhb::kod] &&
                line[skpzhb::skstr] != item[skpzhb::skstr] && line[skpzhb::cislopz] != item[skpzhb::cislopz])
                choices.push_back(choiceOf(line));
        }
    }
    std::ranges::sort(choices, {}, &ItemChoice::key);
    return choices;
}

std::vector<ItemChoice> pairableItems(EditedDocument& doc, const Record& item) {
    std::vector<ItemChoice> choices;
    const QString own = item[skpzhb::cislopz];
    if (doc.hasCopies()) {
        // A clone is walked so that the document's own cursor stays on its current item.
        Cursor copy = doc.items().clone();
        for (const Record& line : copy.all()) {
            if (line[skpzhb::typ] == u"SK" && line[skpzhb::cislopz] != own)
                choices.push_back(choiceOf(line));
        }
    }
    if (const DocumentNumber source = doc.header()[sypohb::odoklad]; !source.isEmpty()) {
        Cursor items = doc.unit().open(skpzhb::table, "cislopz");
        // The source document is not the one being edited, so its items are read from the stored
        // table and follow those of the work copy.
        for (const Record& line : items.startingWith(source)) {
            if (line[skpzhb::typ] == u"SK" && line[skpzhb::cislopz] != own)
                choices.push_back(choiceOf(line));
        }
    }
    return choices;
}

void pairWith(EditedDocument& doc, const Record& item, const QString& key) {
    if (key.trimmed().isEmpty() || !doc.hasCopies())
        return;
    Cursor copy = doc.items().clone();
    // A key from the source document is not found in the work copy, and then nothing is written.
    // An item that is found gets the link and the mark of change together.
    if (copy.locate([&](const Record& row) { return row[skpzhb::cislopz] == key.trimmed(); }))
        copy.update({{skpzhb::krodkaz, item[skpzhb::cislopz]}, {skpzhb::zmena, true}});
}

std::vector<StockChoice> freeStockAt(const Unit& unit, const QString& location, const QString& commodity) {
    Cursor states = unit.open(skstlo::table, "kod");
    Cursor cards = unit.firm().open(skcisl::table.inSet(unit.sets().items), "kod");
    std::vector<StockChoice> choices;
    for (const Record& state : states.startingWith(location)) {
        // 10 in stock with 3 in `povvyd` and 2 in `blkvyd` leaves 5; an item at 0 or below is not
        // offered.
        const Decimal available = state[skstlo::stav] - state[skstlo::povvyd] - state[skstlo::blkvyd];
        // An item without a card is skipped too, since commodity and description come from the
        // card that this seek finds.
        if (available <= 0 || !cards.seek(state[skstlo::kod]))
            continue;
        if (beginsWith(cards[skcisl::komodita], commodity.trimmed()))
            choices.push_back({state[skstlo::kod], cards[skcisl::popis].trimmed(), available});
    }
    return choices;
}

Decimal freeStockOf(const Unit& unit, const QString& location, const QString& code) {
    Cursor states = unit.open(skstlo::table, "kod");
    if (!states.seek(location, code))
        return 0;
    return states[skstlo::stav] - states[skstlo::blkvyd] - states[skstlo::povvyd];
}

} // namespace tavelorn
