#include "reports/stock/stock_reports.h"

#include "core/look_ups/code_lists.h"
#include "core/messages.h"
#include "handles/skcelk.h"
#include "handles/skcisl.h"
#include "handles/skdjed.h"
#include "handles/skkusy.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/ucckur.h"
#include "handles/uccpze.h"
#include "output/generator/report_data.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"
#include "reports/result_tables.h"
#include "reports/stock/stock_source.h"

namespace tavelorn {
namespace {

const QString intrastatAlias = "DocIntrastat";
const QString noSupplementaryUnit = "ZZZ";

namespace intr {
constexpr Field<QString> celklas{"CELKLAS"};
constexpr Field<QString> dic{"DIC"};
constexpr Field<QString> zemep{"ZEMEP"};
constexpr Field<QString> skstr{"SKSTR"};
constexpr Field<Decimal> hmotnost{"HMOTNOST"};
constexpr Field<Decimal> mnoz{"MNOZ"};
constexpr Field<Decimal> cena{"CENA"};
constexpr Field<QString> popis{"POPIS"};
} // namespace intr

QString fitted(const QString& text, int width) {
    return text.trimmed().left(width).leftJustified(width);
}

/// The code lists that place an invoice line in the statement.
class Placing {
public:
    explicit Placing(const Unit& unit)
        : unit_(unit), headers_(unit.open(sypohb::table, "doklad")), items_(unit.open(skcisl::table, "kod")),
          countries_(unit.open(uccpze::table, "zeme")), tariffs_(unit.open(skcelk::table, "celklas")),
          customsUnits_(unit.open(skkusy::table, "celkod")), units_(unit.open(skdjed::table, "kod")),
          rates_(unit.open(ucckur::table, "kurz")) {
        units_.setFilter(Formula("!ZRUSENO"));
    }

    const Record* header(const QString& document) { return headers_.find(document); }
    const Record* item(const QString& code) { return items_.find(code); }
    const Record* country(const QString& code) { return countries_.find(code.left(10)); }
    const Record* tariff(const QString& code) { return tariffs_.find(code); }
    const Record* customsUnit(const QString& code) { return customsUnits_.find(code); }

    /// The factor of an item's further unit, when it has one of that code.
    std::optional<Decimal> factor(const QString& code, const QString& unit) {
        if (!units_.seek(code, unit))
            return std::nullopt;
        return units_.record()[skdjed::dmnoz];
    }

    /// The customs rate of a currency on a day; the home currency is 1, and a currency without any customs
    /// rate has none.
    std::optional<Decimal> rate(const QString& currency, Date day) {
        if (currency.trimmed().isEmpty() || currency == unit_.homeCurrency())
            return Decimal(1);
        if (!rates_.seek(currency))
            return std::nullopt;
        return VratStred(unit_, currency, day, RateList::Customs);
    }

private:
    const Unit& unit_;
    KeyedRows headers_;
    KeyedRows items_;
    KeyedRows countries_;
    KeyedRows tariffs_;
    KeyedRows customsUnits_;
    Cursor units_;
    Cursor rates_;
};

struct Quantity {
    Decimal inUnit; ///< in the supplementary unit
    QString unit;
    QString description;
};

/// The quantity of a line in the supplementary unit of its tariff code, and the code's description.
Quantity supplementary(Placing& placing, const Record& line, const QString& tariffCode) {
    const Decimal quantity = line[skuchb::mnoz];
    const Record* tariff = placing.tariff(tariffCode);
    if (!tariff)
        return {quantity, "PCS", line[skuchb::popis]};
    const QString unit = (*tariff)[skcelk::cmj];
    Quantity found{quantity, unit, (*tariff)[skcelk::popis]};
    if (unit.isEmpty())
        return found;
    const Record* customs = placing.customsUnit(unit);
    // The item's further units are the firm's own, so the firm's unit that the customs code stands for names
    // the one that converts; a further unit written with the customs code itself does too.
    const QString firmUnit = customs ? (*customs)[skkusy::mjedn] : QString();
    std::optional<Decimal> factor =
        firmUnit.isEmpty() ? std::nullopt : placing.factor(line[skuchb::kod], firmUnit);
    if (!factor)
        factor = placing.factor(line[skuchb::kod], unit);
    if (customs && line[skuchb::mjedn] == firmUnit)
        return found;
    if (customs && line[skuchb::distjedn] == firmUnit)
        found.inUnit = line[skuchb::distmnoz];
    else if (factor)
        found.inUnit = quantity * *factor;
    return found;
}

/// A foreign currency without a customs rate would value its lines wrongly, so the statement stays empty.
void refuseWithoutRate(const QString& currency, Date day) {
    const Scope lent{{"_mena", currency}, {"_datum", day}};
    Chyba("SKSEST", 1);
}

/// A quantity that outgrows its field stops the statement with a message naming the field, rather than being
/// cut.
Cursor emptyStatement() {
    Cursor result = resultOf({{"CELKLAS", "C 10"},
                              {"DIC", "C 2"},
                              {"ZEMEP", "C 2"},
                              {"SKSTR", "C 1"},
                              {"HMOTNOST", "N 14,3"},
                              {"MNOZ", "N 9"},
                              {"CENA", "N 14"},
                              {"POPIS", "C 80"}},
                             {{.name = "CELKLAS", .key = "CELKLAS+DIC+ZEMEP+SKSTR"}});
    result.orderBy("CELKLAS");
    return result;
}

bool GENINTRAST() {
    if (selectBuiltResult(intrastatAlias))
        return true;
    Cursor result = emptyStatement();
    const Unit unit = stockUnit();
    Placing placing(unit);
    bool refused = false;
    for (const Record& line : selectedSource().clone().all()) {
        const Record* header = placing.header(line[skuchb::cislouc].left(12));
        const Record* item = header ? placing.item(line[skuchb::kod]) : nullptr;
        if (!item)
            continue;
        const std::optional<Decimal> rate = placing.rate((*header)[sypohb::mena], (*header)[sypohb::phdat]);
        if (!rate) {
            refuseWithoutRate((*header)[sypohb::mena], (*header)[sypohb::phdat]);
            refused = true;
            break;
        }
        const QString state = fitted((*header)[sypohb::dic], 2);
        const Record* origin = placing.country((*item)[skcisl::zemep]);
        const QString originCode = origin ? fitted((*origin)[uccpze::celkod], 2) : QString(2, u' ');
        const QString tariffCode = fitted((*item)[skcisl::celklas], 10);
        const QString direction = line[skuchb::skstr] ? "1" : "2";
        const Quantity quantity = supplementary(placing, line, tariffCode);
        // The net mass is that of one base unit, so it goes with the quantity in base units; the value takes
        // the sign that the quantities have.
        const Decimal mass = ((*item)[skcisl::hmotnost] * line[skuchb::mnoz]).rounded(3);
        const Decimal inUnit = quantity.unit == noSupplementaryUnit ? Decimal(0) : quantity.inUnit.rounded(0);
        Decimal value = (line[skuchb::dcena].abs() * *rate).rounded(0);
        if (line[skuchb::mnoz] < Decimal(0))
            value = -value;
        if (result.seek(tariffCode, state, originCode, direction)) {
            const Record row = result.record();
            result.update({{intr::hmotnost, row[intr::hmotnost] + mass},
                           {intr::mnoz, row[intr::mnoz] + inUnit},
                           {intr::cena, row[intr::cena] + value}});
        } else {
            result.insert({{intr::celklas, tariffCode},
                           {intr::dic, state},
                           {intr::zemep, originCode},
                           {intr::skstr, direction},
                           {intr::hmotnost, mass},
                           {intr::mnoz, inUnit},
                           {intr::cena, value},
                           {intr::popis, quantity.description}});
        }
    }
    if (refused)
        result = emptyStatement();
    for (result.top(); !result.atEnd(); result.next())
        result.update({{intr::hmotnost, result.record()[intr::hmotnost].rounded(0)}});
    openResult(intrastatAlias, std::move(result));
    return true;
}

} // namespace

void registerIntrastat(Registry& names) {
    names.routine("GENINTRAST", [](const Value& /*inskup*/) { return GENINTRAST(); });
    names.routine("RMINTRAST", [] { return removeResult(intrastatAlias), true; });
}

} // namespace tavelorn
