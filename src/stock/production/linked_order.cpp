/*
 * Ties a production order to the order item it is made for: it builds the header from that order's
 * header, fills the product and its components from the item, and limits how many copies may still
 * be made. headerFromOrderItem writes the item's key to doklno and the order's number to odoklad.
 * leftToMake reads doklno again to add up what other production orders make of the same item, and
 * PLNOBJDOC reads it for the components, so the header has to be in place before plndoc runs. When
 * the link is changed by hand, keepOwnItem decides whether doklno may stay.
 */
#include "stock/production/linked_order.h"

#include "core/access/rights.h"
#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "documents/checks/set_documents.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/long_texts.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "stock/production/production_fill.h"

namespace tavelorn {

namespace {

/// An order item's key is the order's number and the item's own eight places.
constexpr int itemKeyWidth = 20;
/// The production specification stands in the texts 20 to 37.
constexpr int specificationStart = 20, specificationCount = 17;

// Both fields serve to pair two items of one order: companionOf wants the same zeme and a
// different kind. An SK item with the code K100 has the kind SKK, one with the code M200 the kind
// SKM.
struct OrderItem {
    QString zeme;
    QString kind; // the item's type and the first letter of its code
};

/// The components that the order item `key` keeps for itself, onto the product row `head`, each line number
/// raised by `offset`.
void appendComponents(EditedDocument& order, const QString& key, const QString& head, int offset) {
    Cursor* target = order.components();
    if (!target)
        return;
    Cursor components = order.unit().open(skkomp::table, "cislopz");
    for (const Record& row : components.startingWith(Prefix{key}).records()) {
        // The exact comparison after the prefix search keeps out rows whose key merely begins with
        // `key`. Cancelled rows and rows with cislouc filled are left out, as in PLNOBJKOMP.
        if (row[skkomp::zruseno] || !row[skkomp::cislouc].isEmpty() || row[skkomp::cislopz] != key)
            continue;
        // The product row's key in cislopz is what attaches the copy to that row.
        target->insert(target->newRecord().copyFrom(row).set(
            {{skkomp::cislopz, head}, {skkomp::detno, row[skkomp::detno] + offset}, {skkomp::zmena, true}}));
    }
}

/// The first other stock item of the same order for the same `zeme` that is of another kind.
std::optional<QString> companionOf(const Unit& unit, const QString& key, const OrderItem& item) {
    Cursor requests = unit.open(skpzhb::table, "cislopz");
    // The first 12 places of an item key are the order's number (20 less the item's own 8), so the
    // search stays within one order. The first match in key order wins.
    for (const Record& row : requests.startingWith(Prefix{key.left(DocumentNumber::width)}).records()) {
        const QString own = row[skpzhb::cislopz];
        const QString kind = QString(row[skpzhb::typ]) + QString(row[skpzhb::kod]).left(1);
        if (own != key && !row[skpzhb::zruseno] && row[skpzhb::zeme] == item.zeme &&
            row[skpzhb::typ] == u"SK" && kind != item.kind)
            return own;
    }
    return std::nullopt;
}

/// The product, its quantity and due date from the order item; what the item is, for its companion.
OrderItem productFromItem(EditedDocument& order, const QString& source) {
    Record& header = order.header();
    Cursor requests = order.unit().open(skpzhb::table, "cislopz");
    // A missing item is reported but does not stop plndoc: the header keeps its product, quantity
    // and date, and a blank zeme with the kind SKK goes on to companionOf.
    if (!requests.seek(source)) {
        Chyba("SYSTEM", 4);
        return {"  ", "SKK"};
    }
    const QString code = requests[skpzhb::kod];
    // A function named in IMPKODFCE may turn the item's code into another product code. The kind
    // returned below still uses the code as the item has it, because companionOf compares it with
    // unconverted codes.
    const QString convert = IsprisText("IMPKODFCE", placeOf(order.unit())).trimmed();
    header.set(sypohb::kodsest,
               convert.isEmpty() ? code : registry().call(convert, {Value(code)}).toDisplay());
    header.set(sypohb::popsest, requests[skpzhb::popis])
        .set(sypohb::kssest, requests[skpzhb::mnoz])
        .set(sypohb::spldat, requests[skpzhb::datusk]);
    return {requests[skpzhb::zeme], QString(requests[skpzhb::typ]) + code.left(1)};
}

/// The key of the product row among the working copy, whatever the grid shows.
std::optional<QString> headRow(EditedDocument& order) {
    Cursor rows = order.items().clone();
    rows.setTest(nullptr);
    if (!rows.locate([](const Record& row) { return row[skpzhb::hlav] && row[skpzhb::skstr]; }))
        return std::nullopt;
    return rows.record().padded(skpzhb::cislopz);
}

} // namespace

bool headerFromOrderItem(EditedDocument& order, const QString& key, bool receipt) {
    if (key.trimmed().isEmpty())
        return Chyba("SYMODS", 5), false;
    Database& firm = order.unit().firm();
    // Places 1 and 2 of the key are the module, 3 and 4 the unit. This is the received order's
    // unit, not the production unit that `order` belongs to.
    const std::optional<Unit> orders = Unit::find(firm, key.left(2), key.mid(2, 2));
    if (!orders)
        return Chyba("SYSTEM", 4), false;
    Cursor headers = openHeaders(*orders);
    const DocumentNumber number(key);
    if (!headers.seek(number))
        return Chyba("SYMODS", 1), false;
    const Record& own = order.unit().row();
    const Record& theirs = orders->row();
    // A setting of 0 gives false, 1 gives true, and other values leave the side to `receipt`. With
    // stavstr 0, skstr 2 and receipt true, ucstr becomes false and skstr true.
    const auto side = [receipt](int setting) { return setting == 0 ? false : setting == 1 ? true : receipt; };
    Record header = headers.record();
    header.set(sypohb::doklad, DocumentNumber()).set(sypohb::vsymbol, "").set(sypohb::odoklad, number);
    header.set(sypohb::doklno, key.left(itemKeyWidth)).set(sypohb::ucetno, own[syjedn::ucetno]);
    for (const Field<Decimal> amount :
         {sypohb::devcastka, sypohb::castka, sypohb::dph, sypohb::mdcastka, sypohb::dalcastka,
          sypohb::nevyrov, sypohb::devnevyrov, sypohb::devuhraz, sypohb::devpouzit, sypohb::uhraz,
          sypohb::pouzit, sypohb::cislodokl})
        header.set(amount, 0);
    header.set(sypohb::dphkod, own[syjedn::dphkod]);
    // The received order's unit decides kodp; the production unit's value is only the fallback for
    // a blank one.
    header.set(sypohb::kodp,
               theirs[syjedn::kodp].trimmed().isEmpty() ? own[syjedn::kodp] : theirs[syjedn::kodp]);
    header.set(sypohb::ucstr, side(own[syjedn::stavstr])).set(sypohb::skstr, side(own[syjedn::skstr]));
    if (own[syjedn::povstre] && !own[syjedn::stredisko].isEmpty())
        header.set(sypohb::stredisko, own[syjedn::stredisko]);
    header.set(sypohb::vystdat, session().gdatum).set(sypohb::spldat, header[sypohb::phdat]);
    // The currency is that of the ledger unit named in the received order's unit. If that unit is
    // not found, the currency copied with the header stays.
    if (const std::optional<Unit> ledger = Unit::find(firm, "UC", theirs[syjedn::ucno]))
        header.set(sypohb::mena, ledger->row()[syjedn::mena]);
    // The only write to the order, after the last refusal, so a false result leaves its header as
    // it was.
    order.header() = header;
    return true;
}

void plndoc(EditedDocument& order, const QString& source, const OrderFill& fill) {
    if (source.trimmed().isEmpty())
        return;
    const Unit& unit = order.unit();
    const RightPlace place = placeOf(unit);
    // A value in `fill` wins over the unit's bezdod. When the outcome is false, PLNOBJDOC makes
    // the items and nothing below runs, neither the texts nor KONTRMONT.
    if (!fill.bezdod.value_or(bool(unit.row()[syjedn::bezdod]))) {
        PLNOBJDOC(order);
        return;
    }
    const OrderItem item = productFromItem(order, source);
    const std::optional<QString> companion = companionOf(unit, source, item);
    const DocumentNumber orderId(source);
    nactidesc(order, "A", 1, 4, TextStorage::Derived, orderId);
    if (!Ispris("BLOKSPEC", place)) {
        const QString block = IsprisText("TYPSPEC", place).trimmed().left(1);
        nactidesc(order, block.isEmpty() ? "V" : block, specificationStart, specificationCount,
                  TextStorage::Split, orderId);
    }
    KONTRMONT(order, true);
    // Looked up only after KONTRMONT has run. Without a product row there is no key to attach
    // components to, and none are copied.
    if (const std::optional<QString> head = headRow(order)) {
        appendComponents(order, source, *head, 0);
        if (companion && Ispris("KORVADINE", place))
            appendComponents(order, *companion, *head, 100);
    }
    // Runs once the product and its components are in place, and gets the product code after any
    // conversion by IMPKODFCE.
    if (const QString after = IsprisText("IMPPOLFCE", place).trimmed(); !after.isEmpty())
        registry().call(after, {Value(QString(order.header()[sypohb::kodsest]))});
    if (Ispris("PLNKOMP", place))
        PLNOBJDOC(order);
}

namespace {

// `quantity` must be above zero, which both callers test first. A rest of 12 with 5 per order
// gives 2; a rest of 2, or one below zero, still gives 1.
int copiesThatFit(Decimal rest, Decimal quantity) {
    return std::clamp((rest / quantity).toInt(), 1, 999);
}

} // namespace

std::optional<Decimal> leftToMake(EditedDocument& order) {
    const Record& header = order.header();
    const QString item = QString(header[sypohb::doklno]).trimmed();
    // A shorter doklno is not a full item key, so there is nothing to count against and the
    // callers set no limit.
    if (item.size() < itemKeyWidth)
        return std::nullopt;
    Cursor requests = order.unit().open(skpzhb::table, "cislopz");
    const Decimal asked = requests.seek(item) ? requests[skpzhb::mnoz] : Decimal(0);
    // Counted for the one item: another product of the same order is made by orders of its own.
    Cursor headers = openHeaders(order.unit());
    Decimal made;
    for (const Record& other : headers.startingWith(Prefix{order.unit().module()}).records()) {
        // The order itself is left out, so that saving a stored order again does not count its
        // quantity twice. With 10 asked and other orders of 4 and 3, 3 are left; the result is
        // negative when more was made than asked.
        if (QString(other[sypohb::doklno]).trimmed() == item && other[sypohb::doklad] != order.number())
            made += other[sypohb::kssest];
    }
    return asked - made;
}

void limitCopies(EditedDocument& order, int& copies) {
    const Decimal quantity = order.header()[sypohb::kssest];
    const std::optional<Decimal> rest = quantity > 0 ? leftToMake(order) : std::nullopt;
    if (!rest)
        return;
    // Told even when `copies` is already 1, since a single order exceeds the rest. The quantity
    // itself is not lowered here.
    if (*rest < quantity) {
        Chyba("ULOZENI", 26);
        copies = 1;
    } else if (*rest < quantity * copies) {
        // With 5 per order, 4 copies and 12 left, the 20 wanted are too many and `copies` drops to
        // 2. With exactly 20 left nothing changes.
        Chyba("ULOZENI", 26);
        copies = copiesThatFit(*rest, quantity);
    }
}

int mostCopies(EditedDocument& order) {
    const Decimal quantity = order.header()[sypohb::kssest];
    // Skipping a quantity of zero or below also keeps a zero divisor out of copiesThatFit.
    const std::optional<Decimal> rest = quantity > 0 ? leftToMake(order) : std::nullopt;
    return rest ? copiesThatFit(*rest, quantity) : 999;
}

namespace {

/// What the order made for an order item keeps of it: its key, while the key is of the linked order.
void keepOwnItem(Record& header) {
    const QString item = QString(header[sypohb::doklno]).trimmed();
    // An item key begins with its order's number, so a prefix comparison tells whose item it is.
    // Shorter texts are not item keys and stay.
    if (item.size() >= itemKeyWidth && !item.startsWith(header[sypohb::odoklad].text()))
        header.set(sypohb::doklno, QString());
}

bool isService(const QString& module) {
    Cursor modules = openTable(symods::table, "kod");
    return modules.seek(module) && QString(modules[symods::typm]).trimmed() == u"S";
}

} // namespace

Items linkableModules() {
    Cursor modules = openTable(symods::table, "kod");
    modules.setTest([](const Record& row) {
        const QString kind = QString(row[symods::typm]).trimmed();
        return (kind == u"O" || kind == u"S") && int(row[symods::skstr]) == 0;
    });
    return Items::of(modules, {symods::kod, symods::jmeno});
}

DocumentOffer linkableDocuments(const QString& module, const QString& unit, const QString& partner) {
    Cursor modules = openTable(symods::table, "kod");
    // An unknown module yields a new, empty record, so no condition is added and the default
    // column list applies.
    const Record row = modules.seek(module) ? modules.record() : modules.newRecord();
    QStringList terms{"doklad = _jednotka"};
    if (!partner.trimmed().isEmpty())
        terms << "prkod + prno = _partner";
    // The brackets keep an OR inside kontfiltr from loosening the terms that are joined with AND.
    if (const QString own = QString(row[symods::kontfiltr]).trimmed(); !own.isEmpty())
        terms << "(" + own + ")";
    DocumentOffer offer{.unit = module + unit, .headers = headersOfUnit(module, unit)};
    offer.select = QString(row[symods::sqlpole]).trimmed();
    if (offer.select.isEmpty())
        offer.select = "CISLODOKL AS CISLO,DOKLAD,VYSTDAT,PRKOD,DEVCASTKA,DEVUHRAZ";
    // Takes the alias after the last AS, or the whole text where there is none: "CISLODOKL AS
    // CISLO" shows CISLO. The split is at every comma, so an expression in sqlpole must not
    // contain one.
    for (const QString& column : offer.select.split(u','))
        offer.shown << column.section(" AS ", -1, -1, QString::SectionCaseInsensitiveSeps).trimmed();
    offer.condition = Formula(terms.join(" AND ")).with("_jednotka", module + unit).with("_partner", partner);
    return offer;
}

void linkDocument(EditedDocument& order, const Record& linked) {
    Record& header = order.header();
    const DocumentNumber number = linked[sypohb::doklad];
    header.set(sypohb::odoklad, number);
    for (const Field<QString> field :
         {sypohb::prno, sypohb::prkod, sypohb::nazev, sypohb::ulice, sypohb::mesto, sypohb::psc, sypohb::stat,
          sypohb::prnazev, sypohb::prulice, sypohb::prmesto, sypohb::prpsc, sypohb::prstat})
        header.set(field, linked[field]);
    if (header[sypohb::projekt].trimmed().isEmpty())
        header.set(sypohb::projekt, linked[sypohb::projekt]);
    if (!Ispris("BLOKPOPIS", placeOf(order.unit())))
        header.set(sypohb::popis, linked[sypohb::popis]);
    if (isService(number.module()))
        for (const auto field : {sypohb::kodsest, sypohb::popsest, sypohb::komosest})
            header.set(field, linked[field]);
    // Has to come after odoklad is set above, because it compares doklno with the new link.
    keepOwnItem(header);
}

void unlinkDocument(EditedDocument& order) {
    order.header().set(sypohb::odoklad, DocumentNumber());
    keepOwnItem(order.header());
}

} // namespace tavelorn
