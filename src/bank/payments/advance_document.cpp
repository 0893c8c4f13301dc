/*
 * Builds the window of an advance and the steps by which it is saved. advanceSaving() extends the
 * standard saving at two points: a check that sets the advance's amount, and a step inside the
 * transaction that completes the stored header. The layout methods compose the header page from
 * fields whose visibility, access and computed amounts are lambdas over the live record, so they
 * follow it while it is edited. Handlers that change the record themselves call refresh()
 * afterwards to bring the window into line with it.
 */
#include "bank/payments/advance_document.h"

#include "core/writes/row_writes.h"
#include "documents/fields/header/description_controls.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/fields/header/number_controls.h"
#include "documents/fields/header/partner_controls.h"
#include "documents/saving/item_kind.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/ucbank.h"
#include "handles/uctype.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {
namespace {

/// Characters 3 to 12 of the number: the unit and the serial.
void pridejvetu(EditedDocument& document, SaveOutcome& outcome) {
    // A reference, so that the assignment at the end also changes the header which the document
    // itself holds.
    Record& header = document.header();
    // A symbol that was typed, or taken from the partner's document number, is kept. An advance
    // saved again is left alone even when its symbol has been emptied.
    if (!outcome.isNew || !header[sypohb::vsymbol].trimmed().isEmpty())
        return;
    Cursor headers = openHeaders(document.unit());
    if (!headers.seek(document.number()))
        return;
    Record stored = headers.record();
    // The first two characters, the module, are skipped: "ZA0100000123" gives "0100000123".
    stored.set(sypohb::vsymbol, document.number().text().mid(2, 10));
    // What MainEdit answers goes back into the document, so that later steps see the row as it was
    // written and not the header without a symbol.
    header = MainEdit(headers, stored, WriteContext(document.unit()));
}

} // namespace

// Characters other than digits are dropped and digits beyond `width` are cut from the end:
// "FV-2024/00123" gives "202400123", while "123456789012" at width 10 gives "1234567890". Text
// without digits gives an empty string.
QString symbolOfDigits(const QString& text, int width) {
    QString digits;
    for (const QChar character : text) {
        if (character.isDigit() && digits.size() < width)
            digits += character;
    }
    return digits;
}

zadoklad01::zadoklad01(const DocumentCall& call) : TradeDocument(call) {}

DocumentSaving zadoklad01::advanceSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    // What is asked is the advance's amount too, so that a payment finds it open and pays it, and its home
    // amount follows from the rate.
    saving.addCheckAfter("ucet", {"zaloha", [](EditedDocument& document) {
                                      Record& header = document.header();
                                      // Copied at each save, not only the first, so an amount
                                      // asked that is raised from 500 to 800 raises the advance's
                                      // amount with it.
                                      header.set(sypohb::devcastka, header[sypohb::fdevcastka]);
                                      return 0;
                                  }});
    // The step finds the header by its number and rewrites it, so it belongs in the transaction
    // that stores the document: the symbol is then kept or rolled back together with the rest.
    saving.addInTransactionAfter("kontace", {"pridejvetu", &pridejvetu});
    return saving;
}

void zadoklad01::nactinova() {
    TradeDocument::nactinova();
    applyBankUnit();
}

// Runs when the partner's document number is left. Because only an empty symbol is filled,
// correcting that number later does not change a symbol already taken. A number without digits
// leaves the symbol empty, and pridejvetu() then supplies one when a new advance is saved.
void zadoklad01::symbolFromPartnerDocument() {
    Record& header = record();
    if (!editace() || !header[sypohb::vsymbol].trimmed().isEmpty() ||
        int(unit().moduleRow()[symods::stavstr]) != 0)
        return;
    header.set(sypohb::vsymbol, symbolOfDigits(header[sypohb::doklno]));
    refresh();
}

Control& zadoklad01::accountField() {
    // Module and number are copied for the filter below, which outlives this call and must not
    // refer to its locals.
    const QString module = unit().module();
    const QString number = unit().number();
    return field<maincombo>(sypohb::ucetno)
        .from(unit(), uctype::table, "ucetno", {uctype::ucetno, uctype::popis})
        .only([module, number](const Record& account) {
            // Either of the two flags is enough, but both the module and the unit must match, so
            // an account bound to another unit of the same module is not offered.
            return (account[uctype::rmd] || account[uctype::rdal]) && account[uctype::modul] == module &&
                   account[uctype::jednno] == number;
        })
        .enabled([this] { return editace(); })
        .visible([this] { return may("JINYUCET"); });
}

Control& zadoklad01::bankCodeField() {
    return field<maincombo>(sypohb::bakod)
        .from(unit(), ucbank::table, "bakod", {ucbank::bakod, ucbank::nazev})
        .enabled([this] { return editace(); })
        .changed([this] {
            Cursor banks = unit().open(ucbank::table, "bakod");
            const QString bank = record()[sypohb::bakod];
            // An emptied or unknown bank code sets the type to 0, so that the type of a bank
            // chosen earlier does not linger.
            record().set(sypohb::lident, !bank.isEmpty() && banks.seek(bank) ? banks[ucbank::butyp] : 0);
            refresh();
        });
}

Layout zadoklad01::partnerAndPayment() {
    Control& priority = headerControl("priorita");
    if (auto* box = dynamic_cast<TextBox*>(&priority))
        box->range(0, 9); // the choice of due documents for payment orders offers those above 0
    Control& partnerNumber = headerControl("doklno", "dokdoklno");
    if (auto* numbers = dynamic_cast<dokdoklno*>(&partnerNumber))
        numbers->overovat(false);
    partnerNumber.handlers.left = [this] { symbolFromPartnerDocument(); };
    return Form{
        {"\\<Partner", headerField("prkod", "dokprkod"),
         headerButton<dokprcisl>("cisel").visible([this] { return editace(); }),
         headerField("prno", "dokprno").visible([this] { return may("ZMENPRNO"); })},
        {"Název", headerField("nazev")},
        {"Ulice", headerField("ulice")},
        {"Město", headerField("mesto"), "PSČ", headerField("psc")},
        {"Doklad partnera", partnerNumber, "ze dne", headerField("dokldat")},
        {"P\\<opis", headerField("popis").stretch(1)},
        {"Měna zálohy", headerField("mena", "dokmena"), "Kurz",
         headerField("kurzmn", "dokkurzmn").visible([this] {
             // hasDocument() is asked first because the record may be read only once there is one.
             // The rate is then shown only for an advance in a foreign currency.
             return hasDocument() && record()[sypohb::mena] != unit().homeCurrency();
         })},
        {"Výše platby", headerField("fdevcastka"), "Splatnost", headerField("spldat", "dokspldat")},
        {"Typ platby", headerField("platba", "dokplatba"), "Priorita pl.", priority},
    };
}

Layout zadoklad01::bankAndSymbols() {
    return Form{
        {"Variabilní symbol", headerField("vsymbol"), "Konstantní symbol", headerField("ksymbol")},
        {"Specifický symbol", headerField("ssymbol")},
        {"Číslo účtu", bankAccountRow()},
        {"Banka", bankCodeField(), "Text", headerField("znazev")},
        {"Bankovní jednotka", bankModuleField(), bankUnitField(), field("popsest").readOnly()},
        {"S\\<tředisko", headerField("stredisko", "dokstredisko"), "P\\<rojekt",
         headerField("projekt", "dokprojekt")},
        {"Účet dokladu", accountField()},
    };
}

Layout zadoklad01::stateOfAdvance() {
    // Makes one display amount. `value` is captured by copy because the control calls it long
    // after this method has returned, reading the record afresh at each computation.
    const auto amount = [this](const QString& name, std::function<Decimal()> value) -> Control& {
        return computed(name, [value]() -> Value { return value(); }).mask("999 999 999.99");
    };
    // What remains is reckoned from the money received, not from the amount asked: 1000 received
    // and 300 used leave 700, even on an advance of 5000.
    return Group{
        " Stav zálohy : ",
        Form{
            {"Přijato na zálohu", amount("devuhraz", [this] { return Decimal(record()[sypohb::devuhraz]); })},
            {"Použito ze zálohy",
             amount("devpouzit", [this] { return Decimal(record()[sypohb::devpouzit]); })},
            {"Zbývá k použití",
             amount("zbyva", [this] { return record()[sypohb::devuhraz] - record()[sypohb::devpouzit]; })},
        },
    };
}

Layout zadoklad01::headerPages() {
    return Row{partnerAndPayment().stretch(3), Column{bankAndSymbols(), stateOfAdvance()}.stretch(2)};
}

Layout zadoklad01::actions() {
    detdoklbutt& links = headerButton<detdoklbutt>("detail");
    links.platby = true;
    // The links to related documents are offered only while the advance is not being edited.
    links.setVisible([this] { return !editace(); });
    return Row{links,
               headerButton<detdescbutt>("popzar").wincapt("Doplňkový popis").caption("Doplňkový popis")};
}

} // namespace tavelorn
