#include "service/items/service_items.h"

#include "documents/fields/item_control.h"
#include "documents/filling/intervention_types.h"
#include "documents/framework/basepol.h"
#include "documents/framework/field_controls.h"
#include "documents/framework/item_fields.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/sztypy.h"
#include "platform/forms/lists/combo_box.h"

namespace tavelorn {

using namespace item_fields;

namespace {

const QString cena = "\\<Cena", pozadavky = "Požada\\<vky", plneni = "\\<Plnění";

/// An intervention type is stored in `skp` cut to the width of the type's code.
constexpr int typeWidth = 12;

/// The intervention type by which the item is invoiced: only the types that name the module and unit that
/// invoice them are offered.
class szpolskp : public Fluent<szpolskp, ItemComboBox> {
public:
    szpolskp() {
        items([this] { return invoicedTypes(); });
        upper();
    }

protected:
    void onEnter() override {
        ItemComboBox::onEnter();
        const QString stored = item()[skpzhb::skp];
        if (stored.size() > typeWidth)
            item().set(skpzhb::skp, stored.left(typeWidth));
    }

private:
    Items invoicedTypes() {
        EditedItem* edited = editedItemOf(window());
        std::optional<Cursor> types = edited ? interventionTypes(edited->document.unit()) : std::nullopt;
        if (!types)
            return Items();
        types->setTest([](const Record& type) {
            return !type[sztypy::fmodul].isEmpty() && !type[sztypy::fjednno].isEmpty();
        });
        return Items::of(*types, {sztypy::typ, sztypy::popis, sztypy::fmodul, sztypy::fjednno});
    }
};

/// The document's intervention type, when its documents are invoiced somewhere.
QString invoicedTypeOfDocument(basepol& w) {
    const Record& header = w.document().header();
    std::optional<Cursor> types = interventionTypes(w.document().unit());
    if (!types || header[sypohb::fdoklad].isEmpty() || !types->seek(header[sypohb::fdoklad]))
        return {};
    if ((*types)[sztypy::fmodul].isEmpty() || (*types)[sztypy::fjednno].isEmpty())
        return {};
    return header[sypohb::fdoklad];
}

void addTop(ItemLayout& layout) {
    auto& f = layout.fields;
    f.push_back(labelled("typ", {}, "\\<Typ", "poltyp"));
    f.back().editable = Editable::WhenNew;
    f.push_back(labelled("lokace", {}, "\\<Lokace", "pollokace"));
    f.back().editable = Editable::WhenNew;
    f.push_back(labelled("kod", {}, "\\<Kód", "polkod"));
    f.back().editable = Editable::WhenNew;
    f.push_back({.field = "cisel", .control = "polcisel", .besidePrevious = true});
    f.back().visible = [](basepol& w) {
        return editable(w) && w.isNew() && w.record()[skpzhb::typ] != u"NE";
    };
    f.push_back(labelled("popis", {}, "P\\<opis", "polpopis"));
}

void addQuantity(ItemLayout& layout) {
    auto& f = layout.fields;
    f.push_back(labelled("neuctmn", cena, "\\<Množství", "polneuctmn"));
    f.back().enabled = &editable;
    f.push_back(labelled("mjedn", cena, "Měrná jednotk\\<a", "polmjedn"));
    f.back().enabled = [](basepol& w) { return editable(w) && w.record()[skpzhb::typ] == u"NE"; };
}

void addInvoicingAndComment(ItemLayout& layout, const QString& page) {
    auto& f = layout.fields;
    f.push_back(labelled("skp", page, "Typ \\<fakturace", "szpolskp"));
    f.back().width = typeWidth;
    f.push_back(labelled("zeme", page, "Kome\\<ntář k dílu", {}));
}

ItemField shownQuantity(QString name, QString label, Field<Decimal> value) {
    return {.field = std::move(name),
            .page = plneni,
            .label = std::move(label),
            .compute = [value](basepol& w) { return Value(w.record()[value]); },
            .decimals = 3};
}

void addFulfilment(ItemLayout& layout) {
    auto& f = layout.fields;
    f.push_back(shownQuantity("dodano", "Dodáno", skpzhb::dodano));
    f.push_back(shownQuantity("celkem", "Celkem", skpzhb::mnoz));
    f.push_back(labelled("krodkaz", plneni, "ID váz\\<ané položky", "polkrodkaz"));
    f.push_back(labelled("aradek", plneni, "ID \\<zdrojové položky", "polaradek"));
    f.push_back(labelled("stredisko", plneni, "Stř\\<edisko", "polstredisko"));
    f.push_back(labelled("projekt", plneni, "Pro\\<jekt", "polprojekt"));
}

ItemLayout serviceItem(const QString& caption) {
    ItemLayout layout{.caption = caption, .pages = {cena, pozadavky, plneni}, .plainLabels = true};
    addTop(layout);
    addQuantity(layout);
    return layout;
}

void addRequirements(ItemLayout& layout) {
    addStockFigures(layout, pozadavky);
    addLevelStatistics(layout, pozadavky);
}

} // namespace

ItemLayout szpol01() {
    ItemLayout layout = serviceItem("Detail položky servisního zásahu");
    auto& f = layout.fields;
    f.push_back(labelled("djcena", cena, "\\<Jednotková cena", "poldjcena"));
    f.push_back(currencyBeside("dmena", cena));
    f.push_back(labelled("sleva", cena, "Sl\\<eva", "polsleva"));
    f.push_back(labelled("dphkod", cena, "Kód \\<DPH", "poldphkod"));
    f.push_back({.field = "sdph", .page = cena, .label = "vč.DPH", .control = "polsdph", .logical = true});
    f.push_back(labelled("dcena", cena, "C\\<elková cena", "poldcena"));
    f.back().editable = Editable::Never;
    f.push_back(currencyBeside("dmena1", cena));
    addInvoicingAndComment(layout, cena);
    addRequirements(layout);
    addFulfilment(layout);
    layout.prepareNew = [](basepol& w, Record& item) {
        if (const QString type = invoicedTypeOfDocument(w); !type.isEmpty())
            item.set(skpzhb::skp, type);
    };
    return layout;
}

ItemLayout szpols1() {
    ItemLayout layout = serviceItem("Detail položky servisního zásahu");
    layout.nutnacena = true;
    addInvoicingAndComment(layout, cena);
    addRequirements(layout);
    addFulfilment(layout);
    return layout;
}

void registerServiceItems(Registry& names) {
    registerFieldControl("szpolskp", [](const QString& name) -> Control& { return field<szpolskp>(name); });
    registerItemWindow(names, "szpol01", &szpol01);
    registerItemWindow(names, "szpols1", &szpols1);
}

} // namespace tavelorn
