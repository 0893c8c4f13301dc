/*
 * Gives the payment order its two forms: what each lays out, how new and loaded orders fill it,
 * and which saving it uses. In the first form the state of the paid document is reset, handed to
 * the takeover or to the display of a loaded order, and read again on saving, while the record's
 * payment type picks one of two pages. The second form has a single page and empties that state
 * after each filling.
 */
#include "bank/orders/order_saving.h"
#include "bank/orders/payment_order.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/fields/header/partner_controls.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/ucbank.h"
#include "platform/forms/lists/combo_box.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {

// Layout 01

DocumentSaving bpdoklad01::saving() const {
    // The check in this saving refers to both members instead of copying them, so it judges the
    // values they hold when it runs, and the saving must not outlive this form.
    return paymentOrderSaving(paid_, balance_);
}

// Only type 2 shows the foreign page; type 1, or any other value such as 0, shows the domestic
// one. Without the page frame nothing happens.
void bpdoklad01::showPaymentType() {
    if (auto* pages = find<PageFrame>("pltyp"))
        pages->showPage(int(record()[sypohb::lident]) == 2 ? "zahranicni" : "domaci");
}

void bpdoklad01::nactinova() {
    // Has to be a copy, taken before the record is refilled: the order just saved lends its issue
    // date, symbols and account to the next one.
    std::optional<Record> previous;
    if (wasSaved())
        previous = record();
    // Cleared before the filling, because a takeover is handed paid_; a reset afterwards would
    // wipe what it put there.
    paid_ = {};
    stored_ = false;
    picker_.forget();
    bool takenOver = false;
    tavelorn::nactinova(document(), {.receipt = call.receipt,
                                     .takeOver = [this, &takenOver](EditedDocument& order,
                                                                    const DocumentNumber& paid, bool side) {
                                         // The result is noted as well as returned: the flag stays
                                         // false both when no takeover is tried and when one
                                         // fails, and the defaults below then apply.
                                         return takenOver = takeOverIntoOrder(order, paid, side, paid_);
                                     }});
    novydoc(document());
    Record& order = record();
    if (!takenOver) {
        order.set(sypohb::lident, 1);
        takeUnitSymbols(unit(), order);
    }
    // Runs after a takeover too, so these values replace those that the takeover or the unit
    // brought. Both dates come from the earlier issue date: after an order issued on the 5th with
    // phdat on the 7th, the new one has the 5th in both.
    if (previous) {
        order.set(sypohb::vystdat, (*previous)[sypohb::vystdat])
            .set(sypohb::phdat, (*previous)[sypohb::vystdat]);
        for (const Field<QString> symbol : {sypohb::ksymbol, sypohb::ssymbol})
            order.set(symbol, (*previous)[symbol]);
        for (const Field<Decimal> part : {sypohb::cucet1, sypohb::cucet2, sypohb::cucet3})
            order.set(part, (*previous)[part]);
        order.set(sypohb::ucstr, (*previous)[sypohb::ucstr]);
    }
    showPaymentType();
    vratzust();
}

void bpdoklad01::nactidata() {
    basedoklad::nactidata();
    // Needs the record that the base has just loaded, so it cannot move above that call.
    showPaidDocument(unit(), record(), paid_);
    stored_ = true;
    picker_.forget();
    showPaymentType();
    vratzust();
}

Control& bpdoklad01::bankField() {
    return field<maincombo>(sypohb::bakod)
        .from(unit(), ucbank::table, "bakod", {ucbank::bakod, ucbank::nazev})
        .enabled([this] { return open(true); })
        .changed([this] {
            takeBank(unit(), record());
            refresh();
        });
}

Layout bpdoklad01::domesticPage() {
    return Form{
        {"Bankovní účet", accountParts()},
        {"Variabilní symbol", openField("vsymbol", true)},
        {"Konstantní symbol", constantSymbolField(true)},
        {"Specifický symbol", openField("ssymbol", true)},
    };
}

Layout bpdoklad01::foreignPage() {
    const auto list = [this](Field<QString> handle, QStringList options) -> Control& {
        return field<ComboBox>(handle).items(Items(options)).enabled([this] { return editace(); });
    };
    return Row{
        Group{" Příjemce ", Form{{"Název", openField("nazev", true)},
                                 {"Ulice", openField("ulice", true)},
                                 {"PSČ", openField("psc", true), "Město", openField("mesto", true)},
                                 {"Stát", openField("stat", true, "dokstat")},
                                 {"Číslo účtu", openField("znazev", true)}}}
            .stretch(1),
        Group{" Banka příjemce ", Form{{"Banka", bankField(), "", openField("donazev", true)},
                                       {"Název", openField("prnazev", true)},
                                       {"Ulice", openField("prulice", true)},
                                       {"PSČ", openField("prpsc", true), "Město", openField("prmesto", true)},
                                       {"Stát", openField("prstat", true, "dokprstat")},
                                       {"Poplatky", Row{list(sypohb::komosest, {"BEN", "OUR", "SHA"}),
                                                        "Typ účtu", list(sypohb::zlokace, {"CU", "IB"}),
                                                        "Priorita", list(sypohb::dolokace, {"ST", "EX"}),
                                                        "Účtování", list(sypohb::bano, {"ZP", "EU"})}}}}
            .stretch(1),
    };
}

Layout bpdoklad01::headerPages() {
    // The numbers go into lident, where showPaymentType() and the default of a new order expect
    // the same ones, so they can only change together.
    OptionGroup& type = field<OptionGroup>(sypohb::lident)
                            .options({{"Tuzemsko", 1}, {"Zahraničí", 2}})
                            .horizontal()
                            .enabled([this] { return editace(); })
                            .changed([this] { showPaymentType(); });
    Control& currency = headerControl("mena");
    currency.setEnabled(false);
    const auto editing = [this] { return editace(); };
    Pages pages{Page("Domácí", domesticPage()).named("domaci"),
                Page("Zahraniční", foreignPage()).named("zahranicni")};
    // Without tabs the type above is the user's way to turn the page. The names must match those
    // in showPaymentType(), which finds the frame and its pages by them.
    pages.withoutTabs().named("pltyp");
    return Column{
        Row{type, spacer()},
        paidDocumentRows(),
        Form{
            {"Partner", partnerField(), field<dokprcisl>("cisel").visible(editing)},
            {"Účet", accountField()},
            {"Hrazeno", Row{amountField(), currency, spacer(), balanceRow()}},
            {"Důvod platby", Layout(openField("popis", false)).stretch(1)},
        },
        pages,
    };
}

Layout bpdoklad01::actions() {
    detdoklbutt& links = field<detdoklbutt>("detail");
    links.kontace = true;
    links.platby = true;
    links.setVisible([this] { return !editace(); });
    return links;
}

// Layout 02

// The layout keeps the base's filling, and shows the balance and what is unpaid as the first one does, so
// that its warning of an amount above the balance compares with the balance and not with an empty field.
void bpdoklad02::nactinova() {
    basedoklad::nactinova();
    // Emptied after the base's filling and before vratzust(), so that nothing of the document
    // shown earlier is left when the balance is worked out.
    paid_ = {};
    picker_.forget();
    vratzust();
}

DocumentSaving bpdoklad02::saving() const {
    // Takes neither paid_ nor balance_: its steps work from the document alone, refusing a new
    // order that would overpay and reposting the payment of an edited one whose amount has moved.
    return secondLayoutSaving();
}

void bpdoklad02::nactidata() {
    basedoklad::nactidata();
    paid_ = {};
    picker_.forget();
    vratzust();
}

// With no payment type to choose, the symbols and the addresses of recipient and bank stand on one
// page, and no filling has to turn it.
Layout bpdoklad02::headerPages() {
    Control& currency = headerControl("mena");
    currency.setEnabled(false);
    return Column{
        paidDocumentRows(),
        Form{
            {"Partner", partnerField(), field<dokprcisl>("cisel").visible([this] { return editace(); })},
            {"Účet", accountField()},
            {"Hrazeno", Row{amountField(), currency, spacer()}},
            {"Komentář", Layout(openField("popis", false)).stretch(1)},
            balanceRow(),
            {"Bank.účet", accountParts()},
            {"Variabilní symbol", openField("vsymbol", false), "Konstantní symbol",
             constantSymbolField(false), "Specifický symbol", openField("ssymbol", false)},
        },
        Row{Group{" Příjemce ", Form{{"Název", openField("nazev", false)},
                                     {"Ulice", openField("ulice", false)},
                                     {"PSČ", openField("psc", false), "Město", openField("mesto", false)}}}
                .stretch(1),
            Group{" Banka ", Form{{"Název", openField("prnazev", false)},
                                  {"Ulice", openField("prulice", false)},
                                  {"PSČ", openField("prpsc", false), "Město", openField("prmesto", false)}}}
                .stretch(1)},
    };
}

Layout bpdoklad02::actions() {
    detdoklbutt& links = field<detdoklbutt>("detail");
    links.kontace = true;
    links.platby = true;
    links.setVisible([this] { return !editace(); });
    return links;
}

} // namespace tavelorn
