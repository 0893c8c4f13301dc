/*
 * Takes the product entered in a document header and builds the header's product fields, the head
 * row and, for a production, the components. V_KODSEST sends a production with a source order to
 * productOfOrder(); every other case needs a stock card and goes on to productOfSets(). Both work
 * on the one edited document and partly through registry functions, which are handed the form
 * set's name, so the order of header changes, calls and row searches matters.
 */
#include "documents/fields/header/product.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/header/header_context.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "pricing/lines/components.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

// None when the code has no card: V_KODSEST then refuses the product, while productOfOrder()
// merely passes over that order item.
std::optional<Record> stockCard(const Unit& unit, const QString& code) {
    Cursor cards = unit.firm().open(skcisl::table.inSet(unit.sets().items), "kod");
    if (!cards.seek(code))
        return std::nullopt;
    return cards.record();
}

void showItemList(EditedDocument& doc, const QString& code, const QString& path, bool onlySets) {
    const Record& header = doc.header();
    GENCISLCLAS("sycisl", {.code = "SKCISL",
                           .caption = "Číselník zboží",
                           .unit = doc.unit().sets().items,
                           .tag = "KOD",
                           .editor = "SKCZED",
                           .filter = onlySets ? "ROZKLAD" : "",
                           .target = path,
                           .start = code,
                           .date = header[sypohb::vystdat],
                           .location = header[sypohb::zlokace]});
}

/// The product's own row among the items of an assembly or a production, received on the supplier side.
std::optional<Record> receivedHeadRow(EditedDocument& doc) {
    // The search runs on a clone with its test cleared, so that a row which the test would hide is
    // still found and the document's own cursor keeps its test.
    Cursor rows = doc.items().clone();
    rows.setTest({});
    for (const Record& row : rows.all()) {
        // `hlav` is asked for before it is read, as the items cursor need not have that field.
        if (row.has(skpzhb::hlav) && row[skpzhb::hlav] && row[skpzhb::skstr])
            return row;
    }
    return std::nullopt;
}

void showItems(const QString& formSet) {
    if (const std::shared_ptr<Window> window = Window::named(formSet)) {
        if (Control* grid = window->find("polozky"))
            grid->refresh();
        window->refresh();
    }
}

void buildHeadRow(const QString& formSet) {
    registry().call("KONTRMONT", {formSet, 1});
}

/// The components that the order stored for the product and that no invoice item has taken yet.
void copyOrderComponents(EditedDocument& doc, const Record& headRow) {
    // Without a components cursor there is nowhere to copy to, and the head row stays as it was
    // built.
    Cursor* copy = doc.components();
    if (!copy)
        return;
    Cursor stored = doc.unit().open(skkomp::table, "cislopz");
    for (const Record& component : stored.startingWith(doc.header()[sypohb::doklno])) {
        if (!component[skkomp::cislouc].isEmpty())
            continue;
        Record row = copy->newRecord().copyFrom(component);
        // The copy is keyed to the new head row; with the key it was stored under, it would not
        // belong to that row.
        row.set(skkomp::cislopz, headRow[skpzhb::cislopz]);
        copy->insert(row);
    }
}

bool productOfSets(EditedDocument& doc, const Record& card, const QString& formSet, bool production) {
    Record& header = doc.header();
    // `kssest` goes back to 1 whenever a product is taken, whatever stood there, and PLNKOMP below
    // is given that 1.
    header.set(sypohb::popsest, card[skcisl::popis]).set(sypohb::kssest, 1);
    const bool hasSet = card[skcisl::rozklad];
    if (!production) {
        if (const std::shared_ptr<Window> window = Window::named(formSet)) {
            if (Control* button = window->find("aktrozklad"))
                button->setVisible(hasSet && Ispris("ROZKLCISL", placeOf(doc.unit())));
        }
        buildHeadRow(formSet);
    } else if (!freshUnitRow(doc.unit())[syjedn::bezdod]) {
        registry().call("PLNOBJDOC", {formSet});
        doc.items().top();
    } else {
        buildHeadRow(formSet);
        // The head row must be built before this search, since PLNKOMP needs its keys; with no
        // such row, no set on the card or no components cursor, nothing is filled.
        if (const std::optional<Record> head = receivedHeadRow(doc); head && hasSet && doc.components())
            PLNKOMP(doc.unit(), header, {*doc.components(), keysOf(*head)}, card[skcisl::kod],
                    header[sypohb::kssest]);
    }
    showItems(formSet);
    return true;
}

bool productOfOrder(EditedDocument& doc, const QString& formSet) {
    Record& header = doc.header();
    Cursor requests = doc.unit().open(skpzhb::table, "cislopz");
    bool offered = false;
    // One stock item (`SK`) whose card has `rozklad` is enough, so the loop stops there; an order
    // without any is refused before the selection is opened.
    for (const Record& item : requests.startingWith(header[sypohb::odoklad])) {
        const std::optional<Record> card =
            item[skpzhb::typ] == u"SK" ? stockCard(doc.unit(), item[skpzhb::kod]) : std::nullopt;
        if (card && (*card)[skcisl::rozklad]) {
            offered = true;
            break;
        }
    }
    if (!offered) {
        Chyba("DOKLAD", 11);
        return false;
    }

    // Kept from before the selection, so that an empty result, which counts as no choice, leaves
    // the header with the product it had.
    const QString kept = header[sypohb::kodsest];
    if (registry().call("VYBERZDOC", {formSet}).isEmpty()) {
        Chyba("DOKLADY", 12);
        header.set(sypohb::kodsest, kept);
        return false;
    }
    if (!freshUnitRow(doc.unit())[syjedn::bezdod]) {
        registry().call("PLNOBJDOC", {formSet});
    } else {
        buildHeadRow(formSet);
        if (const std::optional<Record> head = receivedHeadRow(doc))
            copyOrderComponents(doc, *head);
    }
    doc.items().top();
    showItems(formSet);
    return true;
}

} // namespace

bool V_KODSEST(const QString& product, const QString& path, const QString& formSet, const QString& kind) {
    EditedDocument* doc = documentOf(formSet);
    if (!doc)
        throw Error("Kontrola V_KODSEST patří k dokladu.");
    const bool production = kind.trimmed() == u"VY";
    // With a source order the typed product and the control path are not used: the product comes
    // from the selection.
    if (production && !doc->header()[sypohb::odoklad].isEmpty())
        return productOfOrder(*doc, formSet);

    const std::optional<Record> card = stockCard(doc->unit(), product);
    if (!card) {
        showItemList(*doc, product, path, production);
        Chyba("POLOZKY", 23, {.notice = true});
        return false;
    }
    return productOfSets(*doc, *card, formSet, production);
}

} // namespace tavelorn
