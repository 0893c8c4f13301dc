/*
 * Passes a document on to a carrier order of unit 01 in module OV, either a new one or one that
 * already exists, as the user answers. The new order is opened from the document and given its
 * partner; the existing one is found by device and delivery terms, opened for editing and brought
 * in line item by item. Each item carries the key of the item it came from, which is how a
 * repeated transfer finds it. The changes are made in the order's window, and no save is called
 * here.
 */
#include "workflow/actions/items/carrier_order.h"

#include "core/messages.h"
#include "core/writes/working_copy.h"
#include "documents/fields/header/partner_fill.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/document_windows.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "platform/forms/prompter.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

const QString carrierModule = "OV";
const QString carrierUnit = "01";

/// A window of the order is open already: the user finishes it first.
bool refusedAsOpen(const QString& windowName) {
    // True means refused, with the user already told, so callers just return.
    if (!Window::named(windowName))
        return false;
    // The message takes its text from this variable, which has to live until Chyba() returns.
    const Scope lent{{"vysvetleni", QString("Objednávka %1 je už otevřena.").arg(windowName)}};
    Chyba("SYSTEM", 1);
    return true;
}

/// The customer where the order's device stands, else the carrier unit's own partner.
QString carrierPartner(const Record& order) {
    // A device with a card settles the partner. The unit's own partner is read only when the order
    // has no device, the device unit or its table is not there, or the card is not found.
    const QString device = order[sypohb::vcislo];
    const std::optional<Unit> devices = Unit::find(session().firm(), "SZ", session().currentUnit("SZ"));
    if (!device.isEmpty() && devices && devices->has(szcisl::table)) {
        Cursor cards = devices->open(szcisl::table, "vcislo");
        if (cards.seek(device))
            return cards[szcisl::prkod];
    }
    Cursor units = openTable(syjedn::table, "jednno");
    return units.seek(carrierModule, carrierUnit) ? units[syjedn::prkod] : QString();
}

void newCarrierOrder(const Record& source) {
    // A new order has no number yet, so its window is named with an empty one; the check comes
    // before opening, while that name can only mean another unsaved order.
    const QString name = DocumentCall::windowName(carrierModule, carrierUnit, {});
    if (refusedAsOpen(name))
        return;
    const std::shared_ptr<Window> window =
        openNewDocument(carrierModule, carrierUnit, {.source = source[sypohb::doklad]});
    // Opening can yield no window, or one without an edited document; then nothing is filled in.
    EditedDocument* order = window ? documentOf(*window) : nullptr;
    if (!order)
        return;
    Record& header = order->header();
    if (const QString partner = carrierPartner(header); !partner.isEmpty()) {
        // The code is set first and then passed as changed, so that the rest of the partner's data
        // is filled in for it.
        header.set(sypohb::prkod, partner);
        fillFromPartner(*order, {.code = partner, .unit = header[sypohb::prno], .changed = true});
    } else {
        // Without a partner the header must not name anybody, so what it holds from its making is
        // blanked. Fields that this header does not have are skipped.
        for (const char* field : {"PRKOD", "NAZEV", "ULICE", "MESTO", "PSC", "STAT", "ICO", "DIC", "KOSOBA",
                                  "KONTAKT", "PRNAZEV", "PRULICE", "PRMESTO", "PRPSC", "PRSTAT"}) {
            if (header.has(field))
                header.setValue(field, QString());
        }
    }
    // The order refers back to the document by its number and its date of issue.
    header.set(sypohb::doklno, source[sypohb::doklad].text()).set(sypohb::dokldat, source[sypohb::vystdat]);
    window->refresh();
}

/// The open carrier order of the same device and delivery terms.
std::optional<DocumentNumber> openCarrierOrder(const Record& source) {
    const std::optional<Unit> carrier = Unit::find(session().firm(), carrierModule, carrierUnit);
    if (!carrier)
        return std::nullopt;
    // The prefix is the module and the unit above written together, so it has to change with them.
    // The first order in number order that fits is taken.
    for (const Record& header : carrier->open(sypohb::table, "doklad").startingWith(Prefix{"OV01"})) {
        if (header[sypohb::vcislo] == source[sypohb::vcislo] && header[sypohb::fob] == source[sypohb::fob])
            return header[sypohb::doklad];
    }
    return std::nullopt;
}

/// A carrier order's item made from an item of the document: the same goods, work or text, with the key of
/// the item it came from.
Record carrierItem(EditedDocument& order, const Record& item) {
    Record made = order.items().newRecord();
    // The item gets a key of its own in the order, and the source item's key goes into aradek;
    // addToCarrierOrder() looks there to tell a known item from a new one.
    made.set({{skpzhb::cislopz, order.nextItemKey()},
              {skpzhb::typ, item[skpzhb::typ]},
              {skpzhb::kod, item[skpzhb::kod]},
              {skpzhb::lokace, item[skpzhb::lokace]},
              {skpzhb::popis, item[skpzhb::popis]},
              {skpzhb::mjedn, item[skpzhb::mjedn]},
              {skpzhb::mnoz, item[skpzhb::mnoz]},
              {skpzhb::zeme, item[skpzhb::zeme]},
              {skpzhb::aradek, item[skpzhb::cislopz]},
              {skpzhb::skstr, order.header()[sypohb::skstr]},
              {skpzhb::zmena, true}});
    return made;
}

void addToCarrierOrder(const Unit& unit, const Record& source) {
    const std::optional<DocumentNumber> found = openCarrierOrder(source);
    // An order already open in a window is left alone, as it may hold the user's unsaved changes.
    if (!found || refusedAsOpen(found->text()))
        return;
    const std::shared_ptr<Window> window = openDocument(*found);
    auto* document = dynamic_cast<basedoklad*>(window.get());
    // Editing has to be granted before the first change to the header or the items below; if it is
    // refused, the order is left as it was.
    if (!document || !document->dokledit())
        return;
    EditedDocument& order = document->document();
    order.header()
        .set(sypohb::kodsest, source[sypohb::kodsest])
        .set(sypohb::popsest, source[sypohb::popsest]);
    // Item keys begin with the number of their document, so this prefix picks out exactly the
    // document's items.
    for (const Record& item : unit.open(skpzhb::table, "cislopz").startingWith(source[sypohb::doklad])) {
        Cursor& items = order.items();
        // On the first transfer nothing matches and the items are added. On the next one each is
        // found by its source key, and only location and country are taken over: a quantity of 5
        // in the order stays 5 even if the document now says 8.
        if (items.locate([&](const Record& row) { return row[skpzhb::aradek] == item[skpzhb::cislopz]; })) {
            Record row = items.record();
            order.replaceItem(row.set(skpzhb::lokace, item[skpzhb::lokace])
                                  .set(skpzhb::zeme, item[skpzhb::zeme])
                                  .set(skpzhb::zmena, true));
        } else {
            order.addItem(carrierItem(order, item));
        }
    }
    window->refresh();
}

} // namespace

bool STITOV01(const Unit& unit, const Record& source) {
    const Answer answer = prompter().ask({.text = "Chcete vytvořit novou objednávku na přepravce?",
                                          .title = "Dotaz",
                                          .icon = MessageIcon::Information,
                                          .buttons = {Answer::Ok, Answer::Cancel},
                                          .defaultButton = Answer::Cancel});
    // Cancel does not call the transfer off: any answer but OK goes to the existing order, and
    // Cancel is also the default button. The result is true either way, even when no order was
    // found or its window was already open.
    if (answer == Answer::Ok)
        newCarrierOrder(source);
    else
        addToCarrierOrder(unit, source);
    return true;
}

} // namespace tavelorn
