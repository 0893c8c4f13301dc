/*
 * Offers documents from which a new one can be filled and takes the chosen one over. The leading
 * letters of the choice's type steer each step: which modules are offered, which headers are
 * listed and with what columns, and what is copied. The list and a typed number go through the
 * same test, isListed, though a typed number skips the conditions on item lines. takeOver then
 * sends the chosen number to delivery rows, to items gathered in a scratch selection, or to header
 * fields and long texts, and its result says whether anything was found to take.
 */
#include "documents/filling/document_choice.h"

#include "core/access/rights.h"
#include "core/writes/working_copy.h"
#include "documents/checks/document_vat.h"
#include "documents/filling/credit_items.h"
#include "documents/filling/deliveries_left.h"
#include "documents/filling/invoice_items.h"
#include "documents/filling/item_target.h"
#include "documents/filling/request_items.h"
#include "documents/framework/item_operations.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/sydesc.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

// Matching by beginning lets "UC" cover "UCHB" as well. An empty prefix is refused, since any text
// would start with it.
bool isType(const DocumentChoice& choice, QStringView leading) {
    return !leading.isEmpty() && choice.type.startsWith(leading);
}

bool isOrderLike(const Record& module) {
    return module[symods::typm] == u"O" || module[symods::typm] == u"S";
}

/// Headers of unfinished documents only, when the user may see all of them but has not asked to.
bool passesFinished(const DocumentChoice& choice, const Record& header) {
    // When the user is not shown the switch, finished documents pass too; when it is shown and
    // left off, only unfinished ones do.
    return !choice.allInterventionsShown || choice.allInterventions || !header[sypohb::ukonceno];
}

bool ofPartner(const DocumentChoice& choice, const Record& header) {
    // An empty partner accepts any header. The code is padded before prno is joined to it, so a
    // choice with the code alone accepts it with any prno, while one with both parts, in that same
    // layout, narrows to the one.
    const QString partner = choice.partner.trimmed();
    return partner.isEmpty() ||
           (header.padded(sypohb::prkod) + header.padded(sypohb::prno)).startsWith(partner);
}

QString locationOf(const DocumentChoice& choice) {
    return choice.location.isEmpty() ? session().gsklokace : choice.location;
}

bool hasPermittedGoodsHere(const Unit& stock, const DocumentNumber& document, const QString& location) {
    for (const Record& line : stock.open(skpzhb::table, "cislopz").startingWith(document)) {
        // One live stock line at the location with something permitted is enough for the document
        // to be offered.
        if (!line[skpzhb::zruseno] && line[skpzhb::mnpovo] > 0 && line[skpzhb::typ] == u"SK" &&
            line[skpzhb::lokace] == location)
            return true;
    }
    return false;
}

bool waitsForDeliveryHere(const Unit& stock, const DocumentNumber& document, const QString& location) {
    // Layers are keyed by invoice item, and an item's key begins with its document number, so the
    // padded number covers all items of this invoice and of no other.
    for (const Record& layer : stock.open(skrohb::table, "cislouc").startingWith(Prefix{document.padded()})) {
        // Unlike ZBYVADODAT, the walk does not stop at a delivered layer: it crosses several
        // items, and a later one may still have layers waiting.
        if (layer[skrohb::cislozb].isEmpty() && layer[skrohb::lokace] == location)
            return true;
    }
    return false;
}

bool hasUninvoiced(const Unit& stock, const DocumentNumber& document) {
    for (const Record& line : stock.open(skpzhb::table, "cislopz").startingWith(document)) {
        // With 4 permitted, 6 delivered and 7 invoiced, 3 are left to invoice; with 10 invoiced
        // nothing is. Lines of any type count, not only stock items.
        if (!line[skpzhb::zruseno] && line[skpzhb::mnpovo] + line[skpzhb::dodano] - line[skpzhb::mnozuc] > 0)
            return true;
    }
    return false;
}

std::optional<Unit> chosenUnit(const Unit& stock, const DocumentChoice& choice) {
    return Unit::find(stock.firm(), choice.module, choice.unit);
}

// What is taken over

bool hasLiveRows(Cursor& rows) {
    // Tested on a clone, so the caller's cursor is not moved.
    Cursor all = rows.clone();
    return all.top();
}

// Moves the scratch selection into the document. The zmena flag tells which rows go on: one
// without it, or a cancelled one, stays behind. Each row is copied into a new record of the target
// and goes through addItem.
void appendChosen(EditedDocument& target, Cursor& selection) {
    for (const Record& row : selection.openAgain().all()) {
        if (row[skpzhb::zmena] && !row[skpzhb::zruseno])
            target.addItem(target.items().newRecord().copyFrom(row).set(skpzhb::zruseno, false));
    }
}

TakeOver takeItems(EditedDocument& target, const DocumentChoice& choice, const DocumentNumber& chosen,
                   const ChooseRows& choose) {
    // Items are gathered in a scratch copy shaped like the target's stored items, so rows that are
    // not chosen never become items of the document.
    Cursor selection = MkDoc(target.storedItems());
    ItemTarget into(target, &selection);
    const bool requests = isType(choice, u"PZ");
    const bool credits = isType(choice, u"DOBR");
    if (requests)
        PLNPZDOKL(into, chosen);
    else if (credits)
        PLNUCDOBR(into, chosen);
    else
        PLNUCDOKL(into, chosen);
    // With nothing to offer, the user is not asked and none of the steps below runs.
    if (selection.rowCount() == 0)
        return TakeOver::NoItems;
    if (choose)
        choose(
            selection,
            {.name = requests ? "PzPolVyber" : "UcPolVyber", .module = "XX", .kind = "UCHB", .layout = "02"});
    appendChosen(target, selection);
    // The totals must include the new items before the rounding and VAT steps below work with
    // them.
    target.sumTotals();
    if (!requests && target.roundsTotal()) {
        kontrnezaokrcenu(target);
        KONTRDOKLDPH(target);
    }
    Record& header = target.header();
    // A credit note is a corrective tax document: it names the invoice that it corrects, which is one of
    // its own module's.
    if (!requests && header[sypohb::odoklad].isEmpty() &&
        (credits || chosen.module() != target.unit().module()))
        header.set(sypohb::odoklad, chosen);
    return TakeOver::Taken;
}

TakeOver takeDeliveries(EditedDocument& target, const DocumentChoice& choice, const DocumentNumber& chosen,
                        const ChooseRows& choose) {
    const Record module = moduleRowOf(target.unit(), chosen.module());
    // The item type of the source's module decides which of the filling's walks runs.
    GENERDLXX(target, module[symods::skltyp], chosen, {.location = locationOf(choice), .choose = choose});
    // An empty result has two meanings, told apart below. On either return the header stays as it
    // was, although the item copies have already been rebuilt.
    if (!hasLiveRows(target.items())) {
        // An order that nobody has permitted yet is not done with: the user is told where to permit it.
        if (waitsForPermit(target.unit(), module[symods::skltyp], chosen, locationOf(choice)))
            return TakeOver::NothingPermitted;
        return TakeOver::NothingToDeliver;
    }
    Record& header = target.header();
    header.set(sypohb::odoklad, chosen);
    // A partner left out of the choice does not take the note's own away.
    if (!choice.partner.trimmed().isEmpty())
        header.set(sypohb::prkod, choice.partner.trimmed());
    return TakeOver::Taken;
}

/// The long texts of a service document go to the same blocks of the target: A to desc1 to desc5, the blank
/// block to desc6 to desc10, B to desc11 to desc15; what a block has beyond five pieces is left out.
void takeLongTexts(EditedDocument& target, const Unit& headers, const DocumentNumber& chosen) {
    const std::map<QChar, int> firstOfBlock{{u'A', 0}, {u' ', 5}, {u'B', 10}};
    std::map<QChar, int> taken;
    for (const Record& piece : headers.open(sydesc::table, "doklad").startingWith(chosen)) {
        // Padding gives a blank type at least one character, so at(0) has something to read and
        // the blank block is found in the map.
        const QChar block = piece.padded(sydesc::typ).at(0);
        const auto first = firstOfBlock.find(block);
        // The counter of a block starts at zero on its first use, so each block counts its own
        // five pieces.
        if (first == firstOfBlock.end() || taken[block] == 5)
            continue;
        // The second piece of block B goes to index 10 + 1, which is desc12.
        target.desc[first->second + taken[block]++] = piece[sydesc::popis];
    }
}

// Copies the device description, not items, from the header of the chosen document. If that header
// is not found, the target is left untouched.
void takeDeviceBlock(EditedDocument& target, const DocumentNumber& chosen) {
    Database& firm = target.unit().firm();
    // A unit that is gone leaves its documents in the first set.
    const std::optional<Unit> own = Unit::of(firm, chosen);
    const Unit unit = own ? *own : Unit(firm, Sets{.documents = "01"});
    Cursor headers = openHeaders(unit);
    if (!headers.seek(chosen))
        return;
    const Record source = headers.record();
    Record& header = target.header();
    header.set(sypohb::odoklad, chosen);
    QStringList fields{"KOMOSEST", "KODSEST", "POPSEST", "VCISLO", "DONAZEV", "DOKLNO", "ZNAZEV", "POPIS"};
    // The partner's name and addresses go along only within the same module; from another module
    // just the device fields are taken.
    if (chosen.module() == target.unit().module())
        fields << QStringList{"PRKOD",   "NAZEV",   "ULICE",   "MESTO", "PSC",   "STAT",
                              "PRNAZEV", "PRULICE", "PRMESTO", "PRPSC", "PRSTAT"};
    for (const QString& field : fields) {
        // A field is copied only when both headers have it, since modules may keep different
        // columns.
        if (header.has(field) && source.has(field))
            header.setValue(field, source.value(field));
    }
    takeLongTexts(target, unit, chosen);
}

} // namespace

// The first branch that fits the choice decides, so their order matters: module and unit,
// production, partner, then the type. With withItemConditions false, the conditions that must walk
// item lines or stock layers are taken as met, and only those on the header and the module remain.
bool isListed(const Unit& stock, const DocumentChoice& choice, const Record& header,
              bool withItemConditions) {
    const DocumentNumber document = header[sypohb::doklad];
    if (document.module() != choice.module || document.unit() != choice.unit)
        return false;
    const Record module = moduleRowOf(stock, choice.module);
    const QString items = module[symods::skltyp];
    // A production choice looks at the location alone; the partner and the type are not asked. If
    // neither the setting nor the session gives a location, every document of the module and unit
    // passes.
    if (choice.production) {
        const QString location = IsprisText("DEFLOKACE", {.module = "VY"});
        const QString wanted = location.isEmpty() ? session().gsklokace : location;
        return wanted.isEmpty() || header[sypohb::dolokace] == wanted;
    }
    if (!ofPartner(choice, header))
        return false;
    if (isType(choice, u"ZB")) {
        // An order is listed only with permitted goods at the location, and whether it is finished
        // is not asked.
        if (items == u"PZHB")
            return !withItemConditions || hasPermittedGoodsHere(stock, document, locationOf(choice));
        if (!passesFinished(choice, header))
            return false;
        // An invoice needs a layer that waits for delivery at the location; sources with other
        // item types pass as they are.
        return items != u"UCHB" || !withItemConditions ||
               waitsForDeliveryHere(stock, document, locationOf(choice));
    }
    if (isType(choice, u"UHRA")) {
        // The module can carry its own condition, a formula evaluated over the header; without one
        // each document of the partner passes.
        const QString condition = module[symods::kontfiltr].trimmed();
        return condition.isEmpty() || Formula(condition).evaluate(header).logical();
    }
    if (isType(choice, u"UC") && items == u"PZHB" && Ispris("JENKFAKT"))
        return !withItemConditions || hasUninvoiced(stock, document);
    if (choice.allInterventionsShown)
        return passesFinished(choice, header);
    // Only an order-like document in an uninvoiced choice has to have a nonzero devcastka; the
    // rest pass.
    return !(choice.uninvoiced && items == u"PZHB" && isOrderLike(module)) ||
           !header[sypohb::devcastka].isZero();
}

std::vector<Record> listedDocuments(const Unit& stock, const DocumentChoice& choice) {
    const std::optional<Unit> unit = chosenUnit(stock, choice);
    if (!unit)
        return {};
    std::vector<Record> listed;
    // The prefix of module and unit limits the walk to the headers that isListed could accept.
    for (const Record& header : openHeaders(*unit).startingWith(Prefix{choice.module + choice.unit})) {
        if (isListed(stock, choice, header))
            listed.push_back(header);
    }
    // The sort is stable, so documents with equal numbers keep the order in which they were read.
    std::ranges::stable_sort(listed, {}, [](const Record& header) { return header[sypohb::cislodokl]; });
    return listed;
}

std::optional<DocumentNumber> typedDocument(const Unit& stock, const DocumentChoice& choice, Decimal number) {
    const std::optional<Unit> unit = chosenUnit(stock, choice);
    if (!unit)
        return std::nullopt;
    for (const Record& header : openHeaders(*unit).startingWith(Prefix{choice.module + choice.unit})) {
        // The item conditions are left out, so a number that the list hides can still be found.
        // For a delivery note, takeOver then answers that nothing is permitted or left to deliver,
        // which says more than an unknown number would.
        if (header[sypohb::cislodokl] == number && isListed(stock, choice, header, false))
            return DocumentNumber(header[sypohb::doklad]);
    }
    return std::nullopt;
}

namespace {

struct NamedField {
    QString field;
    QString title;
};

/// "CISLODOKL AS CISLO,DOKLAD": fields of the header, each under its own name or the one after AS.
std::vector<NamedField> namedFields(const QString& list) {
    // "CISLODOKL AS CISLO" gives the field CISLODOKL titled CISLO, and "DOKLAD" alone serves as
    // both. An entry that is not one plain name with an optional second, such as an expression,
    // does not match and is dropped.
    static const QRegularExpression entry(R"(^(\w+)(?:\s+as\s+(\w+))?$)",
                                          QRegularExpression::CaseInsensitiveOption);
    std::vector<NamedField> fields;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = entry.match(part.trimmed());
        if (match.hasMatch()) {
            const QString field = match.captured(1).toUpper();
            fields.push_back({field, match.captured(2).isEmpty() ? field : match.captured(2).toUpper()});
        }
    }
    return fields;
}

/// The line of UHRAPOLE.SET for a module: module|column count|widths|shown columns|query fields.
std::optional<QStringList> paymentListLine(const QString& folder, const QString& module) {
    const QString path = folder + "UHRAPOLE.SET";
    if (!fileExists(path))
        return std::nullopt;
    for (const QString& line : readText(path).split(u'\n')) {
        QStringList parts = line.split(u'|');
        // Lines with fewer than five parts are passed over, and the first line for the module
        // wins.
        if (parts.size() < 5 || parts[0].trimmed() != module)
            continue;
        // The query fields run to the end of the line.
        parts[4] = parts.mid(4).join(u'|').trimmed();
        return parts.mid(0, 5);
    }
    return std::nullopt;
}

} // namespace

// Starts from a default query and column list. For payments, the module's own query replaces the
// default one, and a line of the settings file replaces both query and columns. Columns that the
// header does not have are left out.
std::vector<ChoiceColumn> listedColumns(const DocumentChoice& choice, const Record& module,
                                        const Record& header, const QString& folder) {
    QString query = "CISLODOKL AS CISLO,DOKLAD,DOKLNO,VYSTDAT,PRKOD,DEVCASTKA";
    QStringList shown = {"CISLO", "DOKLAD", "DOKLNO", "VYSTDAT", "PRKOD", "DEVCASTKA"};
    std::vector<int> widths;
    if (isType(choice, u"UHRA")) {
        if (const QString own = module[symods::sqlpole].trimmed(); !own.isEmpty())
            query = own;
        shown = {"CISLO", "DOKLAD", "VYSTDAT", "PRKOD", "DEVCASTKA", "DEVUHRAZ"};
        if (const std::optional<QStringList> line = paymentListLine(folder, module[symods::kod])) {
            query = (*line)[4];
            shown = (*line)[3].split(u',', Qt::SkipEmptyParts);
            for (QString& name : shown)
                name = name.trimmed().toUpper();
            // The column count cuts the list: 2 with three names shows the first two. A count that
            // is not a number reads as zero and leaves only the document number added at the end.
            shown = shown.mid(0, std::max(0, (*line)[1].trimmed().toInt()));
            // Empty entries are kept and read as zero, so that each width stays at the position of
            // its column.
            for (const QString& width : (*line)[2].split(u','))
                widths.push_back(width.trimmed().toInt());
        }
    }
    const std::vector<NamedField> fields = namedFields(query);
    std::vector<ChoiceColumn> columns;
    for (qsizetype k = 0; k < shown.size(); ++k) {
        // A shown column may be named by its title or by the field itself; a name that the query
        // lacks is tried below as a field of the header.
        const auto named = std::ranges::find_if(fields, [&](const NamedField& field) {
            return field.title == shown[k] || field.field == shown[k];
        });
        const QString field = named == fields.end() ? shown[k] : named->field;
        if (!header.has(field))
            continue;
        // Widths are those of the older lists, in points.
        const int width = k < qsizetype(widths.size()) ? (widths[k] + 6) / 7 : 0;
        // A width of 70 gives 76 / 7 = 10 and 71 gives 77 / 7 = 11, so the division rounds up;
        // zero stands for no given width. Widths go by the position in the shown list, so a column
        // that was skipped does not shift the others.
        columns.push_back({field, shown[k], width});
    }
    // The list has to begin with the document number, so it is put in front even if it also
    // appears further on.
    if (columns.empty() || columns.front().field != u"CISLODOKL")
        columns.insert(columns.begin(), {"CISLODOKL", "CISLO", 0, true});
    return columns;
}

// Walks the modules of the target's firm and keeps those that suit the type of the choice. Most
// types compare the module's kind and side with the target's own module, whose values are read
// once before the walk.
std::vector<Record> offeredModules(const Unit& target, const DocumentChoice& choice, bool receipt) {
    const Record& own = target.moduleRow();
    const int side = own[symods::skstr];
    const auto offered = [&](const Record& module) {
        const QString kind = module[symods::typm];
        const bool stock = module[symods::issklad];
        if (isType(choice, u"VY"))
            return stock && kind == own[symods::typm];
        // Here the whole type is compared, so other types beginning with "UC" fall through to the
        // last line and are offered every stock module.
        if (choice.type == u"UCHB") {
            if (!stock || !isOrderLike(module))
                return false;
            if (Ispris("DOBRMODUL", placeOf(target)))
                return true;
            // A target module of side 2 has no single side, so the receipt flag decides: true asks
            // for modules of side 1, false for side 0. Any other target takes modules of its own
            // side.
            return module[symods::skstr] == (side == 2 ? int(receipt) : side);
        }
        if (isType(choice, u"DOBR"))
            return stock && kind == u"F" && module[symods::skstr] == side;
        if (isType(choice, u"UHRA"))
            return QStringList{"F", "Z", "O", "U", "S"}.contains(kind);
        if (isType(choice, u"UD"))
            return module[symods::kod] == u"UD";
        return stock;
    };
    std::vector<Record> modules;
    for (const Record& module : target.open(symods::table, "kod").all()) {
        if (offered(module))
            modules.push_back(module);
    }
    return modules;
}

// Routes by the same type prefixes as the listing. Only the delivery and item routes can report
// that there was nothing to take; the device block has no result of its own, and a type with no
// route leaves the target as it is, so both end as Taken.
TakeOver takeOver(EditedDocument& target, const DocumentChoice& choice, const DocumentNumber& chosen,
                  const ChooseRows& choose) {
    if (isType(choice, u"ZB"))
        return takeDeliveries(target, choice, chosen, choose);
    if (isType(choice, u"UC") || isType(choice, u"DOBR") || isType(choice, u"PZ"))
        return takeItems(target, choice, chosen, choose);
    if (isType(choice, u"VY"))
        takeDeviceBlock(target, chosen);
    return TakeOver::Taken;
}

} // namespace tavelorn
