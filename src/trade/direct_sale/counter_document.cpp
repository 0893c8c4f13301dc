/*
 * Lays out a direct-sale document as a full form and handles its partner, till settlement and
 * take-over. Partner fields stay closed until the user ticks a box, whose state lives in
 * partnerOn_. Taking over needs a partner in the header; without one the user is told so and, if
 * the box is not ticked, gets a further message.
 */
#include "trade/direct_sale/counter_document.h"

#include "core/messages.h"
#include "documents/fields/header/description_controls.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/fields/header/partner_controls.h"
#include "handles/sypohb.h"
#include "trade/direct_sale/exchange_settlement.h"
#include "ui/menus/menus.h"

namespace tavelorn {

ppdoklad02::ppdoklad02(const DocumentCall& call) : DirectSaleDocument(call) {
    zobrakci = true;
}

Layout ppdoklad02::partnerFields() {
    Control& on = field<CheckBox>("penaliz").caption("\\<Zadat partnera").changed([this] {
        partnerOn_ = control("penaliz").value().logical();
    });
    // The box is tied to no field of the record, so ticking it opens the partner fields without
    // changing the document.
    on.bind(Binding::none());
    on.setVisible([this] { return editace(); });
    // Evaluated on each query, so the fields open and close with the tick and with editing.
    const auto open = [this] { return editace() && partnerOn_; };
    const auto typed = [this, open](const QString& name, const QString& controlClass = {}) -> Control& {
        Control& control = headerControl(name, controlClass);
        control.setEnabled(open);
        return control;
    };
    return Form{
        {"", on},
        {"Partner", typed("prkod", "dokprkod"), headerButton<dokprcisl>("cisel").visible(open),
         typed("prno", "dokprno")},
        {"Název", typed("nazev")},
        {"Ulice", typed("ulice")},
        {"Město", typed("mesto"), "PSČ", typed("psc")},
        {"IČO", typed("ico"), "DIČ", typed("dic")},
    };
}

Control& ppdoklad02::issuerField() {
    Control& issuer = field("zadaval").enabled([this] { return editace() && may("UPRZADAVAL"); });
    issuer.handlers.valid = [this]() -> Verdict {
        // The responsible person follows the issuer whenever that field is confirmed.
        record().set(sypohb::zodpoved, record()[sypohb::zadaval]);
        return true;
    };
    return issuer;
}

Layout ppdoklad02::headerPages() {
    // The document is tested first because the record is read next. The rate is shown only for a
    // currency other than the unit's home one.
    const auto foreign = [this] { return hasDocument() && record()[sypohb::mena] != unit().homeCurrency(); };
    Layout main = Form{
        {"", directionChoice()},
        {"Zadával", issuerField()},
        {"Dat.usk. zd. plnění",
         headerField("phdat", "dokphdat").visible([this] { return may("ZOBRPHDAT"); })},
        {"\\<Měna", headerField("mena", "dokmena"), "Kurz vůči účetní měně",
         headerField("kurzmn", "dokkurzmn").visible(foreign)},
        {"Středisko", headerField("stredisko", "dokstredisko"), "Projekt",
         headerField("projekt", "dokprojekt")},
        {"\\<Komentář", headerField("popis").stretch(1),
         headerButton<dokpopisbut>("popbut").visible([this] { return editace(); })},
        {"Dokladová sleva", discountField(), headerButton<dokprepcastku>("prepcastku")},
    };
    return Column{Row{main.stretch(3), partnerFields().stretch(2)}, quickEntry()};
}

Layout ppdoklad02::actions() {
    detdoklbutt& links = headerButton<detdoklbutt>("detail");
    links.pozadavky = links.kontace = links.faktury = links.dodavky = true;
    links.setVisible([this] { return !editace(); });
    Control& settle = button("VKR", "Vyrovnání KR", [this] {
        // When the settlement returns false, neither the control nor the screen is touched.
        if (!settleTillDifference(document()))
            return;
        // The direction control is brought into line with the record: 1 when ucstr is set,
        // otherwise 2.
        control("ucstrana").setValue(record()[sypohb::ucstr] ? 1 : 2);
        refresh();
    });
    settle.setVisible([this] { return editace() && record()[sypohb::mena] != unit().homeCurrency(); });
    return Row{links, takeOverButton([this] { preber(); }), settle};
}

void ppdoklad02::preber() {
    if (record()[sypohb::prkod].isEmpty()) {
        Chyba("DOKLAD", 4);
        tellHowToGivePartner();
        return;
    }
    if (hasPopup("PPPREB")) {
        // The menu finds the document through these lent variables, so they must stay in scope
        // while it is shown.
        const Scope lent{{"doklobj", Value(shared_from_this())}, {"dokltyp", QString("UC")}};
        showPopup("PPPREB");
    } else {
        // Without a PPPREB menu the take-over goes directly to UCHB.
        insdokl("UCHB");
    }
    refresh();
}

void ppdoklad02::tellHowToGivePartner() {
    // With the box ticked the partner fields are already open, so the message is left out.
    if (record()[sypohb::prkod].isEmpty() && !partnerOn_)
        Chyba("PRODPART", 1);
}

void ppdoklad02::akce() {
    showActions("PPAKCE");
}

bool ppdoklad02::offersAction() const {
    // The button needs both the flag and an existing PPAKCE menu.
    return zobrakci && hasPopup("PPAKCE");
}

} // namespace tavelorn
