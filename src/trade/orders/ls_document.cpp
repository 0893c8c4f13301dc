/*
 * Puts together the pages of the LS order and keeps its requested advance and the percentage in
 * step. The header record holds the amount, fdevcastka, while procenta is a working value of the
 * window derived from it. showPercent goes from amount to percentage after loading, on leaving the
 * amount and on entering the payment page; takePercent goes the other way when a percentage is
 * typed. Both use total(), so they relate to the same sum.
 */
#include "trade/orders/ls_document.h"

#include "core/messages.h"
#include "documents/fields/header/partner_controls.h"
#include "handles/sypohb.h"
#include "trade/orders/order_advance.h"
#include "trade/orders/order_saving.h"

namespace tavelorn {
namespace {

// One limit for the spinner, its range and the check in takePercent: an advance may be up to twice
// the total.
const Decimal mostPercent = 200;

} // namespace

lsdoklad01::lsdoklad01(const DocumentCall& call) : TradeDocument(call) {}

DocumentSaving lsdoklad01::lsSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    // The step runs inside the saving transaction, after the one named kontace, so the symbol is
    // stored with the document or not at all.
    saving.addInTransactionAfter("kontace", {"cislovani", &giveVariableSymbol});
    return saving;
}

void lsdoklad01::nactinova() {
    TradeDocument::nactinova();
    applyBankUnit();
}

void lsdoklad01::nactidata() {
    TradeDocument::nactidata();
    // The percentage is worked out from the record, so the base class has to load it first.
    showPercent();
}

// The advance

Decimal lsdoklad01::total() {
    return editace() ? document().totals.doklcena : Decimal(record()[sypohb::devcastka]);
}

void lsdoklad01::showPercent() {
    procenta = advancePercent(record()[sypohb::fdevcastka], total());
}

Verdict lsdoklad01::takePercent() {
    // An entry of 200 passes and 200.01 is refused, which leaves the advance as it was.
    if (procenta < 0 || procenta > mostPercent)
        return false;
    // When no amount comes back, the advance stays unchanged and the entry is still accepted.
    if (const auto advance = advanceForPercent(procenta, record()[sypohb::fdevcastka], total()))
        record().set(sypohb::fdevcastka, *advance);
    return true;
}

Layout lsdoklad01::advanceRows() {
    Control& advance = headerControl("fdevcastka");
    advance.handlers.left = [this] { showPercent(); };
    // The spinner is bound to procenta itself, so takePercent finds the typed value there.
    Control& percent = field<Spinner>("procenta", procenta)
                           .spinRange(0, mostPercent)
                           .mask("999.99")
                           .range(0, mostPercent)
                           .enabled([this] { return editace(); })
                           .valid([this] { return takePercent(); });
    // With 500 in devuhraz and 200 in devpouzit the open advance shows 300; it is computed for
    // display and not stored.
    const auto open = [this]() -> Value { return record()[sypohb::devuhraz] - record()[sypohb::devpouzit]; };
    return Form{
        {"Požadovaná zálo\\<ha :", Row{advance, "%", percent, spacer()}},
        {"Otevřená záloha", computed("otevreno", open).mask("999 999 999.99")},
    };
}

// The pages, in the order payer, payment, recipient, other

Layout lsdoklad01::headerPages() {
    Layout payment = Page{"Plat\\<ba", paymentPage()};
    // The items may have changed the total since the percentage was shown.
    payment.entered([this] { showPercent(); });
    return Column{
        Pages{Page{"P\\<látce", payerPage()}, payment, Page{"Pří\\<jemce", recipientPage()},
              Page{"\\<Ostatní", otherPage()}}
            .named("strany"),
        Form{{"\\<Komentář", headerField("popis").stretch(1)}},
    };
}

Layout lsdoklad01::payerPage() {
    // The same texts go to the form here and to the contact block beside it.
    const PartnerTexts texts{.partner = "\\<Plátce",
                             .partnerDocument = "Odběratelská obj\\<ednávka",
                             .email = false,
                             .duplicateTest = true};
    Layout payer = Form{
        {texts.partner, headerControl("prkod", "dokprkod"),
         headerButton<dokprcisl>("cisel").visible([this] { return editace(); })},
        {"Název", headerField("nazev")},
        {"Ulice", headerField("ulice")},
        {"Město", headerField("mesto"), "PSČ", headerField("psc")},
    };
    return Row{payer.stretch(3), contactBlock(texts).stretch(2)};
}

Layout lsdoklad01::paymentPage() {
    return orderPaymentPage(advanceRows());
}

Layout lsdoklad01::recipientPage() {
    return Row{addressBlock().stretch(3),
               Form{
                   {"Typ \\<dopravy", headerField("doprava", "dokdoprava")},
                   {"\\<Fob", headerField("fob")},
               }
                   .stretch(2)};
}

Layout lsdoklad01::otherPage() {
    return Form{
        {"P\\<rojekt", headerField("projekt", "dokprojekt")},
        {"S\\<tředisko", headerField("stredisko", "dokstredisko")},
        {"Zadával", field("zadaval").readOnly()},
    };
}

// Take-over, from any module, unit and partner

Layout lsdoklad01::actions() {
    Control& taking = takeOverButton([this] {
        // A take-over needs a payer: without one the message is shown and nothing is inserted.
        if (record()[sypohb::prkod].isEmpty()) {
            Chyba("DOKLAD", 4);
            return;
        }
        insdokl("PZHB", false);
        refresh();
        // The items control is looked up by name and may be absent, hence the test before the
        // focus moves.
        if (Control* items = find("polozky"))
            items->setFocus();
    });
    taking.setVisible([this] { return editace(); });
    return Row{taking};
}

} // namespace tavelorn
