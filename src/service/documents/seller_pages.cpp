// The pages of the seller's layouts of a service document: a case described in one text, the customer, where
// the case runs or who organises it, and the payment with the advance asked for.

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/header/address_controls.h"
#include "documents/fields/header/advance_percent.h"
#include "documents/fields/header/description_controls.h"
#include "documents/fields/header/header_context.h"
#include "documents/fields/header/header_field.h"
#include "documents/fields/header/partner_controls.h"
#include "documents/fields/header/partner_fill.h"
#include "handles/obprtn.h"
#include "handles/skkomo.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "partners/partner_pick.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/lists/combo_box.h"
#include "service/documents/service_document.h"

namespace tavelorn {

namespace {

/// The sums of the items as the event shows them: planned, actual, to invoice.
struct ItemSums {
    Decimal plan, actual, invoiced;
    /// What the event yields: invoiced less the actual cost, or less the plan while nothing is actual.
    Decimal yield() const { return invoiced - (actual.isZero() ? plan : actual); }
};

ItemSums sumItems(Cursor items) {
    ItemSums sums;
    for (const Record& row : items.all()) {
        if (row[skpzhb::zruseno] || row[skpzhb::hlav])
            continue;
        sums.plan += row[skpzhb::cena];
        sums.actual += row[skpzhb::dcena];
        sums.invoiced += row[skpzhb::ucena];
    }
    return sums;
}

} // namespace

Layout ServiceDocument::sellerFields() {
    Control& seller = technician();
    const StateFields state = stateFields();
    return Form{
        {"T\\<yp zásahu", typeCombo(), state.caption, state.code, state.running},
        {"Termín ukončení", headerField("phdat", "dokphdat"), "Prodejce", seller},
        {"Dat.předved.", headerField("prikdat"), "Dat.instal.", headerField("udatum")},
        {"P\\<opis",
         Row{headerControl("popis"), field<dokpopisbut>("popbut").visible([this] { return editace(); })}},
    };
}

Layout ServiceDocument::caseText() {
    return field("popispripadu", firstText_).lines(6).readOnly([this] { return !editace(); }).changed([this] {
        setMember("desc1", firstText_);
    });
}

Layout ServiceDocument::sellerCustomerPage() {
    const bool event = kind_.layout == ServiceKind::Layout::event;
    // An event's customer is checked by rules of its own, which leave the organiser's address alone.
    Control& customer = headerControl("prkod", event ? "szprkod95" : "dokprkod");
    return partnerPage({.codeCaption = "\\<Kód zákazníka",
                        .code = customer,
                        .personCaption = "Kont.osoba",
                        .person = headerControl("kosoba", "dokkosoba"),
                        .referenceCaption = "Ref.číslo"});
}

Layout ServiceDocument::operationPage() {
    return placePage({});
}

/// The address of the place where the case is dealt with, after the rows given, and the case's priority,
/// project and cost centre beside it.
Layout ServiceDocument::placePage(std::vector<Row> rows) {
    rows.push_back(Row{"Název", headerField("prnazev")});
    rows.push_back(Row{"Ulice", headerField("prulice")});
    rows.push_back(Row{"Město", headerField("prmesto"), "PSČ", headerField("prpsc")});
    rows.push_back(Row{"Stát", headerField("prstat", "dokprstat")});
    return Row{
        Form(rows).stretch(3),
        Form{
            {"Pr\\<iorita případu",
             field<Spinner>("priorita").range(0, 9).enabled([this] { return editace(); })},
            {"P\\<rojekt", headerField("projekt", "dokprojekt")},
            {"S\\<tředisko", headerField("stredisko", "dokstredisko")},
        }
            .stretch(2),
    };
}

void ServiceDocument::takeOrganiser() {
    Record& header = record();
    const std::optional<Record> organiser = partnerCard(unit(), header[sypohb::prno], header[sypohb::ucel]);
    if (!organiser)
        return;
    header.set(sypohb::prnazev, (*organiser)[obprtn::nazev])
        .set(sypohb::prulice, (*organiser)[obprtn::ulice])
        .set(sypohb::prmesto, (*organiser)[obprtn::mesto])
        .set(sypohb::prpsc, (*organiser)[obprtn::psc])
        .set(sypohb::prstat, (*organiser)[obprtn::stat]);
    refresh();
}

Layout ServiceDocument::organiserPage() {
    // The field is wider, as it also holds a payment's purpose; the organiser is a partner code of ten.
    Control& code = field("ucel").upper().length(10).width(10).enabled([this] { return editace(); });
    code.handlers.valid = [this, &code] {
        // No partner has an empty code, so an organiser left out is chosen in the list as an unknown one is;
        // the address already taken stays until another organiser is.
        Record& header = record();
        if (!partnerCard(unit(), header[sypohb::prno], header[sypohb::ucel])) {
            showPartnerList(document(), header[sypohb::ucel], code.path() + ".value");
            Chyba("POLOZKY", 66, {.notice = true});
            header.set(sypohb::ucel, QString());
            return Verdict(false);
        }
        // Left unchanged, the address keeps what the user wrote over the card's.
        if (code.isModified())
            takeOrganiser();
        return Verdict(true);
    };
    Layout pick = button("pcisel", ".\\<..", [this, &code] {
                      code.setFocus();
                      pickPartner({.partnerUnit = record()[sypohb::prno],
                                   .documentSet = unit().sets().documents,
                                   .target = code.path() + ".value",
                                   .start = record()[sypohb::ucel]});
                      takeOrganiser();
                  }).visible([this] { return editace(); });
    return placePage({Row{"\\<Kód pořadatele", code, pick}});
}

// The advance

Decimal ServiceDocument::advanceTotal() {
    return editace() ? document().totals.doklcena : Decimal(record()[sypohb::devcastka]);
}

Decimal ServiceDocument::advanceBase() {
    if (!may("ZALBEZDPH"))
        return advanceTotal();
    return advanceTotal() - (editace() ? document().totals.dokldph : Decimal(record()[sypohb::dph]));
}

// The customer reads the advance as a share of what he pays, so the percentage is shown against the total
// with VAT even where ZALBEZDPH reckons a typed one without it.
void ServiceDocument::showPercent() {
    percent_ = advancePercent(record()[sypohb::fdevcastka], advanceTotal());
}

Verdict ServiceDocument::takePercent() {
    if (percent_ < 0 || percent_ > 10000)
        return false;
    if (const QString function = IsprisText("ZALKALK", placeOf(unit())).trimmed(); !function.isEmpty()) {
        registry().call(function, {publicName()});
        return true;
    }
    // Under ZALBEZDPH the shown percentage has another base than a typed one: tabbing through it as shown
    // must not reckon the advance anew from the smaller base.
    const Decimal advance = record()[sypohb::fdevcastka];
    if (!advanceForPercent(percent_, advance, advanceTotal()))
        return true;
    if (const auto asked = advanceForPercent(percent_, advance, advanceBase()))
        record().set(sypohb::fdevcastka, *asked);
    return true;
}

Layout ServiceDocument::advanceRows() {
    Control& advance = headerControl("fdevcastka");
    if (kind_.layout == ServiceKind::Layout::event)
        return Form{{"Požadovaná zálo\\<ha :", advance}};
    advance.handlers.left = [this] { showPercent(); };
    Control& percent = field("procenta", percent_).decimals(2).width(8).enabled([this] { return editace(); });
    percent.handlers.valid = [this] { return takePercent(); };
    const auto open = [this]() -> Value { return record()[sypohb::devuhraz] - record()[sypohb::devpouzit]; };
    return Form{
        {"Požadovaná zálo\\<ha :", Row{advance, "%", percent, spacer()}},
        {"Otevřená záloha", computed("otevreno", open).mask("999 999 999.99")},
    };
}

Layout ServiceDocument::sellerPaymentPage() {
    const auto foreign = [this] { return hasDocument() && record()[sypohb::mena] != unit().homeCurrency(); };
    return Row{
        Form{
            {"Typ pl\\<atby", headerField("platba", "dokplatba")},
            {"\\<Datum splatnosti", headerField("spldat", "dokspldat")},
            {"Variabilní symbol", headerField("vsymbol")},
            {"\\<Měna", headerField("mena", "dokmena"), "Kurz vůči účetní měně",
             headerField("kurzmn", "dokkurzmn").visible(foreign)},
        }
            .stretch(2),
        Column{advanceRows(), bankFields()}.stretch(3),
    };
}

// The sums

Layout ServiceDocument::itemSums() {
    const auto sums = [this] {
        const std::optional<Cursor>& shown = shownItems();
        return hasDocument() && shown ? sumItems(shown->clone()) : ItemSums{};
    };
    const auto shown = [this](const QString& name, auto part) -> Control& {
        return computed(name, part).mask("9 999 999.99");
    };
    return Form{{"Plán", shown("plcena", [sums] { return Value(sums().plan); }), "Skutečnost",
                 shown("skcena", [sums] { return Value(sums().actual); }), "K fakturaci",
                 shown("uccena", [sums] { return Value(sums().invoiced); }), "Výnos",
                 shown("vynos", [sums] { return Value(sums().yield()); })}};
}

// The frame

Layout ServiceDocument::sellerPages() {
    const bool event = kind_.layout == ServiceKind::Layout::event;
    Pages pages{
        Page{"Popis případu", caseText()}.named("vyrobek"),
        Page{event ? "Zákazník/Plátce" : "Zákazník", sellerCustomerPage()}.named("zakaznik"),
        Page{event ? "Pořadatel" : "Provoz", event ? organiserPage() : operationPage()}.named("zakazka")};
    Layout payment = Page{"Platba", sellerPaymentPage()}.named("platba");
    // The items may have changed the total since the percentage was shown.
    if (kind_.layout == ServiceKind::Layout::slim)
        payment.entered([this] { showPercent(); });
    pages.add(std::move(payment));
    if (kind_.layout != ServiceKind::Layout::slim)
        pages.add(Page{event ? "Místo pořádání" : "Zařízení", devicePage()}.named(event ? "misto" : "zar"));
    if (event)
        return Column{sellerFields(), itemSums(), std::move(pages).named("skupiny")};
    return Column{sellerFields(), std::move(pages).named("skupiny")};
}

} // namespace tavelorn
