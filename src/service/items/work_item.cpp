#include "service/items/work_item.h"

#include "core/access/rights.h"
#include "documents/fields/item_control.h"
#include "documents/fields/items/identity_fields.h"
#include "documents/fields/items/item_identity.h"
#include "documents/framework/basepol.h"
#include "documents/framework/field_controls.h"
#include "documents/framework/item_fields.h"
#include "documents/framework/item_save.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "platform/formula/mask.h"
#include "pricing/card.h"
#include "pricing/prices/price_engine.h"
#include "pricing/terms.h"

namespace tavelorn {

using namespace item_fields;

namespace {

const QString mask = "99999999.99";
/// The block of rows is no page: the window lays it out itself.
const QString block = "blok";

/// One row of the block: its caption, its quantity and total, the right that opens it and the price it is
/// valued at.
struct WorkRow {
    const char* caption;
    Field<Decimal> quantity;
    Field<Decimal> total;
    const char* right;
    bool purchase;
};

const WorkRow rows[]{
    {"Plán", skpzhb::mnoz, skpzhb::cena, "WEDITMN", true},
    {"Skutečnost", skpzhb::distmnoz, skpzhb::dcena, "WEDITDMN", true},
    {"K fakturaci", skpzhb::mnozuc, skpzhb::ucena, "WEDITUMN", false},
};

const WorkRow* rowOfQuantity(const QString& field) {
    for (const WorkRow& row : rows) {
        if (row.quantity.name().compare(field, Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}

/// The name of the total's stand-in that a user without the row's right sees.
QString concealedName(const WorkRow& row) {
    return "skryta" + row.total.name().toLower();
}

/// The total with a question mark for each of its digits.
QString concealed(const Decimal& total) {
    QString text = masked(Value(total), mask).trimmed();
    for (QChar& character : text) {
        if (character.isDigit())
            character = u'?';
    }
    return text;
}

/// A quantity of the block: leaving it values its row anew. It runs no hook of the item fields, which would
/// price the line as the other item windows do.
class szw1mnoz : public Fluent<szw1mnoz, ItemTextBox> {
protected:
    Verdict check() override {
        if (const WorkRow* row = rowOfQuantity(name())) {
            EditedItem& entry = this->entry();
            entry.item.set(row->total, workRowTotal(entry, entry.item[row->quantity], row->purchase));
            entry.refreshWindow();
        }
        return true;
    }
};

/// The code of a work item, checked by the window itself: no hook, no module check and no comparison with
/// the document's other goods. A code newly taken fills the item and its actual quantity as planned, unless
/// NEPLNDIST keeps it for the technician.
class szw1kod : public Fluent<szw1kod, polkod> {
protected:
    Verdict check() override {
        if (goesToType()) {
            setAccepted(true);
            return true;
        }
        EditedItem& entry = this->entry();
        const bool fills = entry.item[skpzhb::typ] != u"NE" && !entry.item[skpzhb::kod].isEmpty() &&
                           !entry.unchanged(skpzhb::kod);
        if (!acceptCode(entry))
            return false;
        if (fills && !Ispris("NEPLNDIST", placeOf(entry.unit())))
            entry.item.set(skpzhb::distmnoz, entry.item[skpzhb::mnoz]);
        entry.refreshWindow();
        return accept();
    }
};

bool opens(basepol& w, const WorkRow& row) {
    return editable(w) && has(w, row.right);
}

void addBlock(ItemLayout& layout) {
    for (const WorkRow& row : rows) {
        const auto open = [&row](basepol& w) { return opens(w, row); };
        const auto shown = [&row](basepol& w) { return has(w, row.right); };
        layout.fields.push_back({.field = row.quantity.name().toLower(),
                                 .page = block,
                                 .label = row.caption,
                                 .control = "szw1mnoz",
                                 .enabled = open,
                                 .mask = mask});
        layout.fields.push_back({.field = row.total.name().toLower(),
                                 .page = block,
                                 .visible = shown,
                                 .enabled = open,
                                 .mask = mask});
        layout.fields.push_back(
            {.field = concealedName(row),
             .page = block,
             .visible = [shown](basepol& w) { return !shown(w); },
             .compute = [&row](basepol& w) { return Value(concealed(w.record()[row.total])); },
             .width = int(mask.size())});
    }
}

Layout blockOf(basepol& w) {
    std::vector<Row> lines{Row{Layout(""), Layout("Množství"), Layout(""), Layout("Celková cena")}};
    for (const WorkRow& row : rows) {
        lines.push_back(Row{Layout(row.caption), w.placed(row.quantity.name().toLower()), Layout(""),
                            w.placed(row.total.name().toLower()), w.placed(concealedName(row))});
    }
    return Form(lines);
}

} // namespace

Decimal workRowTotal(EditedItem& entry, Decimal quantity, bool purchase) {
    const Record& item = entry.item;
    if (item[skpzhb::typ] == u"NE" || item[skpzhb::kod].isEmpty())
        return 0;
    const Unit& unit = entry.unit();
    const Record& header = entry.document.header();
    Terms terms = termsOf(header);
    terms.date = header[sypohb::phdat];
    const Price price = URCI_CENU(unit, cardOf(unit, item), terms,
                                  {.receipt = purchase, .quantity = 0, .measure = item[skpzhb::mjedn]});
    return price.amount * quantity;
}

ItemLayout szpolw1() {
    ItemLayout layout{.caption = "Detail položky servisního zásahu", .plainLabels = true};
    auto& f = layout.fields;
    f.push_back(labelled("typ", {}, "\\<Typ", "poltyp"));
    f.back().editable = Editable::WhenNew;
    f.push_back(labelled("lokace", {}, "\\<Lokace", "pollokace"));
    f.back().enabled = &locationOpen;
    f.push_back(labelled("kod", {}, "\\<Kód", "szw1kod"));
    f.back().editable = Editable::WhenNew;
    f.push_back({.field = "cisel", .control = "polcisel", .besidePrevious = true});
    f.back().visible = [](basepol& w) {
        return editable(w) && w.isNew() && w.record()[skpzhb::typ] != u"NE";
    };
    // Captioned as in the priced item window.
    f.push_back(labelled("popis", {}, "P\\<opis", "polpopis"));
    addBlock(layout);
    layout.body = &blockOf;
    layout.save = &saveItemAsTyped;
    return layout;
}

void registerWorkItem(Registry& names) {
    registerFieldControl("szw1mnoz", [](const QString& name) -> Control& { return field<szw1mnoz>(name); });
    registerFieldControl("szw1kod", [](const QString& name) -> Control& { return field<szw1kod>(name); });
    registerItemWindow(names, "szpolw1", &szpolw1);
}

} // namespace tavelorn
