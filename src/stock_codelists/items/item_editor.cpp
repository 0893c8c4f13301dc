#include "stock_codelists/items/item_editor.h"

#include "codelists/details/side_list.h"
#include "codelists/editors/save_hooks.h"
#include "core/messages.h"
#include "handles/card_fields.h"
#include "handles/obdocs.h"
#include "handles/skcisl.h"
#include "handles/skdimg.h"
#include "handles/skdocs.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/skvkus.h"
#include "handles/syjedn.h"
#include "platform/formula/registry.h"
#include "platform/values/text.h"
#include "stock_codelists/items/item_pictures.h"
#include "stock_codelists/prices/price_rows.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {
namespace {

const RightPlace items{"SK", "CISL"};

} // namespace

skczed::skczed(const EditorCall& call)
    : baseedit(call, "Definice položky číselníku zásob", KeyCheck{skcisl::kod}) {}

SideList& skczed::sideRows(const QString& name) {
    return control<SideList>(name);
}

bool skczed::hasPage(const QString& setting) const {
    return Ispris(setting, {"SK", "CISL", unit().sets().stock});
}

void skczed::initform() {
    datovyobjekt.klic = {"KOD"};
    datovyobjekt.pasted = [this](const Record& copied) {
        // A record copied from another kind of window names no item whose lists could come with it.
        if (copied.has(skcisl::kod))
            takePasted(copied[skcisl::kod]);
    };
    skmena = currencyOfPrices(unit());
    if (!aktdokl && record()[skcisl::dn] == 0)
        record().set(skcisl::dn, 1);
    if (hasPage("CISLIMG")) {
        std::ranges::copy(picturesOf(unit(), record()[skcisl::kod]), obr_);
        std::ranges::copy(obr_, storedObr_);
    }
    if (hasPage("CISLDOCS"))
        showSuppliersDocuments();
    if (!look) {
        goToRowInForce(sideRows("ceny").rows());
        goToRowInForce(sideRows("slevy").rows());
    }
}

/// The documents of the item's supplier stand among its own, to be opened but never saved with it.
void skczed::showSuppliersDocuments() {
    const QString supplier = record()[skcisl::prkod];
    if (supplier.isEmpty() || !Ispris("OBDOCS", items) || !unit().has(obdocs::table))
        return;
    Cursor& documents = sideRows("dokumenty").rows();
    for (const Record& file :
         unit().open(obdocs::table, "partner").startingWith(record()[skcisl::prno], supplier)) {
        if (file[obdocs::zruseno])
            continue;
        documents.insert(Record(documents.newRecord())
                             .set(skdocs::typ, "OBDOCS")
                             .set(skdocs::popis, file[obdocs::nazev])
                             .set(skdocs::cesta, file[obdocs::cesta]));
    }
    documents.top();
}

bool skczed::isModified() const {
    return baseedit::isModified() || !std::ranges::equal(obr_, storedObr_);
}

// Checks

/// It is fixed once a document names the item: with ZMENKODZ an invoice or a direct sale, else a request.
bool skczed::mayChangeGroup() const {
    if (look || !aktdokl || record()[skcisl::kodz].isEmpty())
        return !look;
    const TableStem lines = Ispris("ZMENKODZ", items) ? skuchb::table : skpzhb::table;
    return !unit().open(lines, "dkod").seek("SK", record()[skcisl::kod]);
}

bool skczed::checkRow() {
    if (hasList() && !settingAccepts(IsprisText("KONTRAKCE1", list().place()), *this))
        return false;
    if (!baseedit::checkRow() || !fitsCommodity(*this))
        return false;
    if (record()[skcisl::kodz].isEmpty()) {
        if (!Ispris("BEZKODZ", items))
            return refuse("XXCISL", 4, skcisl::kodz);
        Chyba("XXCISL", 21, {.notice = true});
    }
    if (record()[skcisl::mjedn].isEmpty())
        return refuse("XXCISL", 5, skcisl::mjedn);
    return true;
}

// Writing what follows the row, in its transaction

void skczed::ulozakce() {
    savePictures();
    joinGroup();
    if (Ispris("DOPLNDOST", items))
        addStockStates();
}

void skczed::savePictures() {
    if (!hasPage("CISLIMG") || !unit().has(skdimg::table))
        return;
    const int pictures = hasPage("CISLIMG1") ? 4 : 2;
    storePictureReferences(unit(), record()[skcisl::kod], std::span(obr_, pictures));
    std::ranges::copy(obr_, storedObr_);
}

/// An item opened from a group of the tree becomes its member; a cancelled membership counts as one. The top
/// of the tree is a group whose key is blank, so any text names a group.
void skczed::joinGroup() {
    if (!doplnkovyparametr.is(ValueType::Text))
        return;
    const QString group = doplnkovyparametr.as<QString>();
    Cursor members = unit().open(skvkus::table, "kod");
    if (!members.seek(group, "SK", record()[skcisl::kod]))
        members.insert({{skvkus::kod, group},
                        {skvkus::typ, "SK"},
                        {skvkus::kompkod, record()[skcisl::kod]},
                        {skvkus::mnoz, 1}});
}

void skczed::addStockStates() {
    Cursor states = unit().open(skstlo::table, "kod");
    for (const Record& location : unit().open(skjelo::table, "lokace").all()) {
        if (!states.seek(location[skjelo::lokace], record()[skcisl::kod]))
            states.insert({{skstlo::lokace, location[skjelo::lokace]}, {skstlo::kod, record()[skcisl::kod]}});
    }
}

// The tree of groups, whose windows write it at once

Layout skczed::actions() {
    return button("prirazeni", "Přiřadit", [this] { chooseGroups(); })
        .visible(Ispris("PRIRAZENI", items) && registry().hasClass("skvkus10"));
}

void skczed::chooseGroups() {
    const QString root = padded(IsprisText("PRIRKOREN", items), record().padded(skcisl::kod).size());
    showWindow("skvkus10", {record()[skcisl::kod], root});
}

void skczed::chooseComponents() {
    showWindow("skvkus11", {record()[skcisl::kod], Value()});
    sideRows("komponenty").load(record(), aktdokl);
}

} // namespace tavelorn
