/*
 * Builds the order register on top of evsmodul: its rights, its filter, its buttons and the pages
 * under the list. Rights are read into flags, and the buttons look at those flags to decide
 * whether they are enabled or shown. The nevyfakturovane tick steers genfiltr, which narrows the
 * filter that the base has made. Invoicing and export first make sure that an order is selected.
 */
#include "trade/orders/order_register.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/filling/follow_up.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "trade/common/trade_document.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {
namespace {

/// The condition with one more part, keeping the values bound in it.
Formula alsoHolding(const Formula& condition, const QString& more) {
    // The brackets keep an .OR. in the old condition from binding to the new part: `A .OR. B`
    // becomes `(A .OR. B) .AND. DEVCASTKA <> 0`.
    Formula joined(condition.isEmpty() ? more : "(" + condition.text() + ") .AND. " + more);
    // The joined formula starts from text alone, so the values have to be bound to it again by
    // name.
    for (const auto& [name, value] : condition.boundValues())
        joined = joined.with(name, value);
    return joined;
}

} // namespace

bool evspmodul::initmodul() {
    // One right both shows the tick and sets it at the start. This precedes the base's initmodul,
    // so a filter built during that call already counts the tick.
    showsUninvoiced_ = Ispris("IKONEC", {.module = Modul, .unit = Jednno});
    nevyfakturovane = showsUninvoiced_;
    return evsmodul::initmodul();
}

void evspmodul::readRights() {
    evsmodul::readRights();
    mayReserve_ = Ispris("REZE", {.module = Modul, .unit = Jednno});
    const Record& row = unit().row();
    // INS is asked for the unit in which the invoice arises, BLKFAKTUR for the order's own unit.
    // With omodul blank neither is asked and mayInvoice_ keeps its value, false from the start.
    if (!row[syjedn::omodul].trimmed().isEmpty())
        mayInvoice_ = Ispris("INS", {.module = row[syjedn::omodul], .unit = row[syjedn::ojednno]}) &&
                      !Ispris("BLKFAKTUR", {.module = Modul, .unit = Jednno});
}

void evspmodul::genfiltr() {
    evsmodul::genfiltr();
    if (!nevyfakturovane)
        return;
    // The base has to run first, since its dofiltr is what gets extended; nastavsql then follows
    // the changed condition.
    dofiltr = alsoHolding(dofiltr, "DEVCASTKA <> 0");
    nastavsql();
}

Layout evspmodul::actions() {
    return Row{
        statesButton(),
        button("rezervace", "\\<Rezervace", [this] { doklreze(); })
            .enabled([this] { return mayReserve_; })
            .visible(registry().hasClass("skreze")),
        button("fakturace", "Fakt\\<urace", [this] { dokluct(); }).enabled([this] { return mayInvoice_; }),
        button("export", "\\<Export", [this] { doklexp(); }).visible([this] {
            return !unit().row()[syjedn::import].trimmed().isEmpty() && registry().hasRoutine("doklexp");
        }),
        field("nevyfakturovane", nevyfakturovane)
            .caption("Nevyfakturované")
            .visible([this] { return showsUninvoiced_; })
            .valid([this] { return genfiltr(), true; }),
    };
}

std::vector<LinkedPage> evspmodul::pages() {
    std::vector<LinkedPage> all = pageList(
        requestPage("01", "CISLOPZ"), deliveryPage("CISLOPZ"), invoicedPage("Fakturováno", "uctovano"),
        ledgerPage("Platby", "SALDONO", "UCETNO + SALDO = reg_platba", "&.DATUM", "04"));
    if (keepsStates())
        all.push_back(statesPage({"SY", "STHB", "01"}));
    return all;
}

Formula evspmodul::restriction(const LinkedPage& page) const {
    const Formula own = evsmodul::restriction(page);
    if (page.name != "platby")
        return own;
    return paymentsRestriction(own);
}

void evspmodul::doklreze() {
    openForSelected("reze", "skreze");
}

void evspmodul::dokluct() {
    if (!findSelected())
        return;
    const DocumentNumber order = selected();
    const std::shared_ptr<Window> made =
        GENDOKLAD({.source = order, .kind = "UC", .refusesOpenSeries = true});
    // Under ZOBRFPOL the invoice opens empty, and the user picks which of the order's items it takes.
    auto* invoice = dynamic_cast<TradeDocument*>(made.get());
    // The cast gives null when no window was made or it is no trade document, and then nothing is
    // filled. The right is asked for the invoice's module, not the order's.
    if (invoice && Ispris("ZOBRFPOL", {.module = invoice->unit().module()}))
        invoice->naplndoklad(order);
}

void evspmodul::doklexp() {
    if (!findSelected())
        return;
    registry().call("doklexp", {selected()});
}

} // namespace tavelorn
