#include "service/items/service_items.h"

#include "core/context/session.h"
#include "documents/fields/item_control.h"
#include "documents/filling/intervention_types.h"
#include "documents/framework/basepol.h"
#include "documents/framework/field_controls.h"
#include "documents/framework/item_fields.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/sztypy.h"
#include "platform/forms/lists/combo_box.h"
#include "service/items/item_entry_at_state.h"
#include "service/items/work_item.h"
#include "service/items/work_log.h"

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

/// A new item is invoiced by the document's intervention type, where that type is invoiced.
void followInvoicedType(basepol& w, Record& item) {
    if (const QString type = invoicedTypeOfDocument(w); !type.isEmpty())
        item.set(skpzhb::skp, type);
}

void addTop(ItemLayout& layout) {
    auto& f = layout.fields;
    f.push_back(labelled("typ", {}, "\\<Typ", "poltyp"));
    f.back().editable = Editable::WhenNew;
    f.push_back(labelled("lokace", {}, "\\<Lokace", "pollokace"));
    f.back().enabled = &locationOpen;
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
    // A unit may keep its stock prices from the technicians, and with them the margin.
    const auto shown = [](basepol& w) { return !has(w, "BLSKLCENU"); };
    f.push_back({.field = "sklcena",
                 .page = plneni,
                 .label = "Akt. skl. cena",
                 .visible = shown,
                 .compute = [](basepol& w) { return Value(stockPrice(w)); },
                 .decimals = 2});
    f.push_back({.field = "marze",
                 .page = plneni,
                 .label = "Marže (%)",
                 .visible = shown,
                 .compute = &margin,
                 .decimals = 2});
}

/// What of the line is left to invoice; the net and the VAT are typed only under their rights, which the
/// controls ask themselves.
void addUninvoicedPrices(ItemLayout& layout) {
    auto& f = layout.fields;
    f.push_back(labelled("neuctcena", cena, "Cena bez DPH", "polneuctcena"));
    f.push_back(currencyBeside("dmena1", cena));
    f.push_back(labelled("neuctdph", cena, "DPH", "polneuctdph"));
    f.push_back(currencyBeside("dmena2", cena));
    f.push_back(labelled("neuctcelk", cena, "Celkem s DPH", "polneuctcelk"));
    f.back().editable = Editable::Never;
    f.push_back(currencyBeside("dmena3", cena));
}

ItemLayout serviceItem(const QString& caption) {
    ItemLayout layout{.caption = caption, .pages = {cena, pozadavky, plneni}, .plainLabels = true};
    addTop(layout);
    addQuantity(layout);
    return layout;
}

void addRequirements(ItemLayout& layout) {
    const std::size_t first = layout.fields.size();
    addStockFigures(layout, pozadavky);
    addLevelStatistics(layout, pozadavky);
    // Whole pieces grouped by thousands, so that a large stock reads at a glance.
    for (std::size_t i = first; i < layout.fields.size(); ++i)
        if (!layout.fields[i].heading)
            layout.fields[i].mask = "99 999 999";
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
    addUninvoicedPrices(layout);
    addInvoicingAndComment(layout, plneni);
    addRequirements(layout);
    addFulfilment(layout);
    layout.prepareNew = &followInvoicedType;
    return layout;
}

namespace {

/// The work text of a K1 item, which is no field of the item: it is kept in the item's component rows.
class szpopkom : public Fluent<szpopkom, TextBox> {
public:
    szpopkom() {
        setValue(QString());
        length(workTextLength);
        width(50);
    }
};

QString typedWork(basepol& w) {
    Control* work = w.find("popkom");
    return work ? work->value().text() : QString();
}

void showWork(basepol& w, const QString& text) {
    if (Control* work = w.find("popkom"))
        work->setValue(text);
}

/// The saved item's work goes into its rows and, as the line of its date and creator, into the document's
/// log.
void logWork(basepol& w) {
    const QString work = typedWork(w);
    const Record& item = w.record();
    EditedDocument& document = w.document();
    writeWorkText(document, item.padded(skpzhb::cislopz), work);
    if (!work.trimmed().isEmpty()) {
        const QString creator =
            item[skpzhb::zadaval].trimmed().isEmpty() ? session().gaktjmeno : item[skpzhb::zadaval];
        QString& log = document.desc[workLogSlot];
        log = loggedWork(log, workLineKey(item[skpzhb::datusk], creator), work);
    }
    showWork(w, {});
}

} // namespace

ItemLayout szpolk1() {
    ItemLayout layout = szpol01();
    layout.remove({"sdph", "dmena", "dmena1", "dmena3"});
    layout.breakdown = false;
    // Here only a new item takes its location, even a saved one with nothing delivered or invoiced keeps it.
    layout["lokace"].editable = Editable::WhenNew;
    layout["lokace"].enabled = nullptr;
    // The technician who logs the work sees what the parts cost whatever the unit hides elsewhere.
    layout["sklcena"].visible = nullptr;
    layout["marze"].visible = nullptr;
    layout.add(labelled("datusk", cena, "D\\<atum", {}));
    layout.add(labelled("popkom", cena, "P\\<ráce", "szpopkom"));
    layout.prepareNew = [](basepol& w, Record& item) {
        followInvoicedType(w, item);
        item.set(skpzhb::datusk, session().gdatum);
    };
    layout.shown = [](basepol& w) {
        showWork(w, w.isNew() ? QString()
                              : workText(w.document(), w.record().padded(skpzhb::cislopz), w.jencist));
    };
    layout.afterSave = &logWork;
    return layout;
}

ItemLayout szpoli1() {
    ItemLayout layout = serviceItem("Detail položky přepravy");
    // The transport is arranged on the requests, so the window opens there.
    layout.pages = {pozadavky, cena};
    auto& f = layout.fields;
    f.push_back(labelled("djcena", cena, "\\<Jednotková cena", "poldjcena"));
    f.push_back(currencyBeside("dmena", cena));
    f.push_back(labelled("sleva", cena, "Sl\\<eva", "polsleva"));
    f.push_back(labelled("dphkod", cena, "Kód \\<DPH", "poldphkod"));
    f.push_back(labelled("dcena", cena, "C\\<elková cena", "poldcena"));
    f.back().editable = Editable::Never;
    f.push_back(currencyBeside("dmena1", cena));
    f.push_back(labelled("stredisko", pozadavky, "Stř\\<edisko", "polstredisko"));
    f.push_back(labelled("projekt", pozadavky, "Pro\\<jekt", "polprojekt"));
    f.push_back(labelled("skp", pozadavky, "Typ \\<fakturace", "szpolskp"));
    f.back().width = typeWidth;
    f.push_back(labelled("zeme", pozadavky, "Předpoklád.\\<čas", {}));
    f.back().mask = "99.99.9999 99:99:99";
    f.push_back(labelled("mnozopr", pozadavky, "\\<Tolerance", {}));
    f.back().mask = "9999";
    // The breakdown of a transport holds the addresses it goes by; a transport has no serial numbers.
    layout.breakdownCaption = "\\<Adresa";
    layout.serialCaption.clear();
    layout.prepareNew = &followInvoicedType;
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

ItemLayout szpols4() {
    ItemLayout layout = szpol01();
    layout.add({.field = "snc", .page = cena, .label = "SNC", .control = "polsnc", .labelName = "lopsnc"},
               "sdph");
    return layout;
}

void registerServiceItems(Registry& names) {
    registerFieldControl("szpopkom", [](const QString& name) -> Control& { return field<szpopkom>(name); });
    registerFieldControl("szpolskp", [](const QString& name) -> Control& { return field<szpolskp>(name); });
    registerItemWindow(names, "szpol01", &szpol01);
    registerItemWindow(names, "szpols1", &szpols1);
    registerItemWindow(names, "szpols4", &szpols4);
    registerItemWindow(names, "szpoli1", &szpoli1);
    registerItemWindow(names, "szpolk1", &szpolk1);
    registerWorkItem(names);
    registerItemEntryAtState(names);
}

} // namespace tavelorn
