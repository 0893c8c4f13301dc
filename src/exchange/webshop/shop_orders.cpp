/*
 * Turns an order of the web shop into encoded text lines and hands them to the document import
 * through a work file. A caller clears the buffer with start, builds a header from a partner row,
 * then builds items that take their number, issue date and partner from that header, so the header
 * has to come first. addHeader and addItem collect lines in memory; import writes them out
 * together and empties the buffer. The stock unit, the defaults of the first OP unit, the cursors
 * and the layouts are set up once in the constructor and shared by the later calls.
 */
#include "exchange/webshop/shop_orders.h"

#include "core/context/session.h"
#include "exchange/documents/document_import.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/values/error.h"
#include "platform/values/text.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/prices/price_engine.h"

namespace tavelorn {
namespace {

/// The row's field, else the other's, for a pair such as the postal street and the street.
QString either(const Record& row, Field<QString> first, Field<QString> second) {
    // The first field comes back trimmed but the second as it is stored; a first field of blanks
    // alone counts as missing.
    const QString own = row[first].trimmed();
    return own.isEmpty() ? row[second] : own;
}

QString either(const QString& first, const QString& second) {
    // Unlike the overload for rows, this returns the chosen text untrimmed, so a price mark such
    // as "2 " keeps its second character.
    return first.trimmed().isEmpty() ? second : first;
}

/// The first unit of module OP, whose fields the shop's orders take as their defaults.
std::optional<Unit> firstOrderUnit(Database& firm) {
    Cursor units = openTable(syjedn::table, "jednno");
    // The loop returns on its first pass: it picks the first matching row in the order of tag
    // jednno, and falls through only when there is none.
    for (const Record& row : units.startingWith(Prefix{QString("OP")}))
        return Unit::find(firm, row[syjedn::modul], row[syjedn::jednno]);
    return std::nullopt;
}

} // namespace

QString shopOrderFile() {
    return "AUTOIMP\\IOTAVELO.EXP";
}

QString shopImportLog() {
    return session().gpathf + "AUTOIMP.TXT";
}

void logShopImport(const QString& line) {
    appendText(shopImportLog(), line + "\r\n");
}

Layouts orderLayouts() {
    std::optional<Layouts> layouts = Layouts::load();
    if (!layouts)
        throw Error("Instalace nemá tabulku formátů přenosových souborů MAIN\\EXPIMP00.");
    return std::move(*layouts);
}

// The cursors open their tables through stock_, so stock_ has to stay declared before them in the
// class, since members are initialised in the order of declaration. Missing layouts throw here,
// before any line is collected.
ShopOrder::ShopOrder(Database& firm, const QString& location)
    : firm_(firm), location_(location), stock_(Unit::current()), defaults_(firstOrderUnit(firm)),
      partners_(stock_.open(obprtn::table, "partner")), stockItems_(stock_.open(skcisl::table, "kod")),
      layouts_(orderLayouts()) {}

std::optional<Record> ShopOrder::findPartner(const QString& partnerUnit,
                                             const std::function<bool(const Record&)>& is) {
    // A partnerUnit of "01" merely repeats a search that found nothing. `is` can therefore see the
    // same row more than once, here and again in the scan of the whole table below.
    for (const QString& unit : {partnerUnit, QString("01")}) {
        for (const Record& row : partners_.startingWith(Prefix{padded(unit, 2)}))
            if (is(row))
                return row;
    }
    for (const Record& row : partners_.all())
        if (is(row))
            return row;
    return std::nullopt;
}

Record ShopOrder::header(const QString& number, const Record& partner) const {
    const Record none = Unit::current().open(sypohb::table).newRecord();
    Record header = none;
    // Without an OP unit an empty record stands in, kept alive by the const reference. unitField
    // answers empty text for a field that the record lacks, so the partner's value is then used.
    const Record& unit = defaults_ ? defaults_->row() : Record();
    const auto unitField = [&](const char* name) {
        return unit.has(name) ? unit.value(name).text().trimmed() : QString();
    };
    // The unit's CENA wins when it is not blank. Otherwise the first character of the partner's
    // ocena is joined with "X" or a blank: "2" gives "2X" with ozcena set and "2 " without. A
    // result of blanks alone is stored as empty text below.
    const QString price =
        either(unitField("CENA"), partner[obprtn::ocena].left(1) + (partner[obprtn::ozcena] ? "X" : " "));
    // Precedence differs by field: platba, mena and cena ask the unit first, doprava and fob the
    // partner first. Each postal field falls back on its own, so a partner with a postal town but
    // no postal street gets that town with the ordinary street.
    header.set({{sypohb::doklad, DocumentNumber(number)},
                {sypohb::prno, partner[obprtn::jednno]},
                {sypohb::prkod, partner[obprtn::kod]},
                {sypohb::nazev, partner[obprtn::nazev]},
                {sypohb::ulice, partner[obprtn::ulice]},
                {sypohb::mesto, partner[obprtn::mesto]},
                {sypohb::psc, partner[obprtn::psc]},
                {sypohb::stat, partner[obprtn::stat]},
                {sypohb::kontakt, partner[obprtn::tel]},
                {sypohb::kosoba, partner[obprtn::kontakt]},
                {sypohb::zodpoved, partner[obprtn::zodpoved]},
                {sypohb::platba, either(unitField("PLATBA"), partner[obprtn::oplatba])},
                {sypohb::prnazev, either(partner, obprtn::prnazev, obprtn::nazev)},
                {sypohb::prulice, either(partner, obprtn::prulice, obprtn::ulice)},
                {sypohb::prmesto, either(partner, obprtn::prmesto, obprtn::mesto)},
                {sypohb::prpsc, either(partner, obprtn::prpsc, obprtn::psc)},
                {sypohb::prstat, either(partner, obprtn::prstat, obprtn::stat)},
                {sypohb::doprava, either(partner[obprtn::odoprava], unitField("DOPRAVA"))},
                {sypohb::fob, either(partner[obprtn::ofob], unitField("FOB"))},
                {sypohb::mena, either(unitField("MENA"), partner[obprtn::mena])},
                {sypohb::kurzmn, Decimal(1)},
                {sypohb::ico, partner[obprtn::ico]},
                {sypohb::dic, partner[obprtn::dic]},
                {sypohb::cena, price.trimmed().isEmpty() ? QString() : price},
                {sypohb::donazev, partner[obprtn::email].trimmed()},
                {sypohb::vystdat, session().gdatum},
                {sypohb::spldat, session().gdatum}});
    return header;
}

std::optional<Record> ShopOrder::item(const Record& header, const QString& code, int position,
                                      Date delivery) {
    // The seek also positions the shared stockItems_ cursor, from which the card is read below, so
    // nothing may move that cursor until the item is filled.
    if (code.trimmed().isEmpty() || !stockItems_.seek(code.trimmed()))
        return std::nullopt;
    const Record& card = stockItems_.record();
    Record item = stock_.open(skpzhb::table).newRecord();
    const Date issued = header[sypohb::vystdat];
    item.set({{skpzhb::cislopz, header[sypohb::doklad].itemKey(position)},
              {skpzhb::typ, "SK"},
              {skpzhb::lokace, location_},
              {skpzhb::kod, card[skcisl::kod]},
              {skpzhb::popis, card[skcisl::popis]},
              {skpzhb::mjedn, card[skcisl::mjedn]},
              {skpzhb::dphkod, card[skcisl::dphprod]},
              {skpzhb::datusk, issued},
              {skpzhb::datdod, delivery},
              {skpzhb::datum, issued},
              {skpzhb::prno, header[sypohb::prno]},
              {skpzhb::prkod, header[sypohb::prkod]}});
    // setQuantity picks its unit by the same rule, so the unit price and the amounts follow the
    // same unit.
    const Unit& unit = defaults_ ? *defaults_ : stock_;
    Terms terms = termsOf(header);
    // The header's currency is replaced by the home currency at rate 1 before pricing, so djcena
    // is in home currency even when the header's mena names another one.
    terms.currency = {unit.homeCurrency(), Decimal(1)};
    item.set(skpzhb::djcena, URCI_CENU(unit, Card{"SK", card}, terms, {}).amount);
    return item;
}

// The item must already carry its unit price. The quantity is stored first because PLNCENU gets it
// only through the item.
void ShopOrder::setQuantity(Record& item, const Record& header, Decimal quantity) const {
    item.set(skpzhb::mnoz, quantity);
    const Unit& unit = defaults_ ? *defaults_ : stock_;
    // A cursor of its own leaves the position of stockItems_ alone. The card's sdph is read only
    // after a successful seek; a code that is not found counts as not gross.
    Cursor cards = stock_.open(skcisl::table, "kod");
    const bool gross = cards.seek(item[skpzhb::kod]) && cards[skcisl::sdph];
    PLNCENU(unit, item, currencyOf(header), {.gross = gross});
}

void ShopOrder::add(const QString& type, const Record& source) {
    // The layout is looked up under "OP", while the line itself carries the module as four
    // characters, "OP  ". The record is encoded at once, so later changes to it do not reach the
    // file.
    const RecordLayout* layout = layouts_.find("OP", type);
    if (!layout)
        throw Error("Tabulka MAIN\\EXPIMP00 nemá formát OP " + type +
                    " pro objednávky internetového obchodu.");
    lines_ << encodeRecord("OP  ", type, *layout, source);
}

// Needed when an order is given up after lines were added, since the next order's lines would
// otherwise follow them in the same file.
void ShopOrder::start() {
    lines_.clear();
    hasHeader_ = false;
}

void ShopOrder::addHeader(const Record& header) {
    // The flag is set only after the line is in, so a missing layout, which throws, does not leave
    // a header announced that is not there.
    add("0000", header);
    hasHeader_ = true;
}

void ShopOrder::addItem(const Record& item) {
    add("0100", item);
}

bool ShopOrder::import(const QString& log) {
    makeFolder("AUTOIMP");
    // Every line ends in CR LF, the last one too. An order without lines writes an empty text, so
    // that lines of an earlier order do not linger in the file.
    writeText(shopOrderFile(), lines_.isEmpty() ? QString() : lines_.join("\r\n") + "\r\n");
    lines_.clear();
    // Items without a header are written to the file but not imported, and the answer is false.
    if (!hasHeader_)
        return false;
    // The lines and the flag are reset before the import runs, so the object can take the next
    // order even if this import fails or throws.
    hasHeader_ = false;
    return importDocuments(firm_, {.file = shopOrderFile(),
                                   .log = log,
                                   .verifyFrame = false,
                                   .confirmationMail = true,
                                   .outsideCheck = true,
                                   .checkSequence = false});
}

} // namespace tavelorn
