/*
 * Builds two stock results: item rows with quantity columns for each location, and movement rows
 * with purchase and sale prices. Both generators stop early when selectBuiltResult answers for
 * their alias; otherwise they walk a clone of the selected source, fill a new table and open it
 * under that alias, which the matching remover closes. Movement prices come through Pricing, which
 * looks up each item once and keeps what it found.
 */
#include "reports/stock/stock_reports.h"

#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skjelo.h"
#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/ucdphk.h"
#include "output/generator/report_data.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "pricing/amounts/rounding.h"
#include "reports/result_tables.h"
#include "reports/stock/stock_source.h"

namespace tavelorn {
namespace {

const QString byLocationAlias = "DocLokStav";
const QString movementsAlias = "DocZbPrehl";

namespace prehl {
constexpr Field<QString> kod{"KOD"};
constexpr Field<QString> popis{"POPIS"};
constexpr Field<QString> cislouc{"CISLOUC"};
constexpr Field<QString> cislopz{"CISLOPZ"};
constexpr Field<QString> cislozb{"CISLOZB"};
constexpr Field<QString> lokace{"LOKACE"};
constexpr Field<QString> loknazev{"LOKNAZEV"};
constexpr Field<bool> skstr{"SKSTR"};
constexpr Field<Date> datum{"DATUM"};
constexpr Field<Decimal> mnoz{"MNOZ"};
constexpr Field<Decimal> nakcena{"NAKCENA"};
constexpr Field<Decimal> nakcdph{"NAKCDPH"};
constexpr Field<Decimal> procena{"PROCENA"};
constexpr Field<Decimal> procdph{"PROCDPH"};
constexpr Field<QString> dph{"DPH"};
} // namespace prehl

// An item that is missing from the table gives an empty description, so its row is still written.
QString descriptionIn(KeyedRows& items, const QString& code) {
    const Record* item = items.find(code);
    return item ? (*item)[skcisl::popis] : QString();
}

/// One row per item, with the state and the available quantity of each location of the location table in
/// columns of their own, in the order in which the items first occur in the source.
bool GENLOKSTAV() {
    if (selectBuiltResult(byLocationAlias))
        return true;
    const Unit unit = stockUnit();
    QStringList locations;
    std::vector<std::pair<QString, QString>> fields{{"KOD", "C 15"}, {"POPIS", "C 50"}};
    // The columns depend on the data: location 01 adds STAV01 and KDISP01. The list must be
    // complete before resultOf creates the table from it.
    for (const Record& location : unit.open(skjelo::table, "lokace").all()) {
        const QString code = location[skjelo::lokace].trimmed();
        locations << code;
        fields.emplace_back("STAV" + code, "N 12,3");
        fields.emplace_back("KDISP" + code, "N 12,3");
    }
    Cursor result = resultOf(fields);
    KeyedRows items(unit.open(skcisl::table, "kod"));
    Cursor& source = selectedSource();
    source.orderBy("kod");
    // Leads from an item to its row in the result, so later locations of the item update that row
    // instead of adding another.
    std::map<QString, RecordNumber> rowOfItem;
    for (const Record& state : source.clone().all()) {
        const QString code = state[skstlo::kod];
        const auto [place, isNew] = rowOfItem.try_emplace(code);
        // try_emplace has stored an empty record number for a new item; the real one is known only
        // after the insert.
        if (isNew) {
            result.insert({{prehl::kod, code}, {prehl::popis, descriptionIn(items, code)}});
            place->second = result.recordNumber();
        }
        const QString location = state[skstlo::lokace].trimmed();
        // A location outside the table has no columns to fill. The item's row has been inserted by
        // now, so the item is listed even when this is its only location.
        if (!locations.contains(location))
            continue;
        // The cursor may still stand on another item's row.
        result.goTo(place->second);
        // A state of 10 with 3 in povvyd and 2 in blkvyd leaves 5 available.
        const Decimal available = state[skstlo::stav] - state[skstlo::povvyd] - state[skstlo::blkvyd];
        result.update({Change::named("STAV" + location, state[skstlo::stav]),
                       Change::named("KDISP" + location, available)});
    }
    // It read the source by item; the calling formula finds it in stored order, not in the order it gave.
    source.orderBy(Order{});
    openResult(byLocationAlias, std::move(result));
    return true;
}

/// What the overview needs of an item: its card, its sales VAT code and its sale price in force.
struct Priced {
    // Null when the item table lacks the code; vat is then null too, as its code is read from the
    // item.
    const Record* item = nullptr;
    const Record* vat = nullptr;
    Decimal price; ///< the first price level of the price list in the home currency and base unit
};

// Gathers the price data of items and rounds amounts by their VAT codes. One instance serves a
// whole run, so each item's price is chosen once.
class Pricing {
public:
    explicit Pricing(const Unit& unit)
        : items_(unit.open(skcisl::table, "kod")), vat_(unit.open(ucdphk::table, "dphkod")),
          prices_(unit.open(skcsci::table, "kod")) {}

    // The returned reference stays valid while further items are added, because std::map does not
    // move its elements.
    const Priced& of(const QString& code) {
        auto [place, isNew] = found_.try_emplace(code);
        if (isNew) {
            place->second.item = items_.find(code);
            if (place->second.item)
                place->second.vat = vat_.find((*place->second.item)[skcisl::dphprod]);
            place->second.price = priceInForce(code);
        }
        return place->second;
    }

    /// Rounded as the item's sales VAT code rounds.
    Decimal rounded(const Priced& priced, Decimal amount) const {
        // Without a VAT code there is no rounding rule, so the amount passes unrounded.
        if (!priced.vat)
            return amount;
        return ZAOKR(amount, (*priced.vat)[ucdphk::plm], (*priced.vat)[ucdphk::zpzao]);
    }

    // A percentage, so 21 means a factor of 121 / 100. Without a VAT code it is 0, which adds no
    // VAT.
    static Decimal rate(const Priced& priced) {
        return priced.vat ? (*priced.vat)[ucdphk::proc] : Decimal(0);
    }

private:
    /// The row valid on the working date; when all begin later, the newest of them.
    Decimal priceInForce(const QString& code) {
        const Date today = session().gdatum;
        std::optional<Record> valid;
        std::optional<Record> later;
        for (const Record& row : prices_.startingWith(code)) {
            // Rows that name a currency or a unit are passed over.
            if (!row[skcsci::mena].isEmpty() || !row[skcsci::mjedn].isEmpty())
                continue;
            // Both candidates keep their newest row, and of equal dates the one read last. With a
            // working date on day 10 and rows from days 1, 5 and 20, valid ends at day 5 and later
            // at day 20, so day 5 is chosen.
            std::optional<Record>& kind = row[skcsci::platiod] > today ? later : valid;
            if (!kind || !((*kind)[skcsci::platiod] > row[skcsci::platiod]))
                kind = row;
        }
        const std::optional<Record>& chosen = valid ? valid : later;
        // An item without a usable row is priced at 0.
        return chosen ? (*chosen)[skcsci::cena1] : Decimal(0);
    }

    KeyedRows items_;
    KeyedRows vat_;
    Cursor prices_;
    // Filled by of() and keyed by item code; unknown items are kept too, so they are not looked up
    // again.
    std::map<QString, Priced> found_;
};

/// Stock movement rows with their purchase and sale prices, each without and with VAT. An issue that is
/// invoiced takes the invoice line's amount in the home currency, the currency of its purchase price.
bool GENZBPREHL() {
    if (selectBuiltResult(movementsAlias))
        return true;
    const Unit unit = stockUnit();
    Cursor result = resultOf({{"CISLOUC", "C 20"},
                              {"CISLOPZ", "C 20"},
                              {"CISLOZB", "C 20"},
                              {"LOKACE", "C 2"},
                              {"LOKNAZEV", "C 35"},
                              {"KOD", "C 15"},
                              {"POPIS", "C 50"},
                              {"SKSTR", "L"},
                              {"DATUM", "D"},
                              {"MNOZ", "N 12,3"},
                              {"NAKCENA", "N 12,2"},
                              {"NAKCDPH", "N 12,2"},
                              {"PROCENA", "N 12,2"},
                              {"PROCDPH", "N 12,2"},
                              {"DPH", "C 3"}});
    Pricing pricing(unit);
    KeyedRows locations(unit.open(skjelo::table, "lokace"));
    KeyedRows invoiced(unit.open(skuchb::table, "cislouc"));
    KeyedRows deliveries(unit.open(skzbhb::table, "cislozb"));
    for (const Record& row : selectedSource().clone().all()) {
        const Priced& priced = pricing.of(row[skrohb::kod]);
        const Decimal rate = Pricing::rate(priced);
        const bool receipt = row[skrohb::skstr];
        // A receipt takes uccena unless that is zero; an issue takes skcena in any case.
        const Decimal purchase =
            receipt && !row[skrohb::uccena].isZero() ? row[skrohb::uccena] : row[skrohb::skcena];
        // Receipts and rows without a cislouc skip the search and keep the price list's price.
        const Record* invoice =
            receipt || row[skrohb::cislouc].isEmpty() ? nullptr : invoiced.find(row[skrohb::cislouc]);
        // Tells whether the list price already contains VAT. At a rate of 21, a price of 121 with
        // VAT gives 100 without it, and a price of 100 without VAT gives 121 with it. Only the
        // derived one of the two is rounded.
        const bool pricesWithVat = priced.item && (*priced.item)[skcisl::sdph];
        Decimal sale =
            pricesWithVat ? pricing.rounded(priced, priced.price * 100 / (rate + 100)) : priced.price;
        Decimal saleWithVat =
            pricesWithVat ? priced.price : pricing.rounded(priced, priced.price * (rate + 100) / 100);
        // The line's cena includes its VAT in cenadph: 242 and 42 give 200 without VAT and 242
        // with it. Both prices are replaced together, so they stay a pair from one source.
        if (invoice) {
            sale = (*invoice)[skuchb::cena] - (*invoice)[skuchb::cenadph];
            saleWithVat = (*invoice)[skuchb::cena];
        }
        // Looked up just for its date, which stays empty when the row names no delivery or the
        // delivery is not found.
        const Record* delivery =
            row[skrohb::cislozb].isEmpty() ? nullptr : deliveries.find(row[skrohb::cislozb]);
        const Record* location = locations.find(row[skrohb::lokace]);
        // Every source row gives one result row; a missing item, location or delivery leaves its
        // fields empty rather than dropping the movement.
        result.insert({{prehl::cislouc, row[skrohb::cislouc]},
                       {prehl::cislopz, row[skrohb::cislopz]},
                       {prehl::cislozb, row[skrohb::cislozb]},
                       {prehl::lokace, row[skrohb::lokace]},
                       {prehl::loknazev, location ? (*location)[skjelo::loknazev] : QString()},
                       {prehl::kod, row[skrohb::kod]},
                       {prehl::popis, priced.item ? (*priced.item)[skcisl::popis] : QString()},
                       {prehl::skstr, receipt},
                       {prehl::datum, delivery ? (*delivery)[skzbhb::datusk] : Date()},
                       {prehl::mnoz, row[skrohb::mnoz]},
                       {prehl::nakcena, purchase},
                       {prehl::nakcdph, pricing.rounded(priced, purchase * (rate + 100) / 100)},
                       {prehl::procena, sale},
                       {prehl::procdph, saleWithVat},
                       {prehl::dph, priced.item ? (*priced.item)[skcisl::dphprod] : QString()}});
    }
    openResult(movementsAlias, std::move(result));
    return true;
}

} // namespace

void registerLocations(Registry& names) {
    // The argument is accepted but not used, as GENLOKSTAV works from the selected source.
    names.routine("GENLOKSTAV", [](const Value& /*invykaz*/) { return GENLOKSTAV(); });
    names.routine("RMLOKSTAV", [] { return removeResult(byLocationAlias), true; });
    names.routine("GENZBPREHL", &GENZBPREHL);
    names.routine("RMZBPREHL", [] { return removeResult(movementsAlias), true; });
}

} // namespace tavelorn
