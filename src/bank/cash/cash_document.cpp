/*
 * Builds the cash document window in two layouts over a shared base. CashDocument supplies the
 * rights, the caption and the rows for partner, description and amount; each layout puts the rows
 * together in headerPages. Layout 01 adds the settlement mode: the penaliz flag in the header
 * decides which controls are open, and neprepcastku and povprkod are derived from it on loading,
 * on ticking the box and again at the save. Its cashSaving adds the steps that work out and post
 * the difference and date the ledger lines.
 */
#include "bank/cash/cash_document.h"

#include "bank/cash/cash_payment.h"
#include "bank/cash/cash_settlement.h"
#include "core/access/rights.h"
#include "core/writes/guarded_transaction.h"
#include "documents/fields/header/date_controls.h"
#include "documents/fields/header/description_controls.h"
#include "documents/fields/header/document_buttons.h"
#include "documents/fields/header/partner_controls.h"
#include "documents/filling/document_choice_window.h"
#include "documents/framework/document_opening.h"
#include "documents/posting/document_postings.h"
#include "documents/posting/posting_window.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/forms/lists/combo_box.h"

namespace tavelorn {
namespace {

void maskAs(Control& control, const QString& mask) {
    if (auto* box = dynamic_cast<TextBox*>(&control))
        box->mask(mask);
}

} // namespace

// What the layouts share

CashDocument::CashDocument(const DocumentCall& call) : basedoklad(call) {
    zobrakci = true;
    // A receipt or an expense that pays no document posts only the desk's line, and its counter line is
    // typed by hand: the user is told so at the save, before the slip is printed.
    postingBeforePrint = true;
    property("obno", obno);
    method("uctujdoklad", [this] { return uctujdoklad(); });
}

bool CashDocument::may(const QString& right) const {
    return Ispris(right, placeOf(unit()));
}

// Without a document record() is not read and the answer is false, so the enabled and visible
// rules can call this before one is loaded.
bool CashDocument::isSettlement() const {
    return hasDocument() && record()[sypohb::penaliz];
}

QString CashDocument::captionText() const {
    if (!hasDocument())
        return basedoklad::captionText();
    const Record& header = record();
    // A document without a number shows its module and unit instead: a receipt of module PO and
    // unit 01 reads "Příjmový doklad : PO01".
    const DocumentNumber number = header[sypohb::doklad];
    return QString(header[sypohb::ucstr] ? "Příjmový " : "Výdejový ") +
           "doklad : " + (number.isEmpty() ? call.module + call.unit : number.text());
}

bool CashDocument::initmodul() {
    if (!basedoklad::initmodul())
        return false;
    obno = record()[sypohb::prno];
    // Viewing, the posting window is offered to whoever may post by hand.
    if (Control* posting = find("akce"))
        posting->setEnabled([this] { return may("KONTUJ"); });
    return true;
}

void CashDocument::akce() {
    KontDokl(document().number(), publicName());
}

// The && stops at a new document, so nothing is posted for one that is not yet stored.
bool CashDocument::uctujdoklad() {
    return !document().isNew() && postHeaderLineAgain(unit(), document().number());
}

Layout CashDocument::actions() {
    detdoklbutt& links = field<detdoklbutt>("detail");
    links.kontace = true;
    links.setVisible([this] { return !editace(); });
    return links;
}

// The range keeps the units whose key begins with OB. Column 0 is the name and column 1 the
// number, and the drop-down in partnerRows relies on that order.
Items CashDocument::prtypy() const {
    Cursor units = openTable(syjedn::table, "jednno");
    units.setRange({"OB"});
    return Items::of(units, {syjedn::nazev, syjedn::jednno});
}

// The enabled rule keeps its own copy of open and asks it at each evaluation, not once here, so
// the control follows the settlement box as it changes.
Control& CashDocument::openControl(const QString& name, const QString& controlClass,
                                   std::function<bool()> open) {
    Control& control = headerControl(name, controlClass);
    control.setEnabled([this, open] { return editace() && open(); });
    return control;
}

std::vector<Row> CashDocument::partnerRows(const std::function<bool()>& open) {
    ComboBox& units = field<ComboBox>("prno")
                          .items([this] { return prtypy(); })
                          .boundColumn(1)
                          .shownColumn(0)
                          .enabled([this, open] { return editace() && open(); })
                          .valid([this] {
                              // The window and the session both keep the chosen partner unit, so
                              // both are set at each change.
                              obno = record()[sypohb::prno];
                              session().gobakt = obno;
                              return true;
                          });
    return {
        Row{"\\<Partner", units, openControl("prkod", "dokprkod", open),
            field<dokprcisl>("cisel").visible([this, open] { return editace() && open(); })},
        Row{"Název", openControl("nazev", {}, open)},
        Row{"Ulice", openControl("ulice", {}, open)},
        Row{"Město", openControl("mesto", {}, open), "PSČ", openControl("psc", {}, open)},
    };
}

Row CashDocument::descriptionRow() {
    return Row{"P\\<opis", headerField("popis").stretch(1),
               field<dokpopisbut>("popbut").visible([this] { return editace(); })};
}

Row CashDocument::amountRow(std::function<bool()> open) {
    Control& amount = openControl("devcastka", "dokdevcastka", std::move(open));
    // The amount is typed, and still shows its thousands as the amounts beside it do.
    maskAs(amount, "999 999 999.99");
    // The currency is shown but cannot be typed; the rate beside it appears only when that
    // currency differs from the home one.
    Control& currency = headerControl("mena", "dokmena");
    currency.setEnabled(false);
    Control& rate = headerControl("kurzmn", "dokkurzmn");
    maskAs(rate, "99999999.999");
    rate.setVisible([this] { return hasDocument() && record()[sypohb::mena] != unit().homeCurrency(); });
    return Row{"Čá\\<stka", amount, currency, "Kurz vůči účetní měně", rate};
}

// Layout 01

podoklad01::podoklad01(const DocumentCall& call) : CashDocument(call) {
    method("sdokl", [this] { sdokl(); });
}

// Static, so that a save without a window gets the same steps; they may therefore use only the
// document passed to them, not a member of the window.
DocumentSaving podoklad01::cashSaving() {
    DocumentSaving saving = DocumentSaving::standard();
    // A settlement has no amount of its own and needs no partner; its home amount is worked out now.
    saving.addCheckAfter("ucet", {"vyrovnani", [](EditedDocument& document) {
                                      // The flags are set again here because a save without a
                                      // window has not run dateRule. The difference has to be
                                      // worked out before the posting step, as postSettlement
                                      // posts the amount that it leaves in the header.
                                      const bool settles = document.header()[sypohb::penaliz];
                                      document.neprepcastku = settles;
                                      document.povprkod = !settles;
                                      if (settles)
                                          settleExchangeDifference(document);
                                      return 0;
                                  }});
    // neprepcastku is the flag that the check above has set, so an ordinary document gets no Z
    // line here.
    saving.addInTransactionAfter("kontace", {"ulozakce", [](EditedDocument& document, SaveOutcome&) {
                                                 if (document.neprepcastku)
                                                     postSettlement(document);
                                             }});
    saving.afterHeader.push_back(
        {"odkazd", [](EditedDocument& document, SaveOutcome&) { referToPostingDate(document); }});
    return saving;
}

bool podoklad01::initmodul() {
    if (!CashDocument::initmodul())
        return false;
    // This hangs on the same right as dateRule: without EDITPHDAT the posting date is not typed
    // but goes with the date of entry.
    if (auto* issued = find<dokvystdat>("vystdat"))
        issued->alsoTaxPoint(!may("EDITPHDAT"));
    return true;
}

// Without EDITPHDAT, a document entered on 5 May with a posting date of 3 May gets 5 May for both
// when it is edited. One opened only for viewing keeps its 3 May, because editace is false.
void podoklad01::dateRule() {
    EditedDocument& doc = document();
    doc.neprepcastku = doc.header()[sypohb::penaliz];
    doc.povprkod = !doc.neprepcastku;
    if (doc.editace && !may("EDITPHDAT"))
        doc.header().set(sypohb::phdat, doc.header()[sypohb::vystdat]);
}

// dateRule comes last, as it reads what the filling leaves: takeOverPaid copies phdat from the
// paid document and sets vystdat to the working date, and without EDITPHDAT the posting date must
// then follow vystdat.
void podoklad01::nactinova() {
    tavelorn::nactinova(document(), {.receipt = call.receipt, .takeOver = &takeOverPaid});
    novydoc(document());
    dateRule();
}

void podoklad01::nactidata() {
    basedoklad::nactidata();
    dateRule();
}

void podoklad01::sdokl() {
    const auto choice = Window::create<impdokl>(
        "vyberuhrady", DocumentChoiceCall{.type = "UHRA", .target = &document(), .onlyNumber = true});
    if (!choice)
        return;
    const DocumentNumber chosen = choice->vratdoklad();
    if (!chosen.isEmpty())
        fillFromPaid(document(), chosen);
    refresh();
}

// Ticking turns an amount of 500 into 0 and puts KH_DEVROZ in the description; clearing empties
// the description but does not bring the 500 back.
void podoklad01::penaliz(bool settles) {
    EditedDocument& doc = document();
    Record& header = doc.header();
    if (settles)
        header.set(sypohb::devcastka, 0).set(sypohb::castka, 0).set(sypohb::popis, QString(KH_DEVROZ));
    else
        header.set(sypohb::popis, QString());
    doc.neprepcastku = settles;
    doc.povprkod = !settles;
    refresh();
}

Layout podoklad01::headerPages() {
    // Passed as the open rule of the cost centre, the partner and the amount, which a settlement
    // does not use, so these close when the box is ticked.
    const auto ordinary = [this] { return !isSettlement(); };
    OptionGroup& side = field<OptionGroup>(sypohb::ucstr)
                            .options({{"Příjem peněz", true}, {"Výdej peněz", false}})
                            .horizontal()
                            .enabled([this] {
                                // The side of a settlement cannot be chosen, since the save takes
                                // it from the sign of the difference.
                                if (!editace() || isSettlement())
                                    return false;
                                // A stored ordinary document may be turned; a new one only under ZMENUCSTR.
                                return !document().isNew() || may("ZMENUCSTR");
                            });
    Control& posted = headerControl("phdat", "dokphdat");
    posted.setEnabled([this] { return editace() && may("EDITPHDAT"); });
    Control& paid = headerControl("odoklad");
    paid.setEnabled([this] { return editace() && may("EDITODOKL"); });
    CheckBox& settles = field(sypohb::penaliz)
                            .caption("\\<Vyrovnání kurzového rozdílu")
                            .visible([this] { return hasDocument() && keepsForeignCash(document()); })
                            .enabled([this] { return editace(); })
                            .valid([this] {
                                penaliz(record()[sypohb::penaliz]);
                                return true;
                            });
    const auto reference = [this] { return may("ZOBRDOKLNO"); };
    std::vector<Row> rows{
        Row{"", side},
        Row{"Datum zaúčtování", posted, "Středisko", openControl("stredisko", "dokstredisko", ordinary)},
    };
    std::ranges::move(partnerRows(ordinary), std::back_inserter(rows));
    rows.push_back(Row{"P\\<rojekt", headerField("projekt", "dokprojekt")});
    rows.push_back(descriptionRow());
    rows.push_back(amountRow(ordinary));
    rows.push_back(Row{"\\<Hrazený doklad", paid, button("sdokl", "...", [this] { sdokl(); }).visible([this] {
                           return editace() && document().isNew();
                       }),
                       "Ref.doklad", headerField("doklno", "dokdoklno").visible(reference)});
    rows.push_back(Row{"", settles});
    return Form(rows);
}

// Layout 02

Layout podoklad02::headerPages() {
    // This layout offers no settlement box, so nothing beyond edit mode closes its partner and
    // amount.
    const auto always = [] { return true; };
    std::vector<Row> rows = partnerRows(always);
    rows.push_back(Row{"\\<Středisko", headerField("stredisko", "dokstredisko")});
    rows.push_back(descriptionRow());
    rows.push_back(amountRow(always));
    rows.push_back(Row{"Datum zaúčtování", headerField("phdat", "dokphdat")});
    return Form(rows);
}

} // namespace tavelorn
