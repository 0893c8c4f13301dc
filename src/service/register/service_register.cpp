/*
 * Adds invoicing and a filter on unfinished documents to the base register. initmodul reads the
 * setting for that filter before the base starts, filterCondition applies it while ikonec is set,
 * and changing the field calls genfiltr. Both ways of invoicing stop where no selected document is
 * found, and otherwise pass its number and the register's public name on.
 */
#include "service/register/service_register.h"

#include "core/access/rights.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "platform/formula/registry.h"
#include "service/register/service_invoicing.h"
#include "ui/menus/menus.h"

namespace tavelorn {

evsszmodul::evsszmodul(const QString& name, const QString& module, const QString& unit)
    : evsmodul(name, module, unit) {
    property("cislpop", cislpop);
    method("dokluct", [this] { dokluct(); });
}

bool evsszmodul::initmodul() {
    // Read before the base lists the documents, so that the first list hides the finished ones already.
    showsUnfinished_ = Ispris("IKONEC", {.module = Modul, .unit = Jednno});
    // The user may untick ikonec later; showsUnfinished_ keeps the setting itself, so the field
    // stays visible and can be ticked again.
    ikonec = showsUnfinished_;
    if (!evsmodul::initmodul())
        return false;
    // Module SZ gives SZCISL. A failed start returns before this and leaves the default name.
    cislpop = Modul + "CISL";
    return true;
}

void evsszmodul::readRights() {
    evsmodul::readRights();
    mayInvoice_ = Ispris("FAKTURACE", {.module = Modul, .unit = Jednno});
}

Formula evsszmodul::filterCondition() const {
    const Formula own = evsmodul::filterCondition();
    if (!ikonec)
        return own;
    // The brackets keep an .OR. in the base condition together: A .OR. B becomes (A .OR. B) .AND.
    // !UKONCENO, where without them the last test would bind to B alone.
    Formula joined(own.isEmpty() ? QString("!UKONCENO") : "(" + own.text() + ") .AND. !UKONCENO");
    // The joined formula is made from text only, so the values bound to the base condition have to
    // be bound to it again.
    for (const auto& [name, value] : own.boundValues())
        joined = joined.with(name, value);
    return joined;
}

void evsszmodul::fakturace() {
    if (!findSelected())
        return;
    grid().setFocus();
    UCTUJSERVIS(selected(), publicName());
}

void evsszmodul::dokluct() {
    if (!findSelected())
        return;
    invoiceByType(selected(), publicName());
}

Layout evsszmodul::actions() {
    return Row{
        button("cisel", "Čís\\<elníky", [this] { showPopup(cislpop); }).visible([this] {
            return hasPopup(cislpop);
        }),
        statesButton(),
        button("Command1", "\\<Rezervace", [this] { doklreze(); }).visible(registry().hasClass("skreze")),
        button("fakturace", "\\<Fakturace", [this] { fakturace(); }).enabled([this] { return mayInvoice_; }),
        field("ikonec", ikonec)
            .caption("Neukončené")
            .visible([this] { return showsUnfinished_; })
            .valid([this] { return genfiltr(), true; }),
    };
}

std::vector<LinkedPage> evsszmodul::pages() {
    return pageList(requestPage("05", "CISLOPZ"), deliveryPage("CISLOPZ"), invoicedPage(),
                    statesPage({Modul, "STHB", "01"}),
                    ledgerPage("Platby", "SALDONO", "UCETNO + SALDO = reg_platba", "&.DATUM", "04"));
}

Formula evsszmodul::restriction(const LinkedPage& page) const {
    const Formula own = evsmodul::restriction(page);
    // Payments narrow the base restriction further; the other pages use it as it is.
    return page.name == "platby" ? paymentsRestriction(own) : own;
}

} // namespace tavelorn
