/*
 * Fills the lower half of a stock register with pages of rows that belong to the document selected
 * in the list. lowerPages() takes the set from the virtual pages() and gives the page frame a
 * callback to restriction(). aktnadpis() stores the selected number in linked_ and refreshes, and
 * both the label and the restrictions read it from there. The windows and pop-ups do not use
 * linked_: they go through findSelected() first and do nothing when it fails. The registers of
 * simple assembly and stock transfers at the end only choose their buttons, rights and pages.
 */
#include "documents/registers/stock_register.h"

#include "core/access/rights.h"
#include "documents/framework/document_state.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "platform/formula/registry.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/menus.h"

namespace tavelorn {
namespace {

constexpr auto CB_JMVYD = "\\<Rozklad";
constexpr auto CB_JMPRIJ = "Mo\\<ntáž";

} // namespace

evsmodul::evsmodul(const QString& name, const QString& module, const QString& unit)
    : evmodul(name, module, unit) {
    property("lokace", lokace);
    // Rows of the pop-up STAVY call doklstav by name, so the strings must stay even if a C++
    // member is renamed. aktnadpis is virtual, so a call by name reaches an override too.
    method("aktnadpis", [this] { aktnadpis(); });
    method("doklreze", [this] { doklreze(); });
    method("doklstav", [this] { doklstav(); });
}

void evsmodul::ulozjedn() {
    evmodul::ulozjedn();
    // Remembers the session's location, which setjedn() later puts back.
    lokace = session().gsklokace;
}

void evsmodul::setjedn() {
    evmodul::setjedn();
    // A register without a location yet leaves the session's as it is instead of blanking it.
    if (!lokace.isEmpty())
        session().gsklokace = lokace;
}

// The pages

Layout evsmodul::lowerPages() {
    // Kept in a member because linkedPages() gives the pages out later. That member hides the free
    // function of the same name, which is why the call below needs its namespace.
    pages_ = pages();
    return Column{
        label([this] {
            return selectedOnce_ ? "Odkazy dokladu " + linked_.text() : QString("Detaily dokladu");
        }).named("dokldetail"),
        tavelorn::linkedPages(pages_, "Pageframe1",
                              [this](const LinkedPage& page) { return restriction(page); })
            .stretch(2),
    };
}

bool evsmodul::initmodul() {
    if (!evmodul::initmodul())
        return false;
    // Pages count from 1, so a firstPage() of 3 shows "strana3". An override must stay within the
    // number of pages that its pages() returns.
    control<PageFrame>("Pageframe1").showPage("strana" + QString::number(firstPage()));
    return true;
}

void evsmodul::aktnadpis() {
    const DocumentNumber number = selected();
    // The list can show a document of another module or unit. Such a document counts as none, so
    // linked_ becomes empty and the pages show no rows.
    const bool own = !number.isEmpty() && upper(number.module()) == Modul && number.unit() == Jednno;
    linked_ = own ? number : DocumentNumber();
    selectedOnce_ = true;
    // Comes last, because the label and the restrictions read linked_ and selectedOnce_.
    refresh();
}

Formula evsmodul::restriction(const LinkedPage& page) const {
    // Rows of no document match a number that no key begins with.
    const QString number = linked_.isEmpty() ? QString(DocumentNumber::width, u'#') : linked_.text();
    // A condition may name the key as {klic}. The parentheses keep kohbexpr one operand whatever
    // operators it contains, and a condition without {klic} passes unchanged. The number is bound
    // as a variable, not pasted into the text.
    return Formula(QString(page.condition).replace("{klic}", "(" + kohbexpr + ")"))
        .with("reg_doklad", number);
}

std::vector<LinkedPage> evsmodul::pages() {
    return pageList(requestPage("01", "CISLOPZ"), deliveryPage("CISLOPZ"));
}

LinkedPage evsmodul::requestPage(const QString& variant, const QString& tag) const {
    return {.caption = "Požadavky",
            .name = "pozadavky",
            .source = unit().open(skpzhb::table, tag),
            .condition = "CISLOPZ = reg_doklad",
            .order = "&.CISLOPZ",
            .view = {"SK", "PZHB", variant},
            .fixed = "&.CISLOPZ",
            .key = "CISLOPZ"};
}

// Rows are found by CISLOPZ, the request they deliver, but are keyed by their own CISLOZB, since
// one request may have several deliveries.
LinkedPage evsmodul::deliveryPage(const QString& tag) const {
    return {.caption = "Dodávky",
            .name = "dodavky",
            .source = unit().open(skzbhb::table, tag),
            .condition = "CISLOPZ = reg_doklad",
            .order = "&.CISLOZB",
            .view = {"SK", "ZBHB", "01"},
            .fixed = "&.CISLOPZ, &.CISLOZB",
            .key = "CISLOZB"};
}

LinkedPage evsmodul::invoicedPage(const QString& caption, const QString& name) const {
    return {.caption = caption,
            .name = name,
            .source = unit().open(skuchb::table, "CISLOPZ"),
            .condition = "CISLOPZ = reg_doklad",
            .order = "&.CISLOUC",
            .view = {"SK", "UCHB", "01"},
            .fixed = "&.CISLOPZ, &.CISLOUC",
            .key = "CISLOUC"};
}

LinkedPage evsmodul::ledgerPage(const QString& caption, const QString& tag, const QString& condition,
                                const QString& order, const QString& variant) const {
    // Only the exact caption "Platby" gives the name platby; any other caption gives kontace.
    // Changing the caption's text can therefore change the page's name.
    return {.caption = caption,
            .name = caption == "Platby" ? "platby" : "kontace",
            .source = unit().open(uckohb::table, tag),
            .condition = condition,
            .order = order,
            .view = {"UC", "KOHB", variant},
            .fixed = "&.DOKLAD, &.SALDO",
            .key = "DOKLAD"};
}

Formula evsmodul::paymentsRestriction(const Formula& own) const {
    QString account(10, u' ');
    if (!linked().isEmpty()) {
        // When the header is not found, the account stays ten blanks and the document number still
        // follows it.
        Cursor headers = unit().open(sypohb::table, "doklad");
        if (headers.seek(linked()))
            account = headers.record().padded(sypohb::ucetno);
    }
    // Account and number form one key, so the account must keep its padding for the number to
    // start at the right place. With no document linked the value is 10 blanks and 12 "#".
    return own.with("reg_platba", account + (linked().isEmpty() ? QString(12, u'#') : linked().text()));
}

// Windows and pop-ups of the selected document

void evsmodul::openForSelected(const QString& prefix, const QString& className) {
    if (!findSelected())
        return;
    grid().setFocus();
    const DocumentNumber number = selected();
    // The window's name is the prefix and the number, so "reze" and "stav" give one document two
    // separate windows.
    showNamedWindow(prefix + number.text(), className,
                    {upper(number.module()), number.unit(), 0, number, publicName()});
}

void evsmodul::popupForSelected(const QString& type, std::vector<Variable> lent, bool focusList) {
    if (!findSelected())
        return;
    if (focusList)
        grid().setFocus();
    // Must be a named local: the lent variables, such as _StavModul, have to last through the
    // showPopup() call.
    const Scope scope(std::move(lent));
    showPopup(type);
}

/// A unit that has written no state yet gets its own history here, so that its register opens.
LinkedPage evsmodul::statesPage(ViewCode view) const {
    return LinkedPage{.caption = "Stavy",
                      .name = "stavy",
                      .source = openHistory(unit()),
                      .condition = "DOKLAD == reg_doklad",
                      .order = "&.SDATUM",
                      .view = std::move(view),
                      .fixed = "&.DOKLAD",
                      .key = "DOKLAD"};
}

bool evsmodul::keepsStates() const {
    // The table's name is put together from its parts: a Modul of VY and a Jednno of 01 ask for
    // VYSTAV01.
    return unit().firm().has(Modul + "STAV" + Jednno);
}

Button& evsmodul::statesButton() {
    return button("stavy", "S\\<tavy",
                  [this] {
                      popupForSelected("STAVY", {{"_StavModul", this}});
                  })
        .visible([this] { return hasPopup("STAVY") && keepsStates(); });
}

// Simple assembly

Layout evsjmmodul::newButtons() {
    // Both buttons open a new document and differ in the argument of openNew(): true goes with the
    // right INSR, false with INSM.
    return Row{button("novy", CB_JMVYD,
                      [this] {
                          grid().setFocus();
                          openNew(true);
                          nastavsql();
                      })
                   .icon("document-new")
                   .enabled([this] { return mayDisassemble_; })
                   .visible([this] { return opensDocuments(); }),
               button("vydej", CB_JMPRIJ,
                      [this] {
                          grid().setFocus();
                          openNew(false);
                          nastavsql();
                      })
                   .icon("document-new")
                   .enabled([this] { return mayAssemble_; })
                   .visible([this] { return opensDocuments(); })};
}

void evsjmmodul::readRights() {
    evsmodul::readRights();
    // The buttons read these flags through lambdas, so rights read again take effect without
    // rebuilding the buttons.
    mayDisassemble_ = Ispris("INSR", {.module = Modul, .unit = Jednno});
    mayAssemble_ = Ispris("INSM", {.module = Modul, .unit = Jednno});
}

Layout evsjmmodul::actions() {
    // Tested once, as the button is built, unlike the conditions given as lambdas.
    return button("rezervace", "\\<Rezervace", [this] { doklreze(); }).visible(registry().hasClass("skreze"));
}

std::vector<LinkedPage> evsjmmodul::pages() {
    return pageList(requestPage("06", "CISLOPZ"), deliveryPage("CISLOPZ"),
                    ledgerPage("Kontace", "SALDO", "SALDO = reg_doklad", "&.DATUM", "01"));
}

// Stock transfers

Layout evsspmodul::actions() {
    return button("rezervace", "\\<Rezervace", [this] { doklreze(); }).visible(registry().hasClass("skreze"));
}

std::vector<LinkedPage> evsspmodul::pages() {
    // Postings are found through SALDO, not DOKLAD, and within a day they are ordered by account.
    return pageList(requestPage("05", "CISLOPZ"), deliveryPage("CISLOPZ"),
                    ledgerPage("Kontace", "SALDO", "SALDO = reg_doklad", "&.DATUM, &.UCETNO", "01"));
}

} // namespace tavelorn
