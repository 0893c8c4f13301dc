/*
 * Drives the document window in which a product is assembled from components or dismantled into
 * them. The header holds the product, its quantity and the location, while the items hold the
 * component rows plus one head row for the product, which listsItem() keeps out of the grid. The
 * location passes between documents through session().gsklokace: loading or choosing one stores
 * it, and a new document starts from it. aktrozklad() turns the product's breakdown into component
 * rows, and only works while the document is edited on its copies.
 */
#include "stock/assembly/assembly.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/checks/set_documents.h"
#include "documents/fields/header/header_field.h"
#include "documents/framework/item_grid.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "pricing/lines/line_quantity.h"
#include "stock/assembly/set_components.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

/// The product's quantity, whose hook is given the product and, for a dismantling, the location whose stock
/// must cover it.
class jmkssest : public Fluent<jmkssest, HeaderTextBox> {
protected:
    // An assembly passes an empty location, so only a dismantling names the place where the
    // product must be in stock.
    std::vector<Value> hookArguments() override {
        const Record& head = header();
        const QString location = head[sypohb::skstr] ? QString(head[sypohb::zlokace]) : QString();
        return {value(), Value(QString(head[sypohb::kodsest])), Value(location)};
    }
};

/// The product must be named, in a quantity that is not 0 nor below it (ULOZENI 17, 27 and 23).
CheckResult checkProduct(EditedDocument& document) {
    // The first failing test decides the message, so a document with neither product nor quantity
    // reports 17 and not 27. A result of 0 means that the check passed.
    const Record& header = document.header();
    if (header[sypohb::kodsest].isEmpty())
        return 17;
    if (header[sypohb::kssest].isZero())
        return 27;
    if (header[sypohb::kssest] < 0)
        return 23;
    return 0;
}

std::optional<Record> headRow(const Cursor& rows) {
    // The search runs on a clone so that the caller's cursor keeps its row.
    Cursor all = rows.clone();
    for (const Record& row : all.all()) {
        if (row[skpzhb::hlav])
            return row;
    }
    return std::nullopt;
}

} // namespace

DocumentSaving jmdoklad01::assemblySaving() {
    DocumentSaving saving = DocumentSaving::standard();
    // Inserted at the front, so the product is checked before the standard checks run.
    saving.checks.insert(saving.checks.begin(), {"vyrobek", &checkProduct});
    return saving;
}

jmdoklad01::jmdoklad01(const DocumentCall& call) : StockDocument(call) {
    issueDateFixedOnNew = true;
    method("aktrozklad", [this] { aktrozklad(); });
    property({"hlavcislopz", [this] { return Value(hlavcislopz()); }, nullptr});
}

bool jmdoklad01::dismantles() const {
    // Until a document is loaded, only the call can tell the direction; afterwards the header
    // decides, whatever the call said.
    return hasDocument() ? bool(record()[sypohb::skstr]) : call.receipt;
}

bool jmdoklad01::listsItem(const Record& row) const {
    return !row[skpzhb::hlav];
}

QString jmdoklad01::captionText() const {
    if (!hasDocument())
        return StockDocument::captionText();
    const EditedDocument& doc = const_cast<jmdoklad01*>(this)->document();
    // A new document shows its module and unit in place of a document number.
    return QString(dismantles() ? "Rozklad" : "Montáž") + " : " +
           (doc.isNew() ? unit().module() + unit().number() : doc.number().text());
}

QString jmdoklad01::hlavcislopz() const {
    auto& self = const_cast<jmdoklad01&>(*this);
    if (!hasDocument())
        return {};
    EditedDocument& doc = self.document();
    std::optional<Record> head;
    // While the document is edited, the head row is sought in the working copies, otherwise in the
    // stored rows of this document number. A new document without copies has none, and the key
    // stays empty.
    if (doc.hasCopies()) {
        head = headRow(doc.items());
    } else if (!doc.isNew()) {
        Cursor stored = doc.storedItems();
        stored.setRange({doc.number()});
        head = headRow(stored);
    }
    return head ? head->padded(skpzhb::cislopz) : QString();
}

/// The rows in the columns of the layout series 06, sortable under SORTXALI while edited.
Grid& jmdoklad01::itemList() {
    return make<ItemGrid>(unit(), "06").named("polozky").over(shownItems());
}

// Opening

void jmdoklad01::nactinova() {
    StockDocument::nactinova();
    const QString location = session().gsklokace;
    // The session's location is taken over only if it is open and the user has the LOKPRIST right
    // there. Otherwise both the code and the name are cleared, so the two always agree.
    const bool usable = isOpen(location) && mayAt("LOKPRIST", location);
    record().set(sypohb::zlokace, usable ? location : QString());
    record().set(sypohb::znazev, usable ? locationName(location) : QString());
}

void jmdoklad01::nactidata() {
    StockDocument::nactidata();
    // A blank location in the loaded document does not overwrite the one the session remembers.
    if (const QString location = record()[sypohb::zlokace]; !location.trimmed().isEmpty())
        session().gsklokace = location;
}

// The window

Control& jmdoklad01::locationField() {
    Control& location =
        locationCombo("zlokace", [this](const QString& location) { return mayAt("LOKPRIST", location); });
    // The location can be chosen only while the document is new; later it is fixed even in
    // editing.
    location.setEnabled([this] { return editace() && document().isNew(); });
    location.handlers.valid = [this] {
        const QString chosen = record()[sypohb::zlokace];
        // The name is stored in the header beside the code, so it has to be renewed with each
        // change of location.
        record().set(sypohb::znazev, locationName(chosen));
        session().gsklokace = chosen;
        return Verdict(true);
    };
    return location;
}

Layout jmdoklad01::headerPages() {
    Control& product = headerControl("kodsest", "dokkodsest");
    Control& quantity = field<jmkssest>("kssest").decimals(3).enabled([this] { return editace(); });
    Control& breakdown = button("aktrozklad", "Akt.dle rozkladu sestavy", [this] { aktrozklad(); });
    breakdown.setVisible(false); // the product's hook shows it for a set
    return Form{
        {"Z \\<lokace", locationField(), field("znazev").readOnly()},
        {"Kód \\<sestavy", product,
         button("cisel", "...", [this] { pickProduct(); }).visible([this] { return editace(); }), breakdown},
        {"P\\<opis sestavy", headerField("popsest")},
        {"Množství s\\<estavy", quantity, button("sercsest", "S/\\<N", [this] { productSerialNumbers(); })},
        {"\\<Komentář", commentRow()},
        {"S\\<tředisko", headerField("stredisko", "dokstredisko"), "P\\<rojekt",
         headerField("projekt", "dokprojekt")},
    };
}

void jmdoklad01::pickProduct() {
    Control* product = find("kodsest");
    // If the field cannot take the focus, the list is not opened, since the choice is to be
    // written into that field.
    if (!product || !product->setFocus())
        return;
    GENCISLCLAS("sycisl", {.code = "SKCISL",
                           .caption = "Číselník zásob",
                           .unit = unit().sets().items,
                           .tag = "KOD",
                           .editor = "SKCZED",
                           .target = product->path() + ".value",
                           .start = record()[sypohb::kodsest],
                           .date = record()[sypohb::vystdat],
                           .location = record()[sypohb::zlokace]});
}

void jmdoklad01::productSerialNumbers() {
    // Serial numbers are tied to the head row's key, so a product alone is not enough: without its
    // head row the user gets a message.
    const QString head = hlavcislopz();
    if (record()[sypohb::kodsest].isEmpty() || head.isEmpty()) {
        Chyba("POLOZKY", 39);
        return;
    }
    openSerialNumbers(head);
}

// The breakdown

void jmdoklad01::aktrozklad() {
    EditedDocument& doc = document();
    const Record& header = record();
    const QString product = header[sypohb::kodsest];
    // Without edit mode, working copies or a product that is a set, the call does nothing and
    // gives no message.
    if (!editace() || !doc.hasCopies() || !isSet(unit(), product))
        return;
    // A location set for the unit in ZLOKACE wins over the one in the header. It is used for new
    // rows only; existing rows keep theirs.
    QString location = IsprisText("ZLOKACE", placeOf(unit())).trimmed();
    if (location.isEmpty())
        location = header[sypohb::zlokace];
    const Decimal sets = header[sypohb::kssest];
    for (const SetComponent& component : setComponents(unit(), product)) {
        // Components of other types are skipped, so the breakdown yields stock items only.
        if (component.type != u"SK")
            continue;
        // Three sets with 2 pieces of a component each give 6.
        const Decimal quantity = sets * component.quantity;
        Cursor& rows = doc.items();
        const bool found = rows.locate([&](const Record& row) {
            // The head row is excluded, so that the product's own row can never be taken for a
            // component.
            return !row[skpzhb::hlav] && row[skpzhb::typ] == u"SK" && row[skpzhb::kod] == component.code;
        });
        if (found) {
            Record row = rows.record();
            // The old quantity is read before it is overwritten, because PLNMNOZ needs both. When
            // it refuses, the changed record is dropped without replaceItem().
            const Decimal before = row[skpzhb::mnoz];
            row.set(skpzhb::mnoz, quantity);
            // The levels follow as when the user changes the quantity; below what is delivered it stays.
            if (!PLNMNOZ(unit(), row, before))
                continue;
            // Prices are the quantity times the row's unit price: 6 pieces at 12.50 make 75.
            row.set(skpzhb::dcena, quantity * row[skpzhb::djcena])
                .set(skpzhb::cena, quantity * row[skpzhb::djcena]);
            doc.replaceItem(row);
            continue;
        }
        const Card card = cardOf(unit(), "SK", component.code);
        // A component without a card in the stock list gets no row.
        if (card.row[skcisl::kod].isEmpty())
            continue;
        Record row =
            componentRow(doc, card, quantity, {.location = location, .receipt = bool(header[sypohb::skstr])});
        row.set(skpzhb::datum, header[sypohb::vystdat]).set(skpzhb::cillok, location);
        // A new row starts with both of these amounts at zero, then gets its prices from the
        // quantity as an existing row does.
        row.set(skpzhb::dcenadph, 0).set(skpzhb::cenadph, 0);
        row.set(skpzhb::dcena, quantity * row[skpzhb::djcena])
            .set(skpzhb::cena, quantity * row[skpzhb::djcena]);
        doc.addItem(row);
    }
    // Runs once, after all component rows are in place, and only then are the grid and the window
    // redrawn.
    KONTRMONT(doc, true);
    showItems();
    refresh();
}

} // namespace tavelorn
