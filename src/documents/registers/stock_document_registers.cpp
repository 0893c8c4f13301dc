/*
 * Adapts a common document register to internal documents, direct sales, production orders,
 * delivery notes and invoices. readRights() stores the user's rights, and the buttons read the
 * stored answers when they decide whether they are enabled. pages() describes the linked tables
 * shown for a document. A new document goes from its button through openNew() and on to
 * nastavsql(); direct sales run a hook before that, and delivery notes first ask for a source
 * document. Invoices extend the pages that invoicePages() gives.
 */
#include "documents/registers/stock_document_registers.h"

#include "core/access/rights.h"
#include "core/writes/guarded_transaction.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/formula/registry.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/menus.h"

namespace tavelorn {
namespace {

constexpr auto CB_DLPRIJ = "\\<Příjem";
constexpr auto CB_DLVYD = "\\<Výdej";
constexpr auto CB_PPVYD = "\\<Prodej";
constexpr auto CB_PPPRIJ = "\\<Vrácení";

// The first day on which allowUnorderedIssueDates() acts: 31 March 2011 is still too early, 1
// April is not.
const Date unorderedIssueDatesFrom(2011, 4, 1);

Button& newButton(const QString& name, const QString& caption, std::function<void()> action,
                  std::function<bool()> allowed) {
    return button(name, caption, std::move(action)).icon("document-new").enabled(std::move(allowed));
}

/// The buttons that make documents stay hidden while this version lacks the unit's document window.
Button& newButton(const evmodul& owner, const QString& name, const QString& caption,
                  std::function<void()> action, std::function<bool()> allowed) {
    // The condition keeps a reference to the register, so the register must outlive its button.
    return newButton(name, caption, std::move(action), std::move(allowed)).visible([&owner] {
        return owner.opensDocuments();
    });
}

} // namespace

// Sets the unit's datposl once. The date and the row in hand are tested first, so a unit that
// already has the flag costs no search and no write.
void allowUnorderedIssueDates(const Unit& unit, Date today) {
    if (today < unorderedIssueDatesFrom || unit.row()[syjedn::datposl])
        return;
    Cursor units = unit.firm().open(syjedn::table.inSet("00"), "jednno");
    // The flag is written through a separate cursor on the firm's table of units. When the unit
    // has no row there, nothing is written.
    if (!units.seek(unit.module(), unit.number()))
        return;
    GuardedTransaction transaction(unit.firm());
    units.update({{syjedn::datposl, true}});
    transaction.commit();
}

// What they share

void StockDocumentRegister::readRights() {
    // The base reads its rights first. Registers that override this method call it in turn;
    // without that call mayPost would not be read for them.
    evsmodul::readRights();
    mayPost = Ispris("KONTUJ", {.module = Modul, .unit = Jednno});
}

// Whether the popup UCKONT exists is settled when the button is made, while mayPost is read at
// each check and so follows a later readRights().
Button& StockDocumentRegister::postingButton() {
    return button(
               "kontovat", "\\<Kontovat",
               [this] {
                   popupForSelected("UCKONT", {{"gUcAli", headersAlias()}, {"gUcBase", publicName()}}, false);
               })
        .icon("accessories-calculator")
        .enabled([this] { return mayPost; })
        .visible(hasPopup("UCKONT"));
}

// The first three pages start from the rows that carry the invoice's number. Requests are reached
// from skuchb through CISLOPZ and deliveries from skrohb through CISLOZB, while the invoice's own
// rows need no join. deliveryOrder sorts the deliveries page alone.
std::vector<LinkedPage> StockDocumentRegister::invoicePages(const QString& deliveryOrder) {
    const Unit& sets = unit();
    // In the expressions & stands for the source table and @ for the joined one, so a page without
    // a joined table can use only &. The sequence of the pages must be kept, because
    // evsumodul::pages() changes one of them by its index.
    return pageList(LinkedPage{.caption = "Požadavky",
                               .name = "pozadavky",
                               .source = sets.open(skuchb::table, "CISLOUC"),
                               .joined = sets.open(skpzhb::table, "CISLOPZ"),
                               .join = "@.CISLOPZ == &.CISLOPZ",
                               .condition = "CISLOUC = reg_doklad",
                               .order = "@.CISLOPZ",
                               .view = {"SK", "PZHB", "01"},
                               .fixed = "&.CISLOPZ, &.CISLOUC",
                               .key = "CISLOPZ"},
                    LinkedPage{.caption = "Dodávky",
                               .name = "dodavky",
                               .source = sets.open(skrohb::table, "CISLOUC"),
                               .joined = sets.open(skzbhb::table, "CISLOZB"),
                               .join = "@.CISLOZB == &.CISLOZB",
                               .condition = "CISLOUC = reg_doklad",
                               .order = deliveryOrder,
                               .view = {"SK", "ZBHB", "01"},
                               .fixed = "&.CISLOPZ, &.CISLOUC, &.CISLOZB",
                               .key = "CISLOZB"},
                    LinkedPage{.caption = "Fakturováno",
                               .name = "fakturovano",
                               .source = sets.open(skuchb::table, "CISLOUC"),
                               .condition = "CISLOUC = reg_doklad",
                               .order = "&.CISLOUC",
                               .view = {"SK", "UCHB", "01"},
                               .fixed = "&.CISLOPZ, &.CISLOUC",
                               .key = "CISLOUC"},
                    ledgerPage("Kontace", "DOKLAD", "{klic} = reg_doklad", "&.PRICINA, &.UCETNO", "01"));
}

// Internal documents

Layout evsidmodul::newButtons() {
    // Both buttons share this sequence and differ only in the direction. Their actions hold copies
    // of make, because the local one ends with this call.
    const auto make = [this](bool receipt) {
        grid().setFocus();
        openNew(receipt);
        nastavsql();
    };
    return Row{newButton(
                   *this, "novy", CB_DLPRIJ, [make] { make(true); }, [this] { return mayReceive_; }),
               newButton(
                   *this, "vydej", CB_DLVYD, [make] { make(false); }, [this] { return mayIssue_; })};
}

void evsidmodul::readRights() {
    StockDocumentRegister::readRights();
    // INSP belongs to the button novy and INSV to vydej; here these are the receipt and the issue.
    mayReceive_ = Ispris("INSP", {.module = Modul, .unit = Jednno});
    mayIssue_ = Ispris("INSV", {.module = Modul, .unit = Jednno});
}

// Direct sale

Layout evsppmodul::newButtons() {
    // The directions are the reverse of those of the internal documents: novy makes an issue with
    // sell(false), and vydej a receipt with sell(true).
    return Row{newButton(
                   *this, "novy", CB_PPVYD, [this] { sell(false); }, [this] { return maySell_; }),
               newButton(
                   *this, "vydej", CB_PPPRIJ, [this] { sell(true); }, [this] { return mayTakeBack_; })};
}

void evsppmodul::readRights() {
    StockDocumentRegister::readRights();
    // The rights follow the buttons and not the direction, so INSP allows the sale although a sale
    // is an issue.
    maySell_ = Ispris("INSP", {.module = Modul, .unit = Jednno});
    mayTakeBack_ = Ispris("INSV", {.module = Modul, .unit = Jednno});
}

/// A sale is an issue and a return a receipt; either runs the unit's hook first, also when it only brings
/// the open one forward.
void evsppmodul::sell(bool receipt) {
    grid().setFocus();
    // A setting that is blank after trimming names no function, and the document is opened
    // straight away.
    const QString before = IsprisText("PREDNOVYM", {.module = Modul, .unit = Jednno}).trimmed();
    if (!before.isEmpty())
        registry().call(before);
    openNew(receipt);
    nastavsql();
}

// Production orders

evsvymodul::evsvymodul(const QString& name, const QString& module, const QString& unit)
    : StockDocumentRegister(name, module, unit) {
    property("cislpop", cislpop);
}

Layout evsvymodul::actions() {
    // Whether the class vyreze and the popups exist is asked once, when the row is built.
    return Row{
        statesButton(),
        button("rezervace", "\\<Rezervace", [this] { doklreze(); }).visible(registry().hasClass("vyreze")),
        button("ciselniky", "Čí\\<selníky", [this] { showPopup(cislpop); }).visible(hasPopup(cislpop)),
        button("sklakce", "S\\<kl. akce",
               [this] {
                   // Both values are taken at the click, so the popup works on the document
                   // selected at that moment.
                   popupForSelected("VYAKCE", {{"_VyDoklad", selected().text()}, {"_VyModul", this}});
               })
            .visible(hasPopup("VYAKCE")),
    };
}

std::vector<LinkedPage> evsvymodul::pages() {
    return pageList(requestPage("05", "CISLOPZ"), deliveryPage("CISLOPZ"), invoicedPage(),
                    statesPage({Modul, "STHB", "01"}),
                    ledgerPage("Kontace", "DOKLAD", "{klic} = reg_doklad", "&.PRICINA, &.UCETNO", "01"));
}

// Delivery notes

Layout evszmodul::newButtons() {
    // The chooser impdokl is looked for once, when the buttons are built, while opensDocuments()
    // is asked at each check. Without the chooser both buttons stay hidden, since deliver() could
    // get no source document.
    const bool canChoose = registry().hasClass("impdokl");
    return Row{newButton(
                   *this, "novy", CB_DLPRIJ, [this] { deliver(true); }, [this] { return mayReceive_; })
                   .visible([this, canChoose] { return canChoose && opensDocuments(); }),
               newButton(
                   *this, "vydej", CB_DLVYD, [this] { deliver(false); }, [this] { return mayIssue_; })
                   .visible([this, canChoose] { return canChoose && opensDocuments(); })};
}

Layout evszmodul::actions() {
    return button("baliky", "\\<Balíky",
                  [this] {
                      // The packages belong to the stock unit whose deliveries the notes write.
                      const QString stock = unit().sets().stock;
                      // The window is named after the stock unit, so registers that share stock
                      // unit "01" all ask for "BALIKY01" and not for one window each.
                      showNamedWindow("BALIKY" + stock, "balikmodul", {stock});
                  })
        .enabled([this] { return hasParcels_; })
        .visible(registry().hasClass("balikmodul"));
}

void evszmodul::readRights() {
    StockDocumentRegister::readRights();
    mayReceive_ = Ispris("INSP", {.module = Modul, .unit = Jednno});
    mayIssue_ = Ispris("INSV", {.module = Modul, .unit = Jednno});
    hasParcels_ = Ispris("BALIKY", {.module = Modul, .unit = Jednno});
}

/// A delivery note is always made from another document, which the user chooses first; one new note per
/// unit is open at a time.
void evszmodul::deliver(bool receipt) {
    grid().setFocus();
    // Looked for before the chooser is shown, so that the user is not asked for a source that the
    // note already open would not take.
    if (const auto open = Window::named(newDocumentName())) {
        open->show();
        return;
    }
    const auto choice =
        Window::from(registry().create("impdokl", {"doklcislo", "ZBHB", "", "", true, receipt}));
    // Without a chooser there is no source, so no note is made.
    if (!choice)
        return;
    // The answer is taken before the window is closed. An empty value or mere blanks mean that
    // nothing was chosen, and the method ends without a note.
    const Value chosen = choice->showModal();
    choice->close();
    const QString source = chosen.isEmpty() ? QString() : chosen.text().trimmed();
    if (source.isEmpty())
        return;
    openNew(receipt, DocumentNumber(source));
    nastavsql();
}

std::vector<LinkedPage> evszmodul::pages() {
    const Unit& sets = unit();
    // The first three pages start from the delivery number. Requests are reached from the note's
    // own rows in skzbhb, and invoices through skrohb, whose rows tie CISLOZB to CISLOUC;
    // invoicePages() follows the same link the other way.
    return pageList(LinkedPage{.caption = "Požadavky",
                               .name = "pozadavky",
                               .source = sets.open(skzbhb::table, "CISLOZB"),
                               .joined = sets.open(skpzhb::table, "CISLOPZ"),
                               .join = "@.CISLOPZ == &.CISLOPZ",
                               .condition = "CISLOZB = reg_doklad",
                               .order = "&.CISLOPZ",
                               .view = {"SK", "PZHB", "01"},
                               .fixed = "&.CISLOPZ, &.CISLOZB",
                               .key = "CISLOPZ"},
                    LinkedPage{.caption = "Dodávky",
                               .name = "dodavky",
                               .source = sets.open(skzbhb::table, "CISLOZB"),
                               .condition = "CISLOZB = reg_doklad",
                               .order = "&.CISLOZB",
                               .view = {"SK", "ZBHB", "01"},
                               .fixed = "&.CISLOPZ, &.CISLOZB",
                               .key = "CISLOZB"},
                    LinkedPage{.caption = "Fakturováno",
                               .name = "fakturovano",
                               .source = sets.open(skrohb::table, "CISLOZB"),
                               .joined = sets.open(skuchb::table, "CISLOUC"),
                               .join = "@.CISLOUC == &.CISLOUC",
                               .condition = "CISLOZB = reg_doklad",
                               .order = "@.CISLOUC",
                               .view = {"SK", "UCHB", "01"},
                               .fixed = "&.CISLOPZ, &.CISLOUC, &.CISLOZB",
                               .key = "CISLOUC"},
                    ledgerPage("Kontace", "DOKLAD", "{klic} = reg_doklad", "&.PRICINA, &.UCETNO", "01"));
}

// Invoices

bool evsumodul::initmodul() {
    if (!StockDocumentRegister::initmodul())
        return false;
    // This comes after the base has succeeded, because it needs the unit and its row. In modules
    // other than FP the unit's flag is left alone.
    if (Modul == "FP")
        allowUnorderedIssueDates(unit(), session().gdatum);
    return true;
}

std::vector<LinkedPage> evsumodul::pages() {
    std::vector<LinkedPage> all = invoicePages("@.CISLOZB");
    // Index 1 is the deliveries page of invoicePages(), so a page inserted before it there would
    // be changed in its place. Here the delivery number moves ahead of the invoice number in the
    // fixed columns.
    all[1].fixed = "&.CISLOPZ, &.CISLOZB, &.CISLOUC";
    all.push_back(ledgerPage("Platby", "SALDONO", "UCETNO + SALDO = reg_platba", "&.PRICINA, &.DATUM", "04"));
    // Added last and only for a register that keeps states, so the places of the other pages are
    // the same with and without it.
    if (keepsStates())
        all.push_back(statesPage({"SY", "STHB", "01"}));
    return all;
}

/// The payments of an invoice are the lines that settle its own account in its name.
Formula evsumodul::restriction(const LinkedPage& page) const {
    const Formula own = StockDocumentRegister::restriction(page);
    // Other pages keep the inherited restriction as it is; for platby it is what
    // paymentsRestriction() starts from.
    if (page.name != "platby")
        return own;
    return paymentsRestriction(own);
}

} // namespace tavelorn
