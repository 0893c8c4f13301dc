/*
 * Recalculates the purchase price of the items in scope, either working back from a sales price or
 * taking the price of the last purchase. The update opens the cursors, walks the items and asks
 * one of two functions for a price. Those functions only read, and return nothing when no price
 * can be had; the writing stays in the update. The module codes must be set before the walk,
 * because the purchase search filters lines by them.
 */
#include "stock_codelists/bulk/purchase_prices.h"

#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skpzhb.h"
#include "handles/skslci.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "handles/vkcsci.h"
#include "handles/vkslci.h"
#include "platform/values/clock.h"
#include "pricing/amounts/rounding.h"
#include "pricing/amounts/vat.h"
#include "pricing/prices/applicable_rows.h"
#include "ui/controls/value_lists.h"

namespace tavelorn {
namespace {

/// The first module of that kind that receives goods; empty when there is none.
QString receivingModule(const QString& kind) {
    for (const Record& module : openTable(symods::table, "kod").all())
        if (module[symods::typm].trimmed() == kind && module[symods::skstr] == 1)
            return module[symods::kod].trimmed();
    return {};
}

} // namespace

sknakceny::sknakceny(const QString& modul, const QString& jednno, const QString& filtr, const QString& refali)
    : BulkUpdateWindow("Aktualizace nákupních cen", modul, jednno, filtr, refali) {
    property("mena", mena);
    method("aktceny", [this] { update(); });
}

Layout sknakceny::layout() {
    Pages pages{
        Page("",
             Form{{"\\<Výchozí typ prodejní ceny", field<Spinner>("cenatyp", cenatyp).range(1, 8).width(4)},
                  {"", field<OptionGroup>("sleva", sleva).options({"Jednotná \\<sleva", "\\<Typ slevy "})},
                  {"(%)", field<Spinner>("slevproc", slevproc)
                              .range(-1000, 1000)
                              .decimals(2)
                              .width(10)
                              .enabled([this] { return sleva == 1; })},
                  {"Použitý typ slevy",
                   field<Spinner>("slevtyp", slevtyp).range(1, 8).width(4).enabled([this] {
                       return sleva == 2;
                   })},
                  {"Poč.deset.míst", field<zaokrcombo>("zpzao", zpzao)},
                  {"Typ zaokr.", field<arraycombo>("typzaok", typzaok)}})
            .named("Page1"),
        Page("", Layout()).named("Page2"),
    };
    // The tabs are hidden because the zmena option turns the pages; the second page is blank, as
    // taking over the last purchase price has no settings.
    pages.withoutTabs().named("typy");
    return Column{
        scopeFields(false, false),
        field<OptionGroup>("zmena", zmena)
            .options({"Vypočíst z aktuální prodejní ceny", "Převzít poslední pořizovací cenu"})
            .changed([this] { control<PageFrame>("typy").showPage(zmena == 2 ? "Page2" : "Page1"); }),
        pages,
        runButtons(),
    };
}

void sknakceny::update() {
    const Unit unit = itemsUnit();
    invoiceModule = receivingModule("F");
    orderModule = receivingModule("O");
    Cursor items = openItems();
    Cursor prices = openDated(unit, workItems() ? vkcsci::table : skcsci::table, "kod");
    // Work items keep their discounts in a list of their own, where the price engine reads them.
    Cursor discounts = openDated(unit, workItems() ? vkslci::table : skslci::table, "kod");
    // Both cursors run descending because fromLastPurchase takes the first line that fits as the
    // latest; ascending order would give it the oldest one.
    Cursor invoices = unit.open(skuchb::table, "dkod", Direction::Descending);
    Cursor orders = unit.open(skpzhb::table, "dkod", Direction::Descending);
    forEachItem(items, "Probíhá aktualizace nákupních cen", [&](const Record& item) {
        const std::optional<Decimal> price =
            zmena == 2 ? fromLastPurchase(item, invoices, orders) : fromSalesPrice(item, prices, discounts);
        // A missing, zero or unchanged price leaves the item untouched, so datopra moves only
        // together with a new ACENA.
        if (!price || *price == 0 || *price == item[skcisl::acena])
            return;
        together([&] { items.update({{skcisl::acena, *price}, {skcisl::datopra, Clock::now()}}); });
    });
    close();
}

std::optional<Decimal> sknakceny::fromSalesPrice(const Record& item, Cursor& prices,
                                                 Cursor& discounts) const {
    const Date today = session().gdatum;
    const QString code = item[skcisl::kod];
    const std::optional<Record> row = rowBegunBy(prices, {code, QString(), QString()}, today);
    // Without a price row in force the calculation starts from the ACENA the item already has.
    Decimal price = row ? (*row)[levelField("CENA", std::clamp(cenatyp, 1, 8))] : item[skcisl::acena];
    Decimal discount = slevproc;
    if (sleva == 2) {
        const std::optional<Record> terms = rowBegunBy(discounts, {code}, today);
        discount = terms ? (*terms)[levelField("SLEVA", std::clamp(slevtyp, 1, 8))] : Decimal(0);
    }
    // VAT comes off before the division below, so the percentage applies to the net price.
    if (item[skcisl::sdph])
        if (const Vat vat = ZJDPH(itemsUnit(), price, item[skcisl::dphprod]); vat.ok)
            price -= vat.amount;
    // The percentage is divided out, not subtracted: a net price of 125 at 25 percent gives 125 *
    // 100 / 125 = 100. At -100 the divisor would be zero, so the item gets no price.
    if (100 + discount == 0)
        return std::nullopt;
    return ZAOKR(price * 100 / (100 + discount), placesOfStep(zpzao), typzaok);
}

std::optional<Decimal> sknakceny::fromLastPurchase(const Record& item, Cursor& invoices,
                                                   Cursor& orders) const {
    const QString code = item[skcisl::kod];
    for (const Record& line : invoices.startingWith(QString("SK"), code)) {
        if (!line[skuchb::cislouc].startsWith(invoiceModule) || !line[skuchb::skstr])
            continue;
        // The first line that fits decides: if its quantity is zero, neither older lines nor the
        // orders are tried.
        if (line[skuchb::mnoz] == 0)
            return std::nullopt;
        // The unit price is net and not rounded: 1210 with 210 of VAT for 10 pieces gives 100.
        return (line[skuchb::dcena] - line[skuchb::dcenadph]) / line[skuchb::mnoz];
    }
    // Orders are searched only when no invoice line fitted; one whose dodano is 0 is passed over
    // for an older line.
    for (const Record& line : orders.startingWith(QString("SK"), code)) {
        if (!line[skpzhb::cislopz].startsWith(orderModule) || !line[skpzhb::skstr] ||
            line[skpzhb::dodano] == 0)
            continue;
        if (line[skpzhb::mnoz] == 0)
            return std::nullopt;
        return (line[skpzhb::dcena] - line[skpzhb::dcenadph]) / line[skpzhb::mnoz];
    }
    return std::nullopt;
}

} // namespace tavelorn
