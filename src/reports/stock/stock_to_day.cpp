#include "reports/stock/stock_reports.h"

#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "output/generator/report_data.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "reports/result_tables.h"
#include "reports/stock/stock_source.h"

namespace tavelorn {
namespace {

const QString stateAlias = "DocSkDStav";

namespace dstav {
constexpr Field<QString> lokace{"LOKACE"};
constexpr Field<QString> kod{"KOD"};
constexpr Field<QString> popis{"POPIS"};
constexpr Field<Decimal> prijem{"PRIJEM"};
constexpr Field<Decimal> vydej{"VYDEJ"};
constexpr Field<Decimal> stav{"STAV"};
constexpr Field<Decimal> cnprijem{"CNPRIJEM"};
constexpr Field<Decimal> cnvydej{"CNVYDEJ"};
constexpr Field<Decimal> cnstav{"CNSTAV"};
} // namespace dstav

struct Moved {
    QString location;
    QString code;
    Decimal received;
    Decimal issued;
    Decimal receivedValue;
    Decimal issuedValue;
};

/// The day up to which the stock is taken: the criterion that the report has, ticked or not, else the
/// working date.
Date stockDate() {
    for (const QString& name : {QString("_STAVDAT"), QString("_STAV_DAT")})
        if (const auto given = criterion(name))
            return given->is(ValueType::Date) ? given->date() : Date();
    return session().gdatum;
}

/// Decides which rows count by the tax date of their documents, reading each header and module once.
class Deciding {
public:
    explicit Deciding(const Unit& unit)
        : items_(unit.open(skcisl::table, "kod")), headers_(unit.open(sypohb::table, "doklad")),
          modules_(unit.open(symods::table, "kod")) {}

    /// A receipt of consignment stock, and a row of a module whose code begins with "V", count from their
    /// own date; others from their document's tax date, and an empty date counts always.
    Date dateOf(const Record& row) {
        const QString key = row[skrohb::cislouc].isEmpty() ? row[skrohb::cislopz] : row[skrohb::cislouc];
        const Record* module = modules_.find(key.left(2));
        const Record* item = items_.find(row[skrohb::kod]);
        if ((module && (*module)[symods::kod].startsWith(u'V')) || (item && (*item)[skcisl::komise]))
            return row[skrohb::datum];
        const Record* header = headers_.find(key.left(12));
        return header ? (*header)[sypohb::phdat] : Date();
    }

    QString descriptionOf(const QString& code) {
        const Record* item = items_.find(code);
        return item ? (*item)[skcisl::popis] : QString();
    }

private:
    KeyedRows items_;
    KeyedRows headers_;
    KeyedRows modules_;
};

bool counts(Date deciding, Date stock) {
    return deciding.isEmpty() || (!stock.isEmpty() && !(deciding > stock));
}

void buildState() {
    Cursor& source = selectedSource();
    const int codeWidth = fieldsOf(source, {"KOD"}).front().width;
    // The sums run over all the rows ever posted, so they are as wide as the rows' own quantity and value.
    Cursor result = resultOf({{"LOKACE", "C 2"},
                              {"KOD", QString("C %1").arg(codeWidth)},
                              {"POPIS", "C 50"},
                              {"PRIJEM", "N 15,3"},
                              {"VYDEJ", "N 15,3"},
                              {"STAV", "N 15,3"},
                              {"CNPRIJEM", "N 15,2"},
                              {"CNVYDEJ", "N 15,2"},
                              {"CNSTAV", "N 15,2"}},
                             {{.name = "KOD", .key = "LOKACE+KOD"}});
    const Date stock = stockDate();
    Deciding deciding(stockUnit());
    // The sums do not depend on the order of the rows, and a large table reads fastest as it is stored.
    Cursor rows = source.clone();
    rows.orderBy(Order{});
    std::map<QString, Moved> moved;
    for (const Record& row : rows.all()) {
        if (!counts(deciding.dateOf(row), stock))
            continue;
        const QString location = row[skrohb::lokace];
        const QString code = row[skrohb::kod];
        Moved& sums = moved
                          .try_emplace(row.padded(skrohb::lokace) + row.padded(skrohb::kod),
                                       Moved{.location = location, .code = code})
                          .first->second;
        if (row[skrohb::skstr]) {
            sums.received += row[skrohb::mnoz];
            sums.receivedValue += row[skrohb::skcena];
        } else {
            sums.issued += row[skrohb::mnoz];
            sums.issuedValue += row[skrohb::skcena];
        }
    }
    const auto given = criterion("_BEZ_NUL");
    const bool withoutEmpty = given && given->is(ValueType::Logical) && given->logical();
    for (const auto& [key, sums] : moved) {
        const Decimal state = sums.received - sums.issued;
        if (withoutEmpty && !(state > Decimal(0)))
            continue;
        result.insert({{dstav::lokace, sums.location},
                       {dstav::kod, sums.code},
                       {dstav::popis, deciding.descriptionOf(sums.code)},
                       {dstav::prijem, sums.received},
                       {dstav::vydej, sums.issued},
                       {dstav::stav, state},
                       {dstav::cnprijem, sums.receivedValue},
                       {dstav::cnvydej, sums.issuedValue},
                       {dstav::cnstav, sums.receivedValue - sums.issuedValue}});
    }
    result.orderBy("KOD");
    openResult(stateAlias, std::move(result));
}

/// Builds the stock to a day with an empty mode and removes it with any other.
bool STAV_KE_DNI(const Value& mode) {
    if (!mode.isEmpty()) {
        removeResult(stateAlias);
        return true;
    }
    if (!selectBuiltResult(stateAlias))
        buildState();
    return true;
}

} // namespace

void registerStockToDay(Registry& names) {
    names.routine("STAV_KE_DNI", &STAV_KE_DNI);
}

} // namespace tavelorn
