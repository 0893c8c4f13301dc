#include "core/access/rights.h"
#include "core/context/shared_tables.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/framework/document_opening.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/sydesc.h"
#include "handles/sypohb.h"
#include "platform/formula/variables.h"
#include "stock/production/from_orders.h"

namespace tavelorn {

namespace {

/// What the product row can still give up: neither below what was received nor below what was invoiced.
Decimal openQuantity(const Record& row) {
    return std::min(row[skpzhb::mnoz] - row[skpzhb::dodano], row[skpzhb::mnoz] - row[skpzhb::mnozuc]);
}

/// A decrease comes off the highest level first, each level at most to nothing; what is left past the
/// ordered quantity is no level's.
void lowerLevels(Record& row, Decimal decrease) {
    for (const Field<Decimal> level : {skpzhb::mnpovo, skpzhb::mnblok, skpzhb::mnreze, skpzhb::mnobje}) {
        const Decimal taken = std::min(decrease, std::max(row[level], Decimal(0)));
        row.set(level, row[level] - taken);
        decrease -= taken;
    }
}

/// The product row's components of one source become those the order item `item` keeps: its own below line
/// 100, those of a sister item (`offset` 100) above it.
void copyComponents(const Unit& production, const QString& item, const QString& head, int offset) {
    const auto ours = [offset](int line) { return offset == 0 ? line < 100 : line > 100; };
    Cursor components = production.open(skkomp::table, "cislopz");
    std::vector<Record> sources;
    for (const Record& row : components.startingWith(Prefix{item}).records()) {
        if (row[skkomp::cislopz] == item && row[skkomp::cislouc].isEmpty() && !row[skkomp::zruseno])
            sources.push_back(
                Record(row).set(skkomp::cislopz, head).set(skkomp::detno, row[skkomp::detno] + offset));
    }
    for (const Record& row : components.startingWith(Prefix{head})) {
        if (row[skkomp::cislopz] == head && !row[skkomp::zruseno] && ours(row[skkomp::detno]))
            components.remove();
    }
    for (const Record& source : sources)
        components.insert(source);
}

/// The first other live stock item of the order for the same `zeme` whose code begins with another letter.
std::optional<QString> sisterOf(const Unit& orders, const Record& request) {
    Cursor requests = orders.open(skpzhb::table, "cislopz");
    const QString key = request[skpzhb::cislopz];
    const QString letter = QString(request[skpzhb::kod]).left(1);
    for (const Record& row : requests.startingWith(DocumentNumber(key))) {
        if (row[skpzhb::cislopz] != key && !row[skpzhb::zruseno] &&
            row[skpzhb::zeme] == request[skpzhb::zeme] && row[skpzhb::typ] == u"SK" &&
            QString(row[skpzhb::kod]).left(1) != letter)
            return QString(row[skpzhb::cislopz]);
    }
    return std::nullopt;
}

/// The production order's specification, its texts of block "V", becomes the order's.
void copySpecification(const Unit& orders, const DocumentNumber& order, const Unit& production,
                       const DocumentNumber& made) {
    Cursor source = orders.open(sydesc::table, "doklad");
    const std::vector<Record> texts = source.startingWith(order, Prefix{"V"}).records();
    Cursor target = production.open(sydesc::table, "doklad");
    while (target.seek(made, Prefix{"V"}))
        MainDele(target);
    for (const Record& text : texts)
        target.insert(Record(text).set(sydesc::doklad, made));
}

/// The product row's serial-number row not yet invoiced follows its quantity.
void followSerials(const Unit& production, const QString& head, Decimal applied,
                   const WriteContext& context) {
    Cursor serials = production.open(skschb::table, "cislopz");
    for (const Record& row : serials.startingWith(Prefix{head})) {
        if (row[skschb::cislopz] != head || !row[skschb::cislouc].isEmpty() || row[skschb::zruseno])
            continue;
        // The rules take this for a change of the quantity made, not for a service of the piece.
        const Scope flags{{"servisni_stav", 0}, {"vysledek", true}};
        serials.update({{skschb::mnoz, row[skschb::mnoz] + applied}}, context);
        return;
    }
}

} // namespace

bool AKTUALIZUJMNOZSTVINAVP(const DocumentNumber& production, Decimal difference, const QString& item) {
    Database& firm = session().firm();
    const std::optional<Unit> unit = Unit::of(firm, production);
    const std::optional<Unit> orders = Unit::of(firm, DocumentNumber(item));
    if (!unit || !orders)
        return true;
    Cursor orderHeaders = openHeaders(*orders);
    Cursor headers = openHeaders(*unit);
    if (!orderHeaders.seek(DocumentNumber(item)) || !headers.seek(production))
        return true;
    const Record order = orderHeaders.record();
    Cursor requests = orders->open(skpzhb::table, "cislopz");
    if (!requests.seek(item))
        return true;
    const Record request = requests.record();
    Cursor rows = unit->open(skpzhb::table, "cislopz");
    bool found = false;
    for (const Record& row : rows.startingWith(production)) {
        if (row[skpzhb::hlav] && row[skpzhb::skstr] && !row[skpzhb::zruseno] &&
            row[skpzhb::mnoz] - row[skpzhb::dodano] > 0 && row[skpzhb::mnoz] - row[skpzhb::mnozuc] > 0) {
            found = true;
            break;
        }
    }
    if (!found)
        return true;
    Record main = rows.record();
    const Decimal applied = difference > 0 ? difference : std::max(difference, -openQuantity(main));

    const WriteContext context(*unit, production);
    GuardedTransaction transaction(firm);
    followSerials(*unit, main[skpzhb::cislopz], applied, context);
    copyComponents(*unit, item, main[skpzhb::cislopz], 0);
    if (Ispris("KORVADINE", placeOf(*unit)))
        if (const std::optional<QString> sister = sisterOf(*orders, request))
            copyComponents(*unit, *sister, main[skpzhb::cislopz], 100);
    copySpecification(*orders, DocumentNumber(item), *unit, production);
    main.set(skpzhb::popis, request[skpzhb::popis])
        .set(skpzhb::datusk, request[skpzhb::datusk])
        .set(skpzhb::mnoz, main[skpzhb::mnoz] + applied);
    if (applied > 0)
        main.set(skpzhb::mnobje, main[skpzhb::mnobje] + applied);
    else
        lowerLevels(main, -applied);
    MainEdit(rows, main, context);

    Record header = headers.record();
    header.set(sypohb::kssest, header[sypohb::kssest] + applied);
    for (const auto field : {sypohb::prkod, sypohb::prno, sypohb::nazev, sypohb::ulice, sypohb::mesto,
                             sypohb::psc, sypohb::stat, sypohb::prnazev, sypohb::prulice, sypohb::prmesto,
                             sypohb::prpsc, sypohb::prstat, sypohb::ico, sypohb::dic, sypohb::projekt})
        header.set(field, order[field]);
    header.set(sypohb::vcislo,
               QString(order[sypohb::projekt]).trimmed() + " " + QString(request[skpzhb::zeme]).trimmed());
    header.set(sypohb::spldat, request[skpzhb::datusk]).set(sypohb::popsest, request[skpzhb::popis]);
    MainEdit(headers, header, context);
    transaction.commit();
    return true;
}

} // namespace tavelorn
