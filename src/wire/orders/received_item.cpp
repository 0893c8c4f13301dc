#include "wire/orders/received_item.h"

#include "core/context/unit.h"
#include "core/look_ups/available_stock.h"
#include "core/messages.h"
#include "documents/fields/items/item_quantity.h"
#include "documents/framework/basepol.h"
#include "documents/framework/item_fields.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "platform/forms/forms.h"
#include "platform/formula/registry.h"
#include "platform/values/czech.h"
#include "wire/codes/code_width.h"
#include "wire/codes/wire_code.h"
#include "wire/orders/material_item.h"
#include "wire/orders/specification_dialog.h"
#include "wire/statements/input_material.h"
#include "wire/statements/material_lists.h"
#include "wire/statements/page_spinner.h"

namespace tavelorn {

using namespace item_fields;

namespace {

const QString block = "blok";

/// What the window asks beside the item's own fields. The grade and the winding list what lies at the
/// location but take a typed value too, since an order may be for material that is still to be made.
struct Material {
    QString druh, jakost, navin, provedeni;
    Decimal prumer, kusy;
    Decimal disp, cdisp; ///< what the chosen batch and all batches of the code hold, once a batch is chosen
    /// What the batch list counted when it was last built, which the box builds also to show a stored value.
    Decimal listed;

    bool rod() const { return druh == u"V"; }
    bool complete() const {
        return !druh.isEmpty() && prumer > 0 && wirecode::fitsDiameterField(prumer) &&
               !(rod() ? jakost : navin).trimmed().isEmpty();
    }
    /// Kind, diameter field and the grade or winding, without blanks.
    QString code() const {
        return rod() ? wirecode::rodCode(prumer, jakost) : wirecode::coilCode(druh, prumer, navin);
    }
};
using Shared = std::shared_ptr<Material>;

QString location(basepol& w) {
    return w.record()[skpzhb::lokace];
}

/// What a new item's card is named: the kind, the diameter and, of rod, the grade.
QString cardName(const Material& m) {
    QString name = kindName(m.druh) + " " + czech::fixedNumber(m.prumer, 5, 2);
    if (m.rod())
        name += " " + gradeName(m.jakost);
    return name;
}

void load(basepol& w, Material& m) {
    const Record& item = w.record();
    m = Material{};
    if (w.isNew())
        return;
    const QString code = item.padded(skpzhb::kod);
    m.druh = code.left(1).trimmed();
    m.prumer = wirecode::diameterOf(code);
    (m.rod() ? m.jakost : m.navin) = code.mid(5).trimmed();
    m.kusy = item[skpzhb::distmnoz];
    m.provedeni = liveSerialText(w.document(), item[skpzhb::cislopz], w.jencist);
}

/// A complete code that has a card gives the item the card's name.
bool nameFromCard(basepol& w, const Material& m) {
    if (!m.complete())
        return true;
    Cursor cards = w.document().unit().open(skcisl::table, "kod");
    if (cards.seek(m.code()))
        w.record().set(skpzhb::popis, QString(cards.record()[skcisl::popis]));
    return true;
}

bool takeBatch(ComboBox& combo, Material& m) {
    const Item* chosen = combo.chosenItem();
    m.cdisp = m.listed;
    m.disp = chosen && !m.provedeni.trimmed().isEmpty() ? chosen->cell(2).as<Decimal>() : Decimal();
    if (m.provedeni.trimmed().isEmpty())
        return true;
    if (m.disp <= 0)
        return Chyba("QVT", 2), false;
    return true;
}

/// Leaving the weight: material still to be made is specified in the dialog; more than the batch holds is
/// told, or asked when other batches of the code could give it.
bool checkWeight(basepol& w, Material& m) {
    const Decimal weight = w.record()[skpzhb::mnoz];
    if (m.provedeni.trimmed().isEmpty()) {
        const auto dialog = Window::create<qvt01>(m.druh);
        if (dialog)
            m.provedeni = dialog->vratprovedeni();
        return true;
    }
    if (weight <= m.disp)
        return true;
    if (weight > m.cdisp) {
        const Scope told{{"zasoba", availabilityText(w.document().unit(), location(w), m.code(), m.cdisp)}};
        return Chyba("QVT", 3), true;
    }
    return Chyba("QVT", 302);
}

Layout body(basepol& w, const Shared& m) {
    const auto open = [&w] { return editable(w); };
    return Form{
        {"Lokace", w.placed("lokace")},
        {"Druh materiálu", field<ComboBox>("druh", m->druh)
                               .items(std::function<Items()>(materialKinds))
                               .columns({{4}, {20}})
                               .enabled(open)},
        {"Průměr",
         pageSpinner(field<Spinner>("prumer", m->prumer), 100, Decimal(1) / 10, "999.99").enabled(open)},
        {"Jakost", field<ComboBox>("jakost", m->jakost)
                       .items(std::function<Items()>([&w, m] { return gradeList(location(w), m->prumer); }))
                       .columns({{10}, {10}})
                       .editable()
                       .enabled([open, m] { return open() && (m->druh.isEmpty() || m->rod()); })
                       .valid([&w, m] { return nameFromCard(w, *m); })},
        {"Návin",
         field<ComboBox>("navin", m->navin)
             .items(std::function<Items()>([&w, m] { return windingList(location(w), m->druh, m->prumer); }))
             .columns({{10}, {20}, {10}})
             .editable()
             .enabled([open, m] { return open() && !m->druh.isEmpty() && !m->rod(); })
             .valid([&w, m] { return nameFromCard(w, *m); })},
        {"Provedení", field<ComboBox>("provedeni", m->provedeni)
                          .items(std::function<Items()>([&w, m] {
                              m->listed = 0;
                              if (m->druh.isEmpty() || !wirecode::fitsDiameterField(m->prumer))
                                  return Items{};
                              return readableBatches(batchList(location(w), m->code(), m->listed));
                          }))
                          .columns({{24}, {10}, {10}, {0}})
                          .boundColumn(3)
                          .shownColumn(0)
                          .enabled(open)
                          .valid([m](ComboBox& combo) { return takeBatch(combo, *m); })},
        {"K dispozici", computed("disp", [m] { return Value(m->disp); }).decimals(3),
         computed("cdisp", [m] { return Value(m->cdisp); }).decimals(3)},
        {"Hmotnost", field<TextBox>("mnoz").enabled(open).valid([&w, m] { return checkWeight(w, *m); })},
        {"Kusy", field<TextBox>("kusy", m->kusy).enabled(open)},
        {"Číslo kupní smlouvy", w.placed("zeme")},
        {"Popis", w.placed("popis")},
        {"Číslo objednávky", w.placed("skp")},
    };
}

bool refuses(const Material& m, Decimal weight) {
    if (m.druh.isEmpty())
        return Chyba("QVT", 81), true;
    if (m.prumer <= 0)
        return Chyba("QVT", 82), true;
    if (!wirecode::fitsDiameterField(m.prumer))
        return Chyba("QVT", 12), true;
    if (m.rod() && m.jakost.trimmed().isEmpty())
        return Chyba("QVT", 83), true;
    if (!m.rod() && m.navin.trimmed().isEmpty())
        return Chyba("QVT", 84), true;
    if (weight == 0)
        return Chyba("QVT", 85), true;
    return false;
}

/// The previous quantity of the quantity check: what the document holds stored of the item.
Decimal storedQuantity(basepol& w) {
    Cursor stored = w.document().storedItems();
    return !w.isNew() && stored.seek(w.itemEntry().aktpol) ? stored.record()[skpzhb::mnoz] : Decimal();
}

/// Everything is checked and the card settled before the item or its serial row is touched, so a declined
/// card leaves both as they were.
bool fillItem(basepol& w, const Material& m) {
    Record& item = w.record();
    if (refuses(m, item[skpzhb::mnoz]))
        return false;
    const QString code = m.code();
    if (!wirecode::fitsOrTell(code, wirecode::stockCode(w.document().unit())))
        return false;
    const QString typed = item[skpzhb::popis];
    const std::optional<Record> card =
        materialCard(w.document().unit(), code, typed.isEmpty() ? cardName(m) : typed);
    if (!card)
        return false;
    item.set({{skpzhb::kod, QString((*card)[skcisl::kod])},
              {skpzhb::mjedn, QString((*card)[skcisl::mjedn])},
              {skpzhb::popis, typed.isEmpty() ? QString((*card)[skcisl::popis]) : typed},
              {skpzhb::distjedn, "ks"}});
    keepSerialRow(w.document(), item, m.provedeni);
    EditedItem& entry = w.itemEntry();
    entry.puvodni = Value(storedQuantity(w));
    acceptQuantity(entry); // its warnings are told; its verdict does not stop the save
    item.set(skpzhb::distmnoz, m.kusy);
    return true;
}

void carryReferences(basepol& w, Record& item) {
    Cursor items = w.document().items().clone();
    if (items.bottom())
        item.set(skpzhb::zeme, QString(items.record()[skpzhb::zeme]))
            .set(skpzhb::skp, QString(items.record()[skpzhb::skp]));
}

} // namespace

ItemLayout oppold1() {
    const Shared material = std::make_shared<Material>();
    ItemLayout layout{.caption = "Položka objednávky drátu", .plainLabels = true, .breakdown = false};
    layout.fields.push_back(labelled("lokace", block, "Lokace", "pollokace"));
    for (const char* name : {"zeme", "popis", "skp"})
        layout.fields.push_back({.field = name, .page = block});
    layout.serialCaption.clear();
    layout.body = [material](basepol& w) { return body(w, material); };
    layout.shown = [material](basepol& w) { load(w, *material); };
    layout.prepareNew = &carryReferences;
    layout.beforeSave = [material](basepol& w) { return fillItem(w, *material); };
    layout.closeShown = &closeShown;
    return layout;
}

} // namespace tavelorn
