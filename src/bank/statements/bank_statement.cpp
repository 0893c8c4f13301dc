/*
 * Builds the window for typing one bank statement line on top of basedoklad and adds the line's
 * own steps to saving. One flag, `document().neprepcastku`, runs through it: loading and
 * switchSettlement() keep it equal to the header's `penaliz`, the controls passed through typed()
 * are disabled by it, and statementSaving() lets it decide on the settlement steps. The side is
 * held twice, as `ucstr` in the record and as the option `ustrana_`, so both loading methods end
 * with showSide().
 */
#include "bank/statements/bank_statement.h"

#include "bank/statements/statement_lines.h"
#include "core/access/rights.h"
#include "documents/fields/header/date_controls.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/posting/posting_window.h"
#include "handles/sypohb.h"

namespace tavelorn {

badoklad01::badoklad01(const DocumentCall& call) : basedoklad(call) {
    opakovatnovy = true;
    zobrakci = true;
}

DocumentSaving badoklad01::statementSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    // Only the check's function is swapped, so it keeps its place among the standard checks;
    // without a check of that name the loop changes nothing.
    for (DocumentCheck& check : saving.checks)
        if (check.name == "kontrdoklad")
            check.run = [](EditedDocument& document) {
                document.povprkod = false; // a statement line names a counter-party, not a partner
                return kontrdoklad(document);
            };
    // The settlement's amount follows from the balances as they are when it is saved.
    saving.addCheckAfter("ucet", {"vyrovnani", [](EditedDocument& document) {
                                      // The flag is read from the header again here, since a save
                                      // without a window has not gone through nactidata(), and the
                                      // later transaction step relies on it.
                                      document.neprepcastku = document.header()[sypohb::penaliz];
                                      if (document.neprepcastku)
                                          settleExchangeDifference(document);
                                      return 0;
                                  }});
    // The counter line copies the side and amount from the header, so it has to come after the
    // check above has worked them out.
    saving.addInTransactionAfter("kontace", {"vyrovnani", [](EditedDocument& document, SaveOutcome&) {
                                                 if (document.neprepcastku)
                                                     postSettlement(document);
                                             }});
    return saving;
}

// The window

bool badoklad01::initmodul() {
    if (auto* issued = find<dokvystdat>("vystdat"))
        issued->alsoTaxPoint();
    if (Control* posting = find("akce"))
        posting->setEnabled([this] { return Ispris("KONTUJ", placeOf(unit())); });
    return basedoklad::initmodul();
}

Control& badoklad01::typed(Control& control) {
    // The condition is asked later rather than fixed now, so it follows the flag when the line
    // turns into a settlement.
    control.setEnabled([this] { return editace() && !document().neprepcastku; });
    return control;
}

bool badoklad01::foreign() const {
    return hasDocument() && keepsForeignBalance(unit(), record()[sypohb::mena]);
}

Layout badoklad01::accountFields() {
    const auto part = [this](const QString& name) -> Control& {
        Control& box = typed(headerControl(name));
        if (auto* text = dynamic_cast<TextBox*>(&box))
            text->leadingZeros();
        return box;
    };
    return Row{part("cucet1"), "-", part("cucet2"), "/", part("cucet3"), spacer()};
}

Layout badoklad01::symbolFields() {
    Control& chooser = headerControl("vybervs", "dokvsymbol");
    chooser.setVisible([this] { return editace(); });
    chooser.setEnabled([this] { return editace() && !document().neprepcastku; });
    return Row{
        typed(headerControl("vsymbol")), chooser,
        field<CheckBox>("nevs", nevs_).caption("Při výběru VS nezobrazovat doklady záloh").visible([this] {
            return editace();
        }),
        spacer()};
}

Layout badoklad01::headerPages() {
    // The option counts from 1 while the record holds a yes or no: choice 1 stores true in
    // `ucstr`, choice 2 stores false.
    Control& side = field<OptionGroup>("ustrana", ustrana_)
                        .options({"Pří\\<jem", "Vý\\<dej"})
                        .horizontal()
                        .changed([this] { record().set(sypohb::ucstr, ustrana_ == 1); });
    typed(side);
    Control& settles = headerControl("penaliz", {}, true);
    settles.setCaption("Vyrovnání kurzového rozdílu");
    settles.setVisible([this] { return foreign(); });
    // An empty value means that the settlement is switched off. The handler keeps a reference to
    // the control, which therefore has to outlive it.
    settles.handlers.changed = [this, &settles] { switchSettlement(!settles.value().isEmpty()); };
    Control& rate = headerControl("kurzmn", "dokkurzmn");
    if (auto* box = dynamic_cast<TextBox*>(&rate))
        box->mask("99999999.999");
    rate.setVisible([this] { return foreign(); });
    Control& currency = headerControl("mena", "dokmena");
    currency.setEnabled(false);
    return Form{
        {"Číslo \\<výpisu", typed(headerControl("vypno")), "Pohyb", side},
        {"\\<Název", Layout(typed(headerControl("nazev"))).stretch(1)},
        {"Číslo ú\\<čtu", accountFields()},
        {"\\<Variabilní symbol", symbolFields()},
        {"\\<Konstantní symbol", typed(headerControl("ksymbol")), "\\<Specifický symbol",
         typed(headerControl("ssymbol"))},
        {"Úč\\<el", Layout(typed(headerControl("ucel"))).stretch(1)},
        {"\\<Popis", headerField("popis").stretch(1)},
        {"Čá\\<stka", typed(headerControl("devcastka", "dokdevcastka")), "Měna", currency},
        {"Kurz vůči účetní měně", rate, "", settles},
    };
}

Layout badoklad01::actions() {
    detdoklbutt& links = field<detdoklbutt>("detail");
    links.kontace = true;
    links.setVisible([this] { return !editace(); });
    return links;
}

void badoklad01::showSide() {
    ustrana_ = record()[sypohb::ucstr] ? 1 : 2;
}

void badoklad01::nactinova() {
    // The copy must be made before basedoklad::nactinova(), after which record() is the new line.
    // A line that was not saved, or is still new, is not carried over, and the statement number
    // then comes from the unit's last line.
    std::optional<Record> previous;
    if (wasSaved() && hasDocument() && !document().isNew())
        previous = record();
    document().povprkod = false;
    basedoklad::nactinova();
    document().neprepcastku = false;
    if (previous)
        carryOver(record(), *previous);
    else
        record().set(sypohb::vypno, lastStatementNumber(unit()));
    nevs_ = true;
    showSide();
}

void badoklad01::nactidata() {
    document().povprkod = false;
    basedoklad::nactidata();
    // The flag has to follow the loaded header, or a stored settlement would open with its amount
    // editable.
    document().neprepcastku = record()[sypohb::penaliz];
    nevs_ = true;
    showSide();
}

void badoklad01::switchSettlement(bool settles) {
    Record& header = record();
    header.set(sypohb::penaliz, settles);
    document().neprepcastku = settles;
    // Both amounts go to zero because the home amount is worked out at saving. Switching back
    // clears only the description; the amounts stay zero until they are typed.
    if (settles)
        header.set(
            {{sypohb::devcastka, Decimal(0)}, {sypohb::castka, Decimal(0)}, {sypohb::popis, KH_DEVROZ}});
    else
        header.set(sypohb::popis, QString());
    refresh();
}

bool badoklad01::ulozit() {
    // Read before saving, because afterwards the document may no longer count as new.
    const bool wasNew = editace() && document().isNew();
    const bool saved = basedoklad::ulozit();
    if (saved && wasNew && !isClosed())
        if (Control* date = find("vystdat"))
            date->setFocus();
    return saved;
}

void badoklad01::akce() {
    KontDokl(document().number(), publicName());
}

} // namespace tavelorn
