/*
 * Turns an advance just paid on an order or service document into a deduction on that order and an
 * invoice for the same sum. The payment line leads to the order through its `saldo`; the order's
 * item is written and saved first, then an invoice is generated from the order and its items are
 * replaced by a copy of the deduction with the signs reversed. `DD_NA_ZALOHU` returns true on
 * every path, so its result does not tell a caller whether anything was issued.
 */
#include "documents/posting/advance_tax_document.h"

#include "core/access/rights.h"
#include "core/identifiers.h"
#include "core/writes/row_writes.h"
#include "core/writes/working_copy.h"
#include "documents/filling/follow_up.h"
#include "documents/framework/basedoklad.h"
#include "documents/saving/save_document.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/ucdphk.h"
#include "handles/uckodz.h"
#include "handles/uckohb.h"
#include "handles/vkcisl.h"
#include "platform/forms/prompter.h"
#include "platform/forms/window.h"
#include "platform/values/czech.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/lines/line_defaults.h"

#include <map>

namespace tavelorn {
namespace {

// Used when the right KODDDNAZAL names no work item for the paying module.
const QString defaultWorkItem = "UHRADA_DOKLADU";

/// The VAT code that carries most of the order's net amount; the work item's own when there is none. The
/// work item's first character (its kind of supply) goes with it when such a code exists.
QString advanceVatCode(const Unit& order, const DocumentNumber& number, const Record& workItem) {
    // A list, not a map, so the codes stay in the order in which the items bring them, and on
    // equal sums the first one met is chosen.
    std::vector<std::pair<QString, Decimal>> sums;
    Cursor items = order.open(skpzhb::table, "cislopz");
    for (const Record& item : items.startingWith(number)) {
        const QString code = item[skpzhb::dphkod];
        auto found = std::ranges::find(sums, code, &std::pair<QString, Decimal>::first);
        // Taken without sign for each item, so a return does not cancel a sale: nets of 100 and
        // -100 under one code count as 200.
        const Decimal net = (item[skpzhb::cena] - item[skpzhb::cenadph]).abs();
        if (found == sums.end())
            sums.emplace_back(code, net);
        else
            found->second += net;
    }
    QString chosen;
    // Starts below zero so that a code whose items sum to 0 can still be chosen.
    Decimal most = -1;
    for (const auto& [code, sum] : sums)
        if (sum > most)
            most = sum, chosen = code;
    const QString own = workItem[vkcisl::dphprod];
    // Empty when the order has no items, or when the items without a code carry the largest sum.
    if (chosen.isEmpty())
        return own;
    if (own.isEmpty())
        return chosen;
    // With an own code "A1" and a chosen "B2", "A2" is tried first, and "B2" is used when the
    // table has no "A2".
    const QString kindOfOwn = own.left(1) + chosen.mid(1);
    return order.open(ucdphk::table, "dphkod").seek(kindOfOwn) ? kindOfOwn : chosen;
}

// Only documents of a module of kind O or S qualify, and where that module's `skstr` is not 0 the
// right DDNAOV must allow it too.
bool offersFor(Database& firm, const DocumentNumber& openItem) {
    const std::optional<Unit> unit = Unit::of(firm, openItem);
    if (!unit)
        return false;
    const Record& module = unit->moduleRow();
    const QString kind = module[symods::typm];
    return (kind == "O" || kind == "S") &&
           (module[symods::skstr] == 0 || Ispris("DDNAOV", {.module = unit->module()}));
}

} // namespace

bool DD_NA_ZALOHU(const QString& ident) {
    const Unit paying = Unit::current();
    if (ident.isEmpty() || !Ispris("DDNAZALOHU", placeOf(paying)))
        return true;
    Cursor lines = paying.open(uckohb::table, "ident");
    // A line without `saldo` pays no particular document, so there is nothing to offer.
    if (!lines.seek(ident) || lines[uckohb::saldo].isEmpty())
        return true;
    const Record line = lines.record();
    const DocumentNumber number = line[uckohb::saldo];
    Database& firm = paying.firm();
    if (!offersFor(firm, number))
        return true;
    // Cancel is the default, so pressing Enter by habit issues nothing.
    if (prompter().ask({.text = "Chcete nyní vystavit daňový doklad?",
                        .title = "Dotaz",
                        .icon = MessageIcon::Question,
                        .buttons = {Answer::Ok, Answer::Cancel},
                        .defaultButton = Answer::Cancel}) != Answer::Ok)
        return true;

    // The unit can be taken without a test, because `offersFor` has already found it for the same
    // number.
    const Unit order = *Unit::of(firm, number);
    Cursor headers = openHeaders(order);
    QString code = IsprisText("KODDDNAZAL", {.module = paying.module()}).trimmed();
    Cursor workItems = order.open(vkcisl::table, "kod");
    // The key is compared at its full width of 15, hence the padding. When the order or the work
    // item is not found, the routine ends before anything is written.
    if (!headers.seek(number) || !workItems.seek(padded(code.isEmpty() ? defaultWorkItem : code, 15)))
        return true;
    const Record header = headers.record(), workItem = workItems.record();
    Cursor groups = order.open(uckodz::table, "kodz");
    // Decides whether the invoice's item will be tied to the order as its open item; for other
    // groups the link stays empty.
    const bool paysOrder = groups.seek(workItem[vkcisl::kodz]) && groups[uckodz::uhrada];
    const DocumentNumber openItem = paysOrder ? number : DocumentNumber();

    // The order's item that deducts the advance.
    Cursor items = MkDoc(order.open(skpzhb::table), "cislopz", {number});
    const bool orderReceives = header[sypohb::skstr];
    Record deduction = items.newRecord();
    const QString date = czech::date(line[uckohb::datum]);
    // The deduction runs against the direction of the order, in both `skstr` and the account side.
    // It is priced as quantity -1 at the amount of the advance.
    deduction.set({{skpzhb::cislopz, number.text() + JEDINE()},
                   {skpzhb::typ, "VK"},
                   {skpzhb::kod, workItem[vkcisl::kod]},
                   {skpzhb::mjedn, workItem[vkcisl::mjedn]},
                   {skpzhb::popis, date + " - " + workItem[vkcisl::popis]},
                   {skpzhb::mnoz, -1},
                   {skpzhb::mnpovo, 1},
                   {skpzhb::datum, line[uckohb::datum]},
                   {skpzhb::datusk, line[uckohb::datum]},
                   {skpzhb::djcena, line[uckohb::dcastka]},
                   {skpzhb::dphkod, advanceVatCode(order, number, workItem)},
                   {skpzhb::prno, header[sypohb::prno]},
                   {skpzhb::prkod, header[sypohb::prkod]},
                   {skpzhb::stredisko, header[sypohb::stredisko]},
                   {skpzhb::projekt, header[sypohb::projekt]},
                   {skpzhb::skstr, !orderReceives},
                   {skpzhb::ucstr, PLNUCSTR(order, !orderReceives)},
                   {skpzhb::zmena, true}});
    // Must run while the quantity is still -1, and fills the price fields, the VAT among them,
    // from the gross unit price.
    PLNCENU(order, deduction, {header[sypohb::mena], header[sypohb::kurzmn]}, {.gross = true});
    // Turns the line into quantity 1 with negative totals. For an advance of 1210 the item ends
    // with `dcena` -1210, taken straight from the payment line, so the totals match the payment
    // exactly whatever the pricing rounded.
    deduction.set(
        {{skpzhb::mnoz, 1}, {skpzhb::dcena, -line[uckohb::dcastka]}, {skpzhb::cena, -line[uckohb::castka]}});
    stampCreated(deduction);
    items.insert(deduction);
    // Saved before the invoice is generated, since `GENDOKLAD` is given only the order's number as
    // its source.
    SaveDoc(order, number, {items});

    // The invoice that holds the advance.
    const std::shared_ptr<Window> window = GENDOKLAD({.source = number, .kind = "UC", .underName = true});
    auto* invoice = dynamic_cast<basedoklad*>(window.get());
    if (!invoice)
        return true;
    window->setPublicName("_faktura");
    EditedDocument& document = invoice->document();
    Cursor& invoiceItems = document.items();
    // The items that came from the order are dropped, going back to the top after each removal,
    // until the copy is empty.
    for (bool more = invoiceItems.top(); more; more = invoiceItems.top())
        invoiceItems.remove();
    const bool invoiceReceives = document.header()[sypohb::skstr];
    Record item = invoiceItems.newRecord().copyFrom(deduction);
    // Reversing the signs makes the invoice positive: -(-1210) = 1210. The numbers and the
    // direction are replaced as well, since those copied from the deduction belong to the order.
    item.set({{skuchb::dcena, -deduction[skpzhb::dcena]},
              {skuchb::cena, -deduction[skpzhb::cena]},
              {skuchb::dcenadph, -deduction[skpzhb::dcenadph]},
              {skuchb::cenadph, -deduction[skpzhb::cenadph]},
              {skuchb::cislopz, document.number().text()},
              {skuchb::cislouc, document.number().text()},
              {skuchb::skstr, invoiceReceives},
              {skuchb::ucstr, PLNUCSTR(document.unit(), invoiceReceives)},
              {skuchb::saldo, openItem},
              {skuchb::zmena, true}});
    invoiceItems.insert(item);
    document.header().set({{sypohb::phdat, line[uckohb::datum]}, {sypohb::prrozl, false}});
    // The item went straight into the copy and not through an item window, so the running totals
    // are set by hand. Both totals get the same value, which leaves no rounding difference between
    // them.
    document.totals.doklcena = document.totals.nezaokrdoklcena = item[skuchb::dcena];
    document.totals.dokldph = item[skuchb::dcenadph];
    // The right is looked up for the paying unit, not for the unit of the order or the invoice.
    if (Ispris("ULOZDDZAL", placeOf(paying)))
        invoice->ulozit();
    else
        window->show();
    return true;
}

} // namespace tavelorn
