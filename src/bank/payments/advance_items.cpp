/*
 * Turns items of a saved document into advances. KZUCTZAL() finds the document through its window,
 * paidUnitOf() picks the items concerned and their target unit, and makeAdvance() fills and saves
 * an advance in a window of its own. The session's current units are shared with those windows, so
 * they are put back after each advance.
 */
#include "bank/payments/advance_items.h"

#include "bank/payments/payment_draft.h"
#include "documents/framework/basedoklad.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/uckodz.h"
#include "handles/vkcisl.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

/// The work item pays a document: its group says so.
std::optional<QString> paidUnitOf(Cursor& work, Cursor& groups, const Record& item) {
    // An item whose SALDO is filled is passed over. The field is tested for first, as an item's
    // record need not have it. The seek also places `work` on the row read below.
    if (item[skpzhb::typ] != u"VK" || (item.has(skuchb::saldo) && !item[skuchb::saldo].isEmpty()) ||
        !work.seek(item[skpzhb::kod]))
        return std::nullopt;
    if (!groups.seek(work[vkcisl::kodz]) || !groups[uckodz::uhrada])
        return std::nullopt;
    // The first four characters are module and unit: "ZA01" is split by makeAdvance() into "ZA"
    // and "01".
    return work[vkcisl::prkod].left(4);
}

void makeAdvance(const Record& saved, const QString& target, Decimal required) {
    const QString module = target.left(2), unit = target.mid(2, 2);
    const QString className = paymentDocumentClass(session().firm(), module, unit, "PODOKLAD");
    if (!registry().hasClass(className))
        return;
    // A copy, not a reference: it must keep the units as they were before the window is created.
    const CurrentUnits before = session();
    const std::shared_ptr<basedoklad> window = std::dynamic_pointer_cast<basedoklad>(
        Window::from(registry().create(className, {"genzaldokl", module, unit})));
    if (window) {
        Record& header = window->record();
        for (const char* name :
             {"VYSTDAT", "PHDAT", "PRKOD", "PRNO", "NAZEV", "ULICE", "MESTO", "PSC", "STAT", "ICO", "DIC"})
            if (header.has(name) && saved.has(name))
                header.setValue(name, saved.value(name));
        header.set(sypohb::fdevcastka, required);
        window->ulozit();
        // Closed whether or not the save succeeded, because the window for the next item is given
        // the same name.
        if (!window->isClosed())
            window->close();
    }
    static_cast<CurrentUnits&>(session()).gdoakt = before.gdoakt;
    static_cast<CurrentUnits&>(session()).gobakt = before.gobakt;
    static_cast<CurrentUnits&>(session()).gucakt = before.gucakt;
    static_cast<CurrentUnits&>(session()).gskakt = before.gskakt;
}

} // namespace

int KZUCTZAL(const QString& windowName) {
    const std::shared_ptr<basedoklad> saved = Window::named<basedoklad>(windowName);
    if (!saved || !saved->hasDocument() || !saved->document().hasCopies())
        return 0;
    EditedDocument& document = saved->document();
    const Unit& unit = document.unit();
    Cursor work = unit.open(vkcisl::table, "kod");
    Cursor groups = unit.open(uckodz::table, "kodz");
    const Record header = document.header();
    Cursor xali = document.items().clone();
    for (const Record& item : xali.all().records()) {
        // Each matching item makes its own advance, even when two name the same unit. An item of
        // 1210 with 210 of VAT asks 1000.
        if (const std::optional<QString> target = paidUnitOf(work, groups, item))
            makeAdvance(header, *target, item[skpzhb::dcena] - item[skpzhb::dcenadph]);
    }
    return 0;
}

} // namespace tavelorn
