/*
 * Writes and reads a firm's documents without windows, through the program's own save routines.
 * For a new document newHeader fills the header, storeHeader commits it, and a Draft then gathers
 * item rows under provisional keys until SaveDoc stores them. Invoices, credit notes and delivery
 * notes build their rows from the lines of a source document, and changes put altered rows back
 * through a Draft. A Draft's save leaves its outcome in lastSave_, which the next one overwrites.
 * Documents are dated by the session's date, which on() sets.
 */
#include "support/bookkeeper.h"

#include "core/look_ups/code_lists.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "documents/posting/conversions.h"
#include "documents/saving/delivery_notes.h"
#include "handles/obprtn.h"
#include "handles/price_list_fields.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/ucdphk.h"
#include "handles/uckohb.h"
#include "handles/uckurz.h"
#include "handles/vkcisl.h"
#include "rules/module_kinds.h"
#include "rules/stock/requests.h"

namespace tavelorn {
namespace {

// The caller's fields are set after the usual ones, so they win where both name the same field.
void addRow(Cursor table, const Changes& usual, const Changes& fields) {
    table.insert(table.newRecord().set(usual).set(fields));
}

// Both addItem and addWork start from these values, so the goods list and the work list are filled
// through the same skcisl handles.
Changes cardFields(const QString& kod, const QString& group) {
    return {{skcisl::kod, kod},      {skcisl::popis, kod},     {skcisl::mjedn, "ks"},  {skcisl::kodz, group},
            {skcisl::dphnak, "T21"}, {skcisl::dphprod, "T21"}, {skcisl::aktivni, true}};
}

/// An item against its posting side, as on a credit note, has negative amounts.
void putPrice(const Unit& unit, const Record& header, Record& row, Decimal price,
              std::optional<Decimal> whole = {}) {
    // The row must already hold its VAT code, both sides and, unless a whole amount is given, its
    // quantity, for all of them are read here.
    Cursor code = unit.open(ucdphk::table, "dphkod");
    code.seek(row[skuchb::dphkod]);
    const int sign = row[skuchb::skstr] == row[skuchb::ucstr] ? 1 : -1;
    // VAT is taken from the rounded net. Two pieces at 15.50 with 21 % give net 31.00, VAT 6.51
    // and 37.51 in all; with opposite sides the same line gives -31.00, -6.51 and -37.51. A whole
    // amount is passed without its sign and replaces price times quantity.
    const Decimal net = sign * whole.value_or(price * row[skuchb::mnoz]).rounded(2);
    const Decimal vat = (net * code[ucdphk::proc] / 100).rounded(2);
    const auto atHome = [&](Decimal amount) {
        return PlnCastky(unit, amount, header[sypohb::mena], header[sypohb::kurzmn]);
    };
    // The unit price keeps its own sign even when the amounts are negative. The home total is
    // converted from the foreign total, not added up from converted parts.
    row.set({{skuchb::djcena, price},
             {skuchb::dcena, net + vat},
             {skuchb::dcenadph, vat},
             {skuchb::cena, atHome(net + vat)},
             {skuchb::cenadph, atHome(vat)}});
}

/// The parts as given, or else what `open` answers for each line.
Parts orAllOpen(Parts parts, const std::vector<Record>& lines,
                const std::function<Decimal(const Record&)>& open) {
    // Parts that a caller names are taken as they are, without a comparison with what is still
    // open.
    if (!parts.empty())
        return parts;
    for (int line = 0; line < std::ssize(lines); ++line) {
        // A line with nothing left is skipped, so a second call for the same source takes up only
        // the remainder.
        if (const Decimal quantity = open(lines[line]); quantity > 0)
            parts.push_back({line, quantity});
    }
    return parts;
}

// Empty parts give an empty list, which change() takes to mean all the lines of the document.
std::vector<int> linesOf(const Parts& parts) {
    std::vector<int> lines;
    for (const Part& part : parts)
        lines.push_back(part.line);
    return lines;
}

// The first part for the line decides; a further part for the same line has no effect here.
Decimal quantityFor(const Parts& parts, int line, Decimal otherwise) {
    const auto part = std::ranges::find(parts, line, &Part::line);
    return part == parts.end() ? otherwise : part->mnoz;
}

// Requests are opened whatever kind of items the unit itself has, so an invoice item can be led
// back to the request it came from. The key must be that of a stored request.
Record requestOf(const Unit& unit, const QString& key) {
    Cursor requests = openItems(unit, ItemKind::Request);
    requests.seek(key);
    return requests.record();
}

} // namespace

/// The working copies of a stored header.
class Bookkeeper::Draft {
public:
    // The header must be stored before a Draft is made, since it is read here and a missing one
    // throws. Members are initialised in the order of their declaration, which matters: kind_ is
    // worked out from unit, and items_ is opened by kind_.
    Draft(Bookkeeper& books, const DocumentNumber& document)
        : unit(books.unitOf(document)), header(books.header(document)), books_(books),
          kind_(itemKindOf(unit)), items_(MkDoc(openItems(unit, kind_))),
          serialNumbers_(MkDoc(unit.open(skschb::table))) {}

    const Unit unit;
    const Record header;

    /// With a provisional key and the header's partner and date. It is for the goods of `source`, when given.
    Record newRow(const Record& source = {}) {
        // In unit 01 of FV, with no row in the working copy yet, the key is FV01ZZZZZZZZ00000001.
        // The number comes from the row count, so each row must be put before the next is asked
        // for, or both would get the same key.
        const QString key = unit.module() + unit.number() + "ZZZZZZZZ" + zeroPadded(items_.rowCount() + 1, 8);
        Record row = items_.newRecord();
        // The order of the steps decides which value stays. The row first names itself in cislopz,
        // and a source that has a cislopz replaces it, which keeps the tie to the request; the
        // key, partner and dates come last and so win over the source's.
        return row.set(skuchb::cislopz, key)
            .copyFrom(source)
            .set({{keyOf(kind_), key},
                  {skuchb::prno, header[sypohb::prno]},
                  {skuchb::prkod, header[sypohb::prkod]},
                  {skuchb::datum, session().gdatum},
                  {skuchb::datusk, session().gdatum}});
    }

    void put(Record row, const QStringList& serialNumbers = {}, bool serialForWhole = false) {
        items_.insert(row.set(skuchb::zmena, true));
        // Serial numbers on a request get the P only once some of its quantity is permitted; on
        // other kinds of items they get it at once.
        const bool isPermitted = kind_ != ItemKind::Request || row[skpzhb::mnpovo] > 0;
        for (const QString& number : serialNumbers) {
            // The serial row copies the item's fields, its key among them, so the item must be
            // complete by now. With a quantity of 5, each number stands for 1 piece, or for all 5
            // when serialForWhole is set.
            serialNumbers_.insert(serialNumbers_.newRecord().copyFrom(row).set(
                {{skschb::scislo, number},
                 {skschb::mnoz, serialForWhole ? Decimal(row[skuchb::mnoz]) : Decimal(1)},
                 {skschb::urrez, isPermitted ? "P" : ""}}));
        }
    }

    void put(const Line& line) {
        Cursor card = unit.open(skcisl::table, "kod");
        // The goods list is asked first, so a code found in both lists is treated as goods.
        const bool isGoods = card.seek(line.kod);
        if (!isGoods)
            (card = unit.open(vkcisl::table, "kod")).seek(line.kod);
        // A line may go against its header's direction, as the product of an assembly does against
        // its components.
        const bool receipt = line.receipt.value_or(header[sypohb::skstr]);
        const Record& module = unit.moduleRow();
        // A VAT code on the unit overrides the card's, which otherwise depends on the direction:
        // dphnak for a receipt, dphprod for an issue.
        const QString vatOfUnit = unit.row()[syjedn::dphkod];

        Record row = newRow();
        row.set({{skuchb::typ, isGoods ? "SK" : "VK"},
                 {skuchb::kod, line.kod},
                 {skuchb::popis, card[skcisl::popis]},
                 {skuchb::mjedn, card[skcisl::mjedn]},
                 {skuchb::lokace, line.lokace},
                 {skuchb::skstr, receipt},
                 {skuchb::ucstr, module[symods::skstr] == 2 ? receipt : module[symods::ucstrp]},
                 {skuchb::dphkod,
                  vatOfUnit.isEmpty() ? card[receipt ? skcisl::dphnak : skcisl::dphprod] : vatOfUnit}});
        if (kind_ == ItemKind::Request)
            resizeRequest(unit, row, line.mnoz);
        // The line's fields are set twice for a reason. Set before the pricing, a quantity or VAT
        // code among them enters the calculation; set again after it, an amount among them
        // replaces the calculated one.
        row.set(skuchb::mnoz, line.mnoz).set(line.fields);
        putPrice(unit, header, row, line.price, line.net);
        put(row.set(line.fields), line.serialNumbers, line.serialForWhole);
    }

    DocumentNumber save() {
        // The number is returned whatever the outcome, so success has to be read from lastSave_.
        books_.lastSave_ = SaveDoc(unit, header[sypohb::doklad], {items_, &serialNumbers_}, books_.options);
        return header[sypohb::doklad];
    }

private:
    Bookkeeper& books_;
    ItemKind kind_;
    Cursor items_;
    Cursor serialNumbers_;
};

// Code lists

Bookkeeper::Bookkeeper(Database& firm, QString unitNumber) : firm_(firm), unitNumber_(std::move(unitNumber)) {
    // ALFA is added only when the firm lacks it, so a second Bookkeeper on the same firm, or one
    // on a firm that already has its partners, adds no duplicate.
    if (!unit("FV").open(obprtn::table, "prkod").seek("ALFA"))
        addPartner("ALFA");
}

Unit Bookkeeper::unit(const QString& module) const {
    // The call for FV below returns from this branch, so the recursion ends after one step.
    if (module != "SK" && module != "DL" && module != "UC")
        return {firm_, module, unitNumber_};
    // Stock and delivery notes share the stock number of the FV unit's sets, and UC takes the
    // accounting number; both may differ from unitNumber_.
    const Sets sets = unit("FV").sets();
    return {firm_, module, module == "UC" ? sets.accounting : sets.stock};
}

void Bookkeeper::addItem(const QString& kod, const Changes& fields) {
    addRow(unit("SK").open(skcisl::table), cardFields(kod, "ZBOZI"), fields);
}

void Bookkeeper::addWork(const QString& kod, const Changes& fields) {
    addRow(unit("SK").open(vkcisl::table), cardFields(kod, "SLUZBY"), fields);
}

void Bookkeeper::addSalePrice(const QString& kod, Decimal price, Date from) {
    unit("FV")
        .open(skcsci::table)
        .insert({{price_list_fields::kod, kod},
                 {price_list_fields::platiod, from},
                 {price_list_fields::cena1, price}});
    // A sale price also puts the group TUZ on unit 01 of FV. From then on newHeader takes that
    // group for its documents in place of the partner's.
    Cursor units = openTable(syjedn::table, "jednno");
    units.seek("FV", "01");
    units.update(Record(units.record()).set(syjedn::kodp, "TUZ"));
}

// The partner is both buyer and supplier, with TUZ as its group on either side, so the same one
// serves for sales and purchases.
void Bookkeeper::addPartner(const QString& kod, const Changes& fields) {
    addRow(unit("FV").open(obprtn::table),
           {{obprtn::jednno, unit("FV").partnerUnit()},
            {obprtn::kod, kod},
            {obprtn::nazev, kod},
            // All that an invoice must say of its buyer.
            {obprtn::ulice, "Dlouhá 12"},
            {obprtn::mesto, "Brno"},
            {obprtn::psc, "602 00"},
            {obprtn::ico, "25596641"},
            {obprtn::odberatel, true},
            {obprtn::dodavatel, true},
            {obprtn::okodp, "TUZ"},
            {obprtn::dkodp, "TUZ"}},
           fields);
}

void Bookkeeper::addLocation(const QString& lokace, const Changes& fields) {
    addRow(unit("SK").open(skjelo::table), {{skjelo::lokace, lokace}, {skjelo::loknazev, "Sklad " + lokace}},
           fields);
}

void Bookkeeper::addRate(const QString& currency, Date date, Decimal rate) {
    unit("UC")
        .open(uckurz::table)
        .insert(
            {{uckurz::mena, currency}, {uckurz::datum, date}, {uckurz::jednotka, 1}, {uckurz::stred, rate}});
}

void Bookkeeper::changeUnit(const QString& module, const Changes& fields) {
    Cursor units = unit(module).open(syjedn::table, "jednno");
    // The number comes from unit(), so for SK, DL or UC the change lands on the unit that the sets
    // name.
    units.seek(module, unit(module).number());
    units.update(fields);
}

// The new unit starts as a copy of the module's present one, with just the number and the name
// replaced, so there must be a unit to copy.
void Bookkeeper::addUnit(const QString& module, const QString& number, const QString& name) {
    Cursor units = unit(module).open(syjedn::table, "jednno");
    if (!units.seek(module, unit(module).number()))
        throw Error("Jednotka modulu " + module + " neexistuje.");
    Record copy = units.record();
    WriteContext asSetUp;
    asSetUp.servisni_stav = asSetUp.replica = true;
    units.insert(copy.set(syjedn::jednno, number).set(syjedn::nazev, name), asSetUp);
}

Bookkeeper& Bookkeeper::on(Date date) {
    // The date belongs to the session, not to this object or to the next call alone: it holds
    // until it is set again.
    session().gdatum = date;
    return *this;
}

// New documents

Record Bookkeeper::newHeader(const Unit& unit, const Head& head) const {
    const Record& settings = unit.row();
    // A setting of 2 leaves the direction to the caller. With another setting the unit decides,
    // and head.receipt is ignored.
    const bool receipt = settings[syjedn::skstr] == 2 ? head.receipt : settings[syjedn::skstr] == 1;
    const QString currency = head.currency.isEmpty() ? unit.homeCurrency() : head.currency;
    const Date today = session().gdatum;
    Cursor partner = unit.open(obprtn::table, "partner");
    partner.seek(unit.partnerUnit(), head.partner);
    // A partner has a separate group for each direction, so the direction must be settled first.
    const QString groupOfPartner = partner[receipt ? obprtn::dkodp : obprtn::okodp];

    Record header = openHeaders(unit).newRecord();
    // The group of the unit goes before the partner's. The posting side works like the direction,
    // except that a stavstr of 2 means the opposite of the receipt. A rate of zero asks for the
    // rate of the session's date.
    header.set({{sypohb::prno, unit.partnerUnit()},
                {sypohb::prkod, head.partner},
                {sypohb::nazev, partner[obprtn::nazev]},
                {sypohb::ulice, partner[obprtn::ulice]},
                {sypohb::mesto, partner[obprtn::mesto]},
                {sypohb::psc, partner[obprtn::psc]},
                {sypohb::ico, partner[obprtn::ico]},
                {sypohb::dic, partner[obprtn::dic]},
                {sypohb::kodp, settings[syjedn::kodp].isEmpty() ? groupOfPartner : settings[syjedn::kodp]},
                {sypohb::ucetno, settings[syjedn::ucetno]},
                {sypohb::skstr, receipt},
                {sypohb::ucstr, settings[syjedn::stavstr] == 2 ? !receipt : settings[syjedn::stavstr] == 1},
                {sypohb::mena, currency},
                {sypohb::kurzmn, head.rate.isZero() ? VratStred(unit, currency, today) : head.rate},
                {sypohb::vystdat, today},
                {sypohb::phdat, today},
                {sypohb::spldat, today}});
    // As a window's save of a new document stamps it: its change is its creation, which clients of the
    // exchange server ask by.
    stampCreated(header);
    header.set(sypohb::datopra, header[sypohb::datzada]);
    // The caller's fields come last and may override whatever was filled in above, the stamps
    // included.
    return header.set(head.fields);
}

DocumentNumber Bookkeeper::storeHeader(const Unit& unit, const Record& header) {
    Cursor headers = openHeaders(unit);
    // The header is committed by itself, before any item exists, because a Draft reads it back
    // from the table. It therefore stays even when the save of the items does not succeed.
    GuardedTransaction transaction(firm_);
    const DocumentNumber document = MainIns(headers, header, WriteContext(unit))[sypohb::doklad];
    transaction.commit();
    return document;
}

DocumentNumber Bookkeeper::write(const QString& module, const std::vector<Line>& lines, const Head& head) {
    const Unit own = unit(module);
    const DocumentNumber document = storeHeader(own, newHeader(own, head));
    add(document, lines);
    return document;
}

DocumentNumber Bookkeeper::transfer(const QString& from, const QString& to, std::vector<Line> lines) {
    // Only the issue is described here; the receiving side is delivered later by receive().
    for (Line& line : lines) {
        line.lokace = from;
        line.fields.push_back({skpzhb::prno, to});
    }
    // The window names the destination in the header's PRNO too, and its item windows copy it to the items.
    return write(
        "SP", lines,
        {.partner = {}, .fields = {{sypohb::zlokace, from}, {sypohb::dolokace, to}, {sypohb::prno, to}}});
}

DocumentNumber Bookkeeper::assemble(Line product, std::vector<Line> components) {
    return writeAssembly(std::move(product), std::move(components), false);
}

DocumentNumber Bookkeeper::dismantle(Line product, std::vector<Line> components) {
    return writeAssembly(std::move(product), std::move(components), true);
}

DocumentNumber Bookkeeper::writeAssembly(Line product, std::vector<Line> components, bool dismantles) {
    return writeProduct("JM", std::move(product), std::move(components), dismantles, {});
}

DocumentNumber Bookkeeper::produce(Line product, std::vector<Line> components, const QString& doklno) {
    Changes link{{sypohb::dolokace, product.lokace}};
    // The whole doklno is kept in the header, while odoklad takes just its first 12 characters as
    // a document number.
    if (!doklno.isEmpty())
        link.insert(link.end(),
                    {{sypohb::doklno, doklno}, {sypohb::odoklad, DocumentNumber(doklno.left(12))}});
    return writeProduct("VY", std::move(product), std::move(components), false, link);
}

DocumentNumber Bookkeeper::writeProduct(const QString& module, Line product, std::vector<Line> components,
                                        bool dismantles, Changes fields) {
    // The product moves against the components: the header below is a receipt only when
    // dismantling, and the components follow it where the unit leaves the direction open.
    product.receipt = !dismantles;
    product.fields.push_back({skpzhb::hlav, true});
    // The product goes first when dismantled and last when made, so that what is issued stands
    // before what is received.
    components.insert(dismantles ? components.begin() : components.end(), product);
    fields.insert(
        fields.end(),
        {{sypohb::kodsest, product.kod}, {sypohb::kssest, product.mnoz}, {sypohb::zlokace, product.lokace}});
    return write(module, components, {.partner = {}, .receipt = dismantles, .fields = fields});
}

DocumentNumber Bookkeeper::invoice(const DocumentNumber& order, Parts parts, Head head) {
    const Record source = header(order);
    // The order decides the partner and the currency, whatever the caller's head says; its other
    // values are kept.
    head.partner = source[sypohb::prkod];
    head.currency = source[sypohb::mena];
    head.fields.push_back({sypohb::odoklad, order});
    // The order's unit names in omodul the module that its invoices belong to.
    const Unit own = unit(unitOf(order).row()[syjedn::omodul]);
    Draft draft(*this, storeHeader(own, newHeader(own, head)));

    const std::vector<Record> requests = lines(order);
    // Of 10 ordered with 4 invoiced, 6 are left.
    const auto uninvoiced = [](const Record& row) { return row[skpzhb::mnoz] - row[skpzhb::mnozuc]; };
    for (const Part& part : orAllOpen(std::move(parts), requests, uninvoiced)) {
        Record row = draft.newRow(requests.at(part.line));
        // The quantity is set before the pricing, which multiplies by it. Without a price of its
        // own the part takes the order's.
        putPrice(own, draft.header, row.set(skuchb::mnoz, part.mnoz),
                 part.price.value_or(row[skuchb::djcena]));
        draft.put(row, part.serialNumbers);
    }
    return draft.save();
}

DocumentNumber Bookkeeper::credit(const DocumentNumber& invoice, Parts parts) {
    const Record source = header(invoice);
    const Unit own = unitOf(invoice);
    // The invoice's rate is used, not that of the session's date, so the home amounts are reversed
    // at the rate they were booked with.
    Draft draft(*this, storeHeader(own, newHeader(own, {.partner = source[sypohb::prkod],
                                                        .currency = source[sypohb::mena],
                                                        .rate = source[sypohb::kurzmn],
                                                        .receipt = source[sypohb::skstr],
                                                        .fields = {{sypohb::odoklad, invoice}}})));
    const std::vector<Record> items = lines(invoice);
    // Earlier credit items point at the invoice item through oprcislo. Of 10 invoiced with 3
    // credited so far, 7 remain.
    const auto uncredited = [&](const Record& item) {
        return item[skuchb::mnoz] -
               own.open(skuchb::table, "oprcislo").startingWith(item[skuchb::cislouc]).sum(skuchb::mnoz);
    };
    for (const Part& part : orAllOpen(std::move(parts), items, uncredited)) {
        const Record& item = items.at(part.line);
        Record row = draft.newRow(item);
        // The copied row still names the invoice's request, so cislopz is turned back to the row's
        // own key, and oprcislo ties it to the credited item. Only skstr is reversed; ucstr stays
        // as copied, and this difference of sides is what makes putPrice give negative amounts for
        // an ordinary item.
        row.set({{skuchb::cislopz, row[skuchb::cislouc]},
                 {skuchb::oprcislo, item[skuchb::cislouc]},
                 {skuchb::skstr, !item[skuchb::skstr]},
                 {skuchb::mnoz, part.mnoz}});
        putPrice(own, draft.header, row, part.price.value_or(item[skuchb::djcena]));
        draft.put(row, part.serialNumbers);
    }
    return draft.save();
}

DocumentNumber Bookkeeper::deliver(const DocumentNumber& source, Parts parts) {
    const Unit own = unitOf(source);
    const std::vector<Record> rows = lines(source);
    // Rows that are not stock, and the received product in a module with ismont, are left out. For
    // the others the request's permitted quantity is the limit: a line of 10 with 4 permitted
    // delivers 4.
    const auto permitted = [&](const Record& row) {
        const bool waits = !isStock(row) || (own.moduleRow()[symods::ismont] && row[skpzhb::skstr]);
        return waits ? 0 : std::min(row[skpzhb::mnoz], requestOf(own, row[skpzhb::cislopz])[skpzhb::mnpovo]);
    };
    std::vector<std::pair<Record, Part>> requests;
    for (const Part& part : orAllOpen(std::move(parts), rows, permitted))
        requests.emplace_back(requestOf(own, rows.at(part.line)[skpzhb::cislopz]), part);
    return writeNote(source, requests);
}

DocumentNumber Bookkeeper::deliver(const std::vector<std::pair<DocumentNumber, Part>>& parts) {
    std::vector<std::pair<Record, Part>> requests;
    for (const auto& [source, part] : parts)
        requests.emplace_back(requestOf(unitOf(source), lines(source).at(part.line)[skpzhb::cislopz]), part);
    // All the parts go on one note, whose header is derived from the first source.
    return requests.empty() ? DocumentNumber{} : writeNote(parts.front().first, requests);
}

DocumentNumber Bookkeeper::correct(const DocumentNumber& note, const Parts& parts) {
    const std::vector<Record> rows = lines(note);
    std::vector<std::pair<Record, Part>> corrections;
    for (const Part& part : parts) {
        Record row = rows.at(part.line);
        // The new row refers to the corrected one through cislodo and runs the other way. As the
        // first row also gives the note its direction, the correction becomes a note of the
        // opposite side. Without parts no note is written.
        row.set({{skzbhb::cislodo, row[skzbhb::cislozb]}, {skzbhb::skstr, !row[skzbhb::skstr]}});
        corrections.emplace_back(row, part);
    }
    return writeNote(note, corrections);
}

DocumentNumber Bookkeeper::receive(const DocumentNumber& transfer) {
    std::vector<std::pair<Record, Part>> requests;
    for (const Record& issue : lines(transfer)) {
        // The issue names its receiving counterpart in cislopr. With 5 issued and 2 received, 3
        // are on the way; a line received in full is passed over.
        const Record twin = requestOf(unitOf(transfer), issue[skpzhb::cislopr]);
        if (const Decimal onTheWay = issue[skpzhb::dodano] - twin[skpzhb::dodano]; onTheWay > 0)
            requests.emplace_back(twin, Part{.mnoz = onTheWay});
    }
    return writeNote(transfer, requests);
}

DocumentNumber Bookkeeper::writeNote(const DocumentNumber& source,
                                     const std::vector<std::pair<Record, Part>>& requests) {
    // Cleared before the early return, so that a call with nothing to deliver does not show the
    // outcome of an earlier save.
    lastSave_ = {};
    if (requests.empty())
        return {};
    // The first request sets the location and direction of the whole note, so the requests passed
    // together should agree in both.
    const Record& first = requests.front().first;
    GuardedTransaction transaction(firm_);
    // A source whose unit has no unit for delivery notes makes value() throw, before anything is
    // stored.
    const DocumentNumber note = GenerDodak(header(source), first[skpzhb::lokace], first[skpzhb::skstr],
                                           WriteContext(deliveryNoteUnit(unitOf(source)).value()));
    transaction.commit();

    Draft draft(*this, note);
    for (const auto& [request, part] : requests)
        draft.put(draft.newRow(request).set(skzbhb::mnoz, part.mnoz), part.serialNumbers);
    return draft.save();
}

// Changes

bool Bookkeeper::add(const DocumentNumber& document, const std::vector<Line>& lines) {
    Draft draft(*this, document);
    for (const Line& line : lines)
        draft.put(line);
    draft.save();
    return lastSave_.ok();
}

// The numbers count the rows as lines() returns them, from zero, and an empty list means all of
// them. Only the rows picked are put into the Draft, under their stored keys instead of
// provisional ones.
bool Bookkeeper::change(const DocumentNumber& document, const std::vector<int>& numbers,
                        const std::function<void(Record&, int)>& change) {
    Draft draft(*this, document);
    std::vector<Record> rows = lines(document);
    for (int line = 0; line < std::ssize(rows); ++line) {
        if (numbers.empty() || std::ranges::count(numbers, line)) {
            change(rows[line], line);
            draft.put(rows[line]);
        }
    }
    draft.save();
    return lastSave_.ok();
}

bool Bookkeeper::edit(const DocumentNumber& document, int line, Decimal mnoz, std::optional<Decimal> price) {
    const Unit own = unitOf(document);
    return change(document, {line}, [&](Record& row, int) {
        // The presence of mnpovo tells a request from other items. As for a new line, the request
        // is resized before its quantity is set.
        if (row.has(skpzhb::mnpovo))
            resizeRequest(own, row, mnoz);
        row.set(skuchb::mnoz, mnoz);
        // Items without a unit price are left unpriced. The amounts are worked out anew from price
        // times quantity, so a whole amount once given for the line is not kept.
        if (row.has(skuchb::djcena))
            putPrice(own, header(document), row, price.value_or(row[skuchb::djcena]));
    });
}

bool Bookkeeper::cancel(const DocumentNumber& document, int line) {
    // The row is flagged and saved, not deleted, so it still counts in the numbering of the lines.
    return change(document, {line}, [](Record& row, int) { row.set(skuchb::zruseno, true); });
}

bool Bookkeeper::cancel(const DocumentNumber& document) {
    return change(document, {}, [](Record& row, int) { row.set(skuchb::zruseno, true); });
}

bool Bookkeeper::reserve(const DocumentNumber& order, const Parts& parts) {
    return change(order, linesOf(parts), [&](Record& row, int line) {
        // The quantity moves from mnobje to mnreze and their sum stays the same. With 10 in
        // mnobje, a part of 4 leaves 6 and 4, and a part of 12 moves just the 10. Without parts,
        // each line moves whole.
        const Decimal quantity = std::min(quantityFor(parts, line, row[skpzhb::mnobje]), row[skpzhb::mnobje]);
        row.add(skpzhb::mnobje, -quantity).add(skpzhb::mnreze, quantity);
    });
}

bool Bookkeeper::permit(const DocumentNumber& order, const Parts& parts) {
    return change(order, linesOf(parts), [&](Record& row, int line) {
        // The namespace is needed, since inside the class the plain name would find this method. A
        // line without a part is permitted in its full quantity.
        tavelorn::permit(row, quantityFor(parts, line, row[skpzhb::mnoz]));
    });
}

void Bookkeeper::redate(const DocumentNumber& document, Date date) {
    const Unit own = unitOf(document);
    // The header and its ledger lines change in one transaction, so they cannot end up with
    // different dates.
    GuardedTransaction transaction(firm_);
    Cursor headers = openHeaders(own);
    headers.seek(document);
    headers.update({{sypohb::phdat, date}}, WriteContext(own));
    Cursor ledger = own.open(uckohb::table, "doklad");
    for (const Record& line : ledger.startingWith(document)) {
        // Lines that already have the date are not written again.
        if (line[uckohb::datum] != date)
            ledger.update({{uckohb::datum, date}}, WriteContext(own));
    }
    transaction.commit();
}

// Reading

void Bookkeeper::changeHeader(const DocumentNumber& document, const Changes& fields) {
    Cursor headers = openHeaders(unitOf(document));
    if (!headers.seek(document))
        throw Error("Doklad " + document.text() + " neexistuje.");
    // This writes the header alone: the items are not saved again and lastSave_ stays as it was.
    headers.update(fields);
}

Record Bookkeeper::header(const DocumentNumber& document) const {
    Cursor headers = openHeaders(unitOf(document));
    if (!headers.seek(document))
        throw Error("Doklad " + document.text() + " neexistuje.");
    return headers.record();
}

std::vector<Record> Bookkeeper::lines(const DocumentNumber& document) const {
    const Unit own = unitOf(document);
    std::vector<Record> rows = openItems(own, itemKindOf(own)).startingWith(document).records();
    // In modules with ispres the receiving rows are dropped, so line numbers count the issues
    // alone. Whoever passes a line number or a Part relies on this same order.
    if (own.moduleRow()[symods::ispres])
        std::erase_if(rows, [](const Record& row) { return row[skpzhb::skstr]; });
    return rows;
}

Record Bookkeeper::request(const DocumentNumber& document, int line) const {
    return requestOf(unitOf(document), lines(document).at(line)[skpzhb::cislopz]);
}

Decimal Bookkeeper::balance(const QString& account) const {
    Decimal balance;
    // The account is a prefix: 31 adds up all the accounts that begin with 31.
    for (const Record& line : unit("UC").open(uckohb::table, "ucetno").startingWith(Prefix{account})) {
        const bool counts =
            !line[uckohb::zruseno] && !QStringList{"W", "X", "Y"}.contains(line[uckohb::pricina]);
        // Debits add and credits subtract. Cancelled lines and those with the reasons W, X and Y
        // are left out.
        if (counts)
            balance += line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka];
    }
    return balance;
}

QStringList Bookkeeper::postings(const DocumentNumber& document) const {
    QStringList texts;
    // Unlike balance(), this lists the document's lines with no filter, cancelled ones included. A
    // text reads as reason, side, account and amount, with the open item in braces where there is
    // one.
    for (const Record& line : unitOf(document).open(uckohb::table, "doklad").startingWith(document)) {
        const DocumentNumber openItem = line[uckohb::saldo];
        texts << line[uckohb::pricina] + (line[uckohb::ucstr] ? " Dr " : " Cr ") + line[uckohb::ucetno] +
                     " " + line[uckohb::castka].toString(2) +
                     (openItem.isEmpty() ? "" : " {" + openItem.text() + "}");
    }
    // Sorted, so that an expected list need not follow the order of posting.
    texts.sort();
    return texts;
}

Record Bookkeeper::state(const QString& kod, const QString& lokace) const {
    Cursor states = unit("SK").open(skstlo::table, "kod");
    states.seek(lokace, kod);
    return states.record();
}

Decimal Bookkeeper::stock(const QString& kod, const QString& lokace) const {
    return state(kod, lokace)[skstlo::stav];
}

QStringList Bookkeeper::layers(const QString& kod, const QString& lokace) const {
    QStringList texts;
    // The texts keep the order of the fifo index, unlike the sorted postings, since the order of
    // the layers is part of the result. Five pieces left at a value of 50.00 with serial number A1
    // read 5 / 50.00 #A1.
    for (const Record& layer : unit("SK").open(skrohb::table, "fifo").startingWith(lokace, kod, "T", "A")) {
        const QString number = layer[skrohb::scislo];
        texts << layer[skrohb::zbyva].toString() + " / " + layer[skrohb::zbcena].toString(2) +
                     (number.isEmpty() ? "" : " #" + number);
    }
    return texts;
}

Decimal Bookkeeper::stockValue() const {
    // Sums over all locations and items the same remaining value that layers() shows for each
    // layer.
    return unit("SK").open(skrohb::table).all().sum(skrohb::zbcena);
}

} // namespace tavelorn
