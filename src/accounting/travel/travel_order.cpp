/*
 * Lays out the header of a travel order and adapts the general document to it. A new order gets
 * its settlement date and responsible person in `nactinova`; the three pages then edit the
 * traveller, the settlement and the remaining fields. The conditions for showing a control are
 * functions over the current state, so they test for a document before reading it. Saving is
 * handed to `travelOrderSaving`, and items can be inserted only where the registry knows their
 * window class.
 */
#include "accounting/travel/travel_order.h"

#include "accounting/travel/travel_order_saving.h"
#include "accounting/travel/traveller_code.h"
#include "core/context/session.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/fields/header/partner_controls.h"
#include "documents/framework/class_choice.h"
#include "handles/uccpri.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

void maskAs(Control& control, const QString& mask) {
    // A control that is not a text box is left without a mask.
    if (auto* box = dynamic_cast<TextBox*>(&control))
        box->mask(mask);
}

} // namespace

cpdoklad01::cpdoklad01(const DocumentCall& call) : basedoklad(call) {
    zobrakci = true;
}

DocumentSaving cpdoklad01::saving() const {
    return travelOrderSaving();
}

bool cpdoklad01::offersInsert() const {
    if (!hasDocument())
        return false;
    // `document` is reached through a cast because this method is const; the document is only
    // read.
    const EditedDocument& doc = const_cast<cpdoklad01*>(this)->document();
    return registry().hasClass(itemWindowClass(doc, itemClassStem(doc, polclass())));
}

// The test for a document comes first, as there is no currency to read without one.
bool cpdoklad01::isForeign() const {
    return hasDocument() && record()[uccpri::mena] != unit().homeCurrency();
}

void cpdoklad01::nactinova() {
    basedoklad::nactinova();
    // Every rate of the items is taken at the settlement date, which starts as the day of issue.
    Record& header = document().header();
    // Runs after the base class, which prepares the header that `vystdat` is read from.
    header.set(uccpri::phdat, header[uccpri::vystdat]).set(uccpri::zodpoved, session().gaktjmeno);
}

Layout cpdoklad01::headerPages() {
    return Column{
        Form{{"Úče\\<l cesty", headerField("popis").stretch(1)},
             {"Datum vyúčtování", headerField("phdat", "dokphdat")}},
        Pages{Page{"Cestující", travellerPage()}, Page{"Vyúčtování", settlementPage()},
              Page{"Ostatní", otherPage()}}
            .named("strany"),
    };
}

Layout cpdoklad01::travellerPage() {
    return Form{
        {"Cestující", field<cpprkod>("prkod"),
         field<dokprcisl>("cisel").visible([this] { return editace(); })},
        {"Jméno", headerField("nazev")},
        {"Ulice", headerField("ulice")},
        {"Město", headerField("mesto"), "PSČ", headerField("psc")},
    };
}

Layout cpdoklad01::settlementPage() {
    Control& rate = headerControl("kurzmn", "dokkurzmn");
    maskAs(rate, "99999999.999");
    // Evaluated as a function, so the rate can appear or vanish when the order's currency changes.
    rate.setVisible([this] { return isForeign(); });
    Control& advance = headerControl("devzaloha");
    maskAs(advance, "999999999.99");
    return Form{
        {"Měna", headerField("mena", "dokmena"), "Kurz vůči účetní měně", rate},
        {"Vydaná záloh\\<a", advance},
        {"Doklad zálo\\<hy", headerField("zdoklad"), "ze dne", headerField("zaldat")},
        {"Celková náhrada",
         computed("celkcena",
                  [this]() -> Value { return hasDocument() ? document().totals.doklcena : Decimal(); })
             .mask("999 999 999.99")},
        {"Doklad vy\\<rovnání", headerField("udoklad"), "ze dne", headerField("ucdat")},
    };
}

Layout cpdoklad01::otherPage() {
    Control& account = headerControl("ucetno");
    // The account box is for display only.
    account.setEnabled(false);
    return Form{
        {"Zodpovídá", headerField("zodpoved")},
        {"Středisko", headerField("stredisko", "dokstredisko")},
        {"Projekt", headerField("projekt", "dokprojekt")},
        {"", account},
    };
}

Layout cpdoklad01::actions() {
    detdoklbutt& links = field<detdoklbutt>("detail");
    links.kontace = true;
    // The links are offered only while the order is not being edited.
    links.setVisible([this] { return !editace(); });
    return links;
}

} // namespace tavelorn
