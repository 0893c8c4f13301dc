/*
 * Writes new sales price rows for the items in scope in one of three ways: by percentages on the
 * current row, from one chosen level, or from the last purchase price. The update opens the items
 * and the price list and passes both cursors to the function for the chosen way, which builds the
 * rows, inserts them and marks the item. In all three an empty currency stands for the home
 * currency, while datplat dates the new rows and aktdat selects the existing rows they start from.
 */
#include "stock_codelists/bulk/sales_prices.h"

#include "core/writes/row_writes.h"
#include "documents/fields/header/description_controls.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/ucmeny.h"
#include "handles/vkcsci.h"
#include "pricing/amounts/currency.h"
#include "pricing/amounts/rounding.h"
#include "pricing/amounts/vat.h"
#include "pricing/prices/applicable_rows.h"
#include "ui/combos/novecombo.h"
#include "ui/controls/value_lists.h"

namespace tavelorn {
namespace {

/// The module whose invoices receive goods, by which the last purchase is known; empty when there is none.
QString purchaseModule() {
    for (const Record& module : openTable(symods::table, "kod").all())
        if (module[symods::skltyp].trimmed() == u"UCHB" && module[symods::skstr] == 1)
            return module[symods::kod].trimmed();
    return {};
}

/// The latest line of an invoice of that module that took the item into stock.
std::optional<Record> lastReceipt(Cursor& lines, const QString& code, const QString& module) {
    // The first line that fits is the latest only because the caller opens the cursor in
    // descending order; the loop itself compares no dates.
    for (const Record& line : lines.startingWith(QString("SK"), code))
        if (line[skuchb::cislouc].startsWith(module) && line[skuchb::skstr])
            return line;
    return std::nullopt;
}

} // namespace

skproceny::skproceny(const QString& modul, const QString& jednno, const QString& filtr, const QString& refali)
    : BulkUpdateWindow("Aktualizace prodejních cena", modul, jednno, filtr, refali) {
    property("mena", mena);
    property("jednmeny", jednmeny);
    method("aktceny", [this] { update(); });
}

// The home currency is left out of the list because the calculations know it as the empty value;
// offered by its code, it would be handled as a foreign one.
Layout skproceny::currencyField(const QString& name, QString& value) {
    const Unit unit = itemsUnit();
    novecombo& box =
        field<novecombo>(name, value)
            .from(unit, ucmeny::table, "mena", {ucmeny::mena, ucmeny::popis})
            .only([home = unit.homeCurrency()](const Record& row) { return row[ucmeny::mena] != home; })
            .isupper()
            .iprazdne();
    box.setToolTip(QString("Měna"));
    return box;
}

Layout skproceny::layout() {
    const auto foreign = [this] { return !skmena.trimmed().isEmpty(); };
    Layout processed = currencyField("skmena", skmena);
    // Choosing a currency also loads jednmeny, the number of units its exchange rate is quoted
    // for. An empty or unknown currency, or a stored 0, gives 1, because deriveFromPurchase
    // divides by this number.
    static_cast<novecombo&>(*processed.control()).changed([this] {
        Cursor currencies = itemsUnit().open(ucmeny::table, "mena");
        const Decimal units = !skmena.trimmed().isEmpty() && currencies.seek(skmena.trimmed())
                                  ? currencies[ucmeny::jednotka]
                                  : Decimal(0);
        jednmeny = units == 0 ? Decimal(1) : units;
    });
    Pages pages{
        Page("", levelFields(proc, "Cenu \\<# změnit o", -1000, 1000, true)).named("proc"),
        Page("",
             Column{levelFields(cena, "Cena \\<# = zákl.cena +", -1000, 1000, true),
                    Form{{"Základní cena pro výpočet", field<Spinner>("zcena", zcena).range(1, 8).width(4)}},
                    Row{field("jinamena", jinamena).caption("Pro výpočet použít jinou měnu"),
                        Layout(currencyField("jmena", jmena)).visible([this] { return jinamena; }), spacer()},
                    Row{make<doklabel>()
                            .named("lkurz")
                            .caption("Kurz zprac.měny vůči účetní měně")
                            .visible([this] { return jinamena; }),
                        field<Spinner>("jkurz", jkurz).range(1, 999999).decimals(3).width(12).visible([this] {
                            return jinamena;
                        }),
                        spacer()}})
            .named("cena"),
        Page(
            "",
            Column{levelFields(nakup, "Cena \\<# = nakup.cena +", -1000, 1000, true),
                   field("cislnakup", cislnakup).caption("Použít číselníkovou nákupní cenu"),
                   Row{make<doklabel>().named("lkurz").caption("Kurz měny vůči účetní měně").visible(foreign),
                       field<Spinner>("kurz", kurz).range(1, 999999).decimals(3).width(12).visible(foreign),
                       spacer()},
                   field("prepocet", prepocet).caption("Přepočít také ceny v účetní měně").visible(foreign)})
            .named("nakup"),
    };
    pages.withoutTabs().named("typy");
    return Column{
        Row{scopeFields(true, true),
            Column{Form{{"Zprac.měna", processed},
                        {"Poč.deset.míst", field<zaokrcombo>("zpzao", zpzao)},
                        {"Typ zaokr.", field<arraycombo>("typzaok", typzaok)}},
                   field<OptionGroup>("vypocet", vypocet)
                       .options({"Procentuální změna cen", "Vypočítat z ceny", "Vypočítat z posl.nákup.ceny"})
                       .changed([this] {
                           control<PageFrame>("typy").showPage(vypocet == 2   ? "cena"
                                                               : vypocet == 3 ? "nakup"
                                                                              : "proc");
                       })}},
        pages,
        runButtons(),
    };
}

void skproceny::update() {
    Cursor items = openItems();
    Cursor prices = openDated(itemsUnit(), workItems() ? vkcsci::table : skcsci::table, "kod");
    if (vypocet == 3)
        deriveFromPurchase(items, prices);
    else if (vypocet == 2)
        deriveFromLevel(items, prices);
    else
        changeByPercent(items, prices);
    close();
}

void skproceny::changeByPercent(Cursor& items, Cursor& prices) {
    const QString currency = skmena.trimmed();
    const Decimal places = placesOfStep(zpzao);
    forEachItem(items, "Probíhá aktualizace prodejních cen", [&](const Record& item) {
        // The row must be in the processed currency; an item that has none there is skipped, since
        // a percentage needs a price to work on.
        const std::optional<Record> current =
            rowBegunBy(prices, {item[skcisl::kod], currency, QString()}, aktdat);
        if (!current)
            return;
        Record row = *current;
        row.set({{skcsci::kod, item[skcisl::kod]},
                 {skcsci::platiod, datplat},
                 {skcsci::mena, currency},
                 {skcsci::zmena, false},
                 {skcsci::zruseno, false}});
        for (int n = 1; n <= 8; ++n) {
            const Field<Decimal> level = levelField("CENA", n);
            // A ticked 200 with 10 typed becomes 200 * 110 / 100 = 220. Unticked levels are
            // carried over but pass through the same rounding, so they can change too when the
            // chosen step is coarser than the old price.
            const Decimal changed =
                proc.ticked[n - 1] ? row[level] * (100 + proc.amounts[n - 1]) / 100 : row[level];
            row.set(level, ZAOKR(changed, places, "R"));
        }
        together([&] {
            MainIns(prices, row);
            markChanged(items);
        });
    });
}

void skproceny::deriveFromLevel(Cursor& items, Cursor& prices) {
    const Unit unit = itemsUnit();
    const QString processed = skmena.trimmed();
    // The base currency supplies the prices to calculate from, the processed one receives the
    // result; they differ only when jinamena is on.
    const QString base = jinamena ? jmena.trimmed() : processed;
    const Decimal places = placesOfStep(zpzao);
    const int j = std::clamp(zcena, 1, 8);
    forEachItem(items, "Probíhá aktualizace prodejních cen", [&](const Record& item) {
        const QString code = item[skcisl::kod];
        const std::optional<Record> current = rowBegunBy(prices, {code, processed, QString()}, aktdat);
        // Two rows are looked up: from gives the prices and is required, while current serves just
        // to keep unticked levels when currencies are converted.
        const std::optional<Record> from = rowBegunBy(prices, {code, base, QString()}, aktdat);
        if (!from)
            return;
        Record row = *from;
        row.set({{skcsci::kod, code},
                 {skcsci::platiod, datplat},
                 {skcsci::mena, processed},
                 {skcsci::zmena, false},
                 {skcsci::zruseno, false}});
        const Field<Decimal> baseLevel = levelField("CENA", j);
        // The base level is settled and rounded first because the other ticked levels are built on
        // it. With 100 in the base level, 10 typed for it and 20 for another, v is 110 and the
        // other level becomes 110 * 120 / 100 = 132.
        const Decimal v =
            ZAOKR(cena.ticked[j - 1] ? row[baseLevel] * (100 + cena.amounts[j - 1]) / 100 : row[baseLevel],
                  places, "R");
        row.set(baseLevel, v);
        for (int n = 1; n <= 8; ++n) {
            const Field<Decimal> level = levelField("CENA", n);
            const bool ticked = cena.ticked[n - 1];
            // This uses v and not the row, because the loop may already have converted the base
            // level in the row to the processed currency.
            if (n != j && ticked)
                row.set(level, ZAOKR(v * (100 + cena.amounts[n - 1]) / 100, places, "R"));
            // Conversion is needed only when one of the two currencies is the home one and the
            // other is foreign; the test on emptiness tells exactly that.
            if (!jinamena || processed.isEmpty() == base.isEmpty())
                continue;
            const Decimal converted = processed.isEmpty()
                                          ? VRATCENU(unit, row[level], base, jkurz, Decimal(2))
                                          : VRATDCENU(unit, row[level], processed, jkurz, 2);
            const Decimal kept = current ? (*current)[level] : Decimal(0);
            // An unticked level keeps the price already listed in the processed currency, unless
            // that is missing or 0. With 50 listed and 55 converted, an unticked level stays 50
            // and a ticked one becomes 55.
            row.set(level, ticked || kept == 0 ? converted : kept);
        }
        together([&] {
            MainIns(prices, row);
            markChanged(items);
        });
    });
}

void skproceny::deriveFromPurchase(Cursor& items, Cursor& prices) {
    const Unit unit = itemsUnit();
    const QString processed = skmena.trimmed();
    const QString module = purchaseModule();
    const Decimal places = placesOfStep(zpzao);
    Cursor lines = unit.open(skuchb::table, "dkod", Direction::Descending);
    Cursor headers = unit.open(sypohb::table, "doklad");
    forEachItem(items, "Probíhá aktualizace prodejních cen", [&](const Record& item) {
        // Builds one price row from a unit cost z in the given currency. It starts from a new
        // record, so unticked levels take nothing over from the item's earlier price rows.
        const auto rowFrom = [&](Decimal z, const QString& currency) {
            Record row = prices.newRecord();
            row.set({{skcsci::kod, item[skcisl::kod]}, {skcsci::platiod, datplat}, {skcsci::mena, currency}});
            for (int n = 1; n <= 8; ++n) {
                if (!nakup.ticked[n - 1])
                    continue;
                // The margin is rounded to two places before VAT is added, and the user's own
                // rounding comes last so that it shapes the final price. A cost of 80 with 25
                // typed gives 100.00, which with a VAT amount of 21 makes 121 before that last
                // rounding.
                Decimal q = ZAOKR(z * (100 + nakup.amounts[n - 1]) / 100, 2, "R");
                if (item[skcisl::sdph])
                    if (const Vat vat = ZNDPH(unit, q, item[skcisl::dphprod]); vat.ok)
                        q += vat.amount;
                row.set(levelField("CENA", n), ZAOKR(q, places, typzaok));
            }
            return row;
        };
        const Decimal listed = item[skcisl::acena];
        // The codelist price replaces the purchase only if it was chosen and is not 0; otherwise
        // the item falls back on its last receipt.
        const bool c = cislnakup && listed != 0;
        const Decimal k = kurz;
        const Decimal units = jednmeny;
        std::vector<Record> rows;
        const std::optional<Record> receipt = lastReceipt(lines, item[skcisl::kod], module);
        // An item never received can be priced from the codelist alone. That price is then read as
        // an amount in the processed currency: 10 at a rate of 25 for 1 unit gives a home row
        // based on 250.
        if (!receipt) {
            if (c)
                rows.push_back(rowFrom(listed, processed));
            if (c && !processed.isEmpty() && prepocet)
                rows.push_back(rowFrom(k * listed / units, QString()));
        } else {
            const Decimal quantity = (*receipt)[skuchb::mnoz];
            // The quantity is a divisor only when the receipt sets the cost, so a zero does no
            // harm while the codelist price is used.
            if (!c && quantity == 0)
                return;
            const Decimal home =
                c ? listed : ((*receipt)[skuchb::cena] - (*receipt)[skuchb::cenadph]) / quantity;
            if (processed.isEmpty()) {
                rows.push_back(rowFrom(home, processed));
            } else {
                // The currency of the receipt stands in the invoice header, found by the first 12
                // characters of the line's number. Without a header the item is skipped.
                if (!headers.seek(DocumentNumber((*receipt)[skuchb::cislouc].left(12))))
                    return;
                const bool sameCurrency = headers[sypohb::mena].trimmed() == processed;
                const Decimal own =
                    c ? listed : ((*receipt)[skuchb::dcena] - (*receipt)[skuchb::dcenadph]) / quantity;
                // An invoice in the processed currency gives its own amount directly; otherwise
                // the home cost is converted at the typed rate. With a home cost of 2500, a rate
                // of 25 and 1 unit, first is 1 * 2500 / 25 = 100, and second stays 2500.
                const Decimal first = c ? listed : sameCurrency ? own : units * home / k;
                const Decimal second = c ? k * listed / units : sameCurrency ? k * own / units : home;
                rows.push_back(rowFrom(first, processed));
                if (prepocet)
                    rows.push_back(rowFrom(second, QString()));
            }
        }
        // An item that yields no row is left before markChanged, so it is not marked for a price
        // it did not get.
        if (rows.empty())
            return;
        together([&] {
            for (const Record& row : rows)
                MainIns(prices, row);
            markChanged(items);
        });
    });
}

} // namespace tavelorn
