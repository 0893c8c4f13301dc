/*
 * Turns one kind of mailing on a received order into a production order of unit VY04. The reading
 * functions list the order's types, the components of a type and the materials for a quantity;
 * makeMailingOrder takes a type with its finished materials, fills the new order's header from the
 * received item, puts the materials in as its lines and saves it. The received item is raised
 * last, in a transaction of its own, so a refused save leaves it as it was.
 */
#include "cards/mailing/mailing_orders.h"

#include "core/access/rights.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "core/writes/write_context.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "stock/production/linked_order.h"
#include "stock/production/production_order.h"

namespace tavelorn {
namespace {

const QString mailingUnit = "04";

Unit productionUnit(Database& firm) {
    std::optional<Unit> unit = Unit::find(firm, "VY", mailingUnit);
    if (!unit)
        throw Error("Firma nemá jednotku VY" + mailingUnit + " pro mailing.");
    return *unit;
}

/// A new material line of the order at the mailing's location.
Record materialLine(EditedDocument& order, const MailingMaterial& material, const QString& location) {
    const Record& header = order.header();
    Cursor stock = order.unit().open(skcisl::table, "kod");
    // A material that the stock list does not have still gets its line, only with an empty MJEDN.
    const bool known = stock.seek(material.kod);
    Record line = order.items().newRecord();
    line.set(skpzhb::cislopz, order.nextItemKey());
    line.set({{skpzhb::typ, "SK"},
              {skpzhb::lokace, location},
              {skpzhb::kod, material.kod},
              {skpzhb::popis, material.popis},
              {skpzhb::mjedn, known ? QString(stock[skcisl::mjedn]) : QString()},
              {skpzhb::datum, header[sypohb::vystdat]},
              {skpzhb::datusk, header[sypohb::phdat]},
              {skpzhb::stredisko, header[sypohb::stredisko]},
              {skpzhb::projekt, header[sypohb::projekt]},
              {skpzhb::prkod, header[sypohb::prkod]},
              {skpzhb::prno, header[sypohb::prno]},
              {skpzhb::mnoz, material.mnoz},
              {skpzhb::mnobje, material.mnoz},
              {skpzhb::zmena, true}});
    return line;
}

/// The mailing type's item on the received order raised by what its production order makes.
void raiseOrderedItem(Database& firm, const QString& itemKey, const Decimal& quantity) {
    // An item key that leads to no unit of the firm raises nothing.
    const std::optional<Unit> orders = Unit::of(firm, DocumentNumber(itemKey));
    if (!orders)
        return;
    Cursor items = orders->open(skpzhb::table, "CISLOPZ");
    GuardedTransaction transaction(firm);
    if (!items.seek(itemKey))
        throw Error("Položka " + itemKey.trimmed() + " objednávky mailingu již není.");
    // Both amounts rise by the same quantity, so their difference is kept: MNOZ 500 and MNOBJE 300
    // raised by 200 become 700 and 500.
    Record raised = items.record();
    raised.set(skpzhb::mnoz, raised[skpzhb::mnoz] + quantity).set(skpzhb::mnobje, raised[skpzhb::mnobje] + quantity);
    MainEdit(items, raised, WriteContext(*orders));
    transaction.commit();
}

} // namespace

bool isMailingOrder(const DocumentNumber& order) {
    // The first four characters of the number decide: one that begins with "OP01" passes, one with
    // "OP02" does not.
    const QString unit = order.text().left(4);
    return unit == u"OP01" || unit == u"OP04";
}

std::vector<MailingType> mailingTypes(const Unit& orders, const DocumentNumber& order) {
    std::vector<MailingType> types;
    // Cancelled lines, lines of another TYP and codes without a leading "M" are passed over, so an
    // order with none of the right kind gives an empty list.
    for (const Record& item : orders.open(skpzhb::table, "CISLOPZ").startingWith(order)) {
        if (item[skpzhb::typ] == u"SK" && item[skpzhb::kod].startsWith(u'M') && !item[skpzhb::zruseno])
            types.push_back({item[skpzhb::cislopz], item[skpzhb::kod], item[skpzhb::popis], item[skpzhb::zeme]});
    }
    return types;
}

std::vector<MailingComponent> mailingComponents(const Unit& orders, const QString& itemKey,
                                                TiedComponents tied) {
    std::vector<MailingComponent> components;
    Cursor stock = orders.open(skcisl::table, "kod");
    for (const Record& component : orders.open(skkomp::table, "CISLOPZ").startingWith(itemKey)) {
        // A component counts as tied when its CISLOUC is filled, which matters only when Left is
        // asked for; a cancelled one drops out either way.
        if (component[skkomp::zruseno] ||
            (tied == TiedComponents::Left && !component[skkomp::cislouc].isEmpty()))
            continue;
        const QString kod = component[skkomp::kod];
        // Without a stock item the code stands in for the description, and `known` lets the caller
        // tell the two cases apart.
        const bool known = stock.seek(kod);
        components.push_back({kod, known ? QString(stock[skcisl::popis]) : kod, component[skkomp::koment],
                              component[skkomp::mnoz], known});
    }
    return components;
}

std::vector<MailingMaterial> mailingMaterials(const Unit& orders, const QString& itemKey, const Decimal& quantity) {
    std::vector<MailingMaterial> materials;
    for (const MailingComponent& component : mailingComponents(orders, itemKey)) {
        // The specification text wins. The stock description is used only when that text is empty
        // and the stock item exists; with neither, the line's description stays empty instead of
        // repeating the code.
        const QString popis = component.koment.isEmpty() && component.known ? component.popis : component.koment;
        // The need grows with the quantity: 200 pieces at 0.5 each give a line of 100.
        materials.push_back({component.kod, popis.left(50), quantity * component.perPiece});
    }
    return materials;
}

QString mailingSerial(const QString& project, const QString& suffix) {
    return project.trimmed() + " " + suffix.trimmed();
}

QString mailingLocation(Database& firm) {
    const QString location =
        IsprisText("VYMAILLOK", {.module = "VY", .unit = mailingUnit, .firm = &firm}).trimmed();
    return location.isEmpty() ? QString("SD") : location;
}

std::optional<DocumentNumber> makeMailingOrder(Database& firm, const MailingOrder& mailing) {
    EditedDocument order(productionUnit(firm));
    const QString itemKey = mailing.type.cislopz;
    const DocumentNumber received(itemKey);
    order.impdoklad = received;
    nactinova(order, {.takeOver = [&itemKey](EditedDocument& made, const DocumentNumber&, bool receipt) {
                          return headerFromOrderItem(made, itemKey, receipt);
                      }});
    // The header must name the received order as its ODOKLAD. If it does not, the takeover has not
    // produced the wanted header, and the function ends before it fills in or saves anything.
    if (order.header()[sypohb::odoklad] != received)
        return std::nullopt;
    Record& header = order.header();
    // Only locations that the takeover left empty get "01"; filled ones are kept.
    for (const Field<QString> location : {sypohb::zlokace, sypohb::dolokace}) {
        if (header[location].isEmpty())
            header.set(location, "01");
    }
    // What the order makes is the mailing type itself, in the quantity asked for, with its code
    // cut to 15 characters.
    header.set(sypohb::kodsest, mailing.type.kod.left(15))
        .set(sypohb::popsest, mailing.type.popis)
        .set(sypohb::kssest, mailing.quantity);
    order.newCopies();
    // The production unit may keep the product's components as its specification only; the mailing's
    // materials are its own lines, whatever the unit says.
    plndoc(order, itemKey, {.bezdod = false});
    // Whatever lines plndoc has put in are removed, first line by first line until top() finds
    // none. The caller's materials replace them, since they may carry amounts adjusted by hand.
    Cursor& lines = order.items();
    while (lines.top())
        lines.remove();
    const QString location = mailingLocation(firm);
    for (const MailingMaterial& material : mailing.materials)
        order.addItem(materialLine(order, material, location));
    header.set(sypohb::vcislo, mailingSerial(mailing.project, mailing.type.zeme));
    if (!vydoklad01::productionSaving().save(order).saved())
        return std::nullopt;
    raiseOrderedItem(firm, itemKey, mailing.quantity);
    return order.number();
}

} // namespace tavelorn
