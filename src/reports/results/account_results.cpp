/*
 * Builds two summaries from the selected ledger lines and opens each under a fixed alias, where
 * later formulas find it until its remover runs. The first totals the lines per account in memory,
 * then walks the chart of accounts to pick and split them by type. The second makes one pass over
 * sorted lines and closes a group when its key changes. Both read a clone of the selected table,
 * so its own position stays put.
 */
#include "reports/results/account_results.h"

#include "core/context/session.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "output/generator/report_data.h"
#include "platform/forms/window.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"
#include "reports/result_tables.h"

#include <map>

namespace tavelorn {
namespace {

const QString results = "DocUcVysl";
const QString vatTotals = "DocUcDPH";

/// Debit minus credit of each account of the filtered lines.
std::map<QString, Decimal> balancesOf(const Cursor& source) {
    std::map<QString, Decimal> balances;
    Cursor lines = source.clone();
    for (const Record& line : lines.all()) {
        if (!countsInBalances(line))
            continue;
        // An account enters the map with its first counted line, so one whose sides cancel out
        // stays listed with zero. Debit 100 and credit 30 leave 70.
        Decimal& balance = balances[line[uckohb::ucetno]];
        balance += line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka];
    }
    return balances;
}

/// Twelve characters with the decimals that fit, in the point form of the journal's texts: a number too long
/// for both decimals gives up the last of them, and then the point with it, rather than being cut mid-number.
QString asText(Decimal amount) {
    return czech::fixedNumber(amount, 12, 2).replace(u',', u'.');
}

} // namespace

bool GENUCVYSL(const QString& debitType, const QString& creditType) {
    // A result that is already built is reused as it stands, whatever types are passed now;
    // RMUCVYSL has to run before other types take effect.
    if (selectBuiltResult(results)) {
        relateToAccounts(results);
        return true;
    }
    const Cursor& source = selectedSource();
    const std::map<QString, Decimal> balances = balancesOf(source);
    Cursor result = makeScratchTable(source.shape()->definition().fields);
    Cursor chart = session().firm().open(uctype::table.inSet(session().gucakt), "UCETNO");
    for (const Record& account : chart.all()) {
        const QString type = account[uctype::ucettyp];
        // The debit type is tested first, so an account matching both arguments is treated as
        // debit.
        const bool debit = type == debitType.trimmed();
        if (!debit && type != creditType.trimmed())
            continue;
        const auto found = balances.find(account[uctype::ucetno]);
        if (found == balances.end())
            continue;
        const Decimal balance = found->second;
        // CASTKA keeps debit minus credit on either side. A credit account with balance -500 gets
        // CASTKA -500, DCASTKA 500 and SCASTKA 0.
        result.insert({{uckohb::ucetno, found->first},
                       {uckohb::ucstr, debit},
                       {uckohb::castka, balance},
                       {uckohb::scastka, debit ? balance : Decimal()},
                       {uckohb::dcastka, debit ? Decimal() : -balance}});
    }
    openResult(results, std::move(result));
    relateToAccounts(results);
    return true;
}

bool RMUCVYSL() {
    removeResult(results);
    return true;
}

bool GENUCDPH(bool withoutWindow) {
    Cursor lines = selectedSource().clone();
    // Groups are found by comparing neighbours, so lines of one account and code must be adjacent
    // or they would yield several rows.
    lines.orderBy("UCIDENT");
    const std::vector<FieldDefinition> fields =
        fieldsOf(lines, {"UCETNO", "DATUM", "UCSTR", "CASTKA", "DCASTKA", "SCASTKA", "ODKAZC", "ODKAZN",
                         "DOKLAD", "SALDO"});
    removeResult(vatTotals);
    Cursor result = makeScratchTable(fields);
    std::optional<Record> row;
    const auto append = [&result, &row] {
        if (row)
            result.insert(*row);
    };
    for (const Record& line : lines.all()) {
        if (!row || (*row)[uckohb::ucetno] != line[uckohb::ucetno] ||
            (*row)[uckohb::odkazc] != line[uckohb::odkazc]) {
            append();
            row = result.newRecord();
            // Date, side and the two amount texts come from the group's first line and are not
            // updated by later ones.
            row->set({{uckohb::ucetno, line[uckohb::ucetno]},
                      {uckohb::odkazc, line[uckohb::odkazc]},
                      {uckohb::datum, line[uckohb::datum]},
                      {uckohb::ucstr, line[uckohb::ucstr]},
                      Change::named("DOKLAD", asText(line[uckohb::castka])),
                      Change::named("SALDO", asText(line[uckohb::odkazn]))});
        }
        // The sides are summed separately, never netted: debit 100 and credit 40 give CASTKA 100
        // and DCASTKA 40.
        if (line[uckohb::ucstr]) {
            row->add(uckohb::castka, line[uckohb::castka]);
            row->add(uckohb::odkazn, line[uckohb::odkazn]);
        } else {
            row->add(uckohb::dcastka, line[uckohb::castka]);
            row->add(uckohb::scastka, line[uckohb::odkazn]);
        }
    }
    // No key change follows the last group, so it is written here; with no lines this does
    // nothing.
    append();
    openResult(vatTotals, std::move(result));
    // The window receives the result by alias, so the result has to be open by now.
    if (!withoutWindow) {
        if (const auto front = Window::named(session().gaktobj))
            front->mainOfSet().createDetailByName(
                "statobj", "zobrsest",
                {Value("UCSDPH02"), Value(vatTotals), Value(""), Value(""), Value(true)});
    }
    return true;
}

bool RMUCDPH() {
    removeResult(vatTotals);
    return true;
}

} // namespace tavelorn
