#include "handles/uctype.h"
#include "handles/ucvyka.h"
#include "handles/ucvypo.h"
#include "handles/ucvysu.h"
#include "support/source_folder.h"
#include "support/test_firm.h"

#include <QFile>
#include <QRegularExpression>
#include <gmock/gmock.h>

#include <map>

// The statements that a new firm starts with, checked against the chart of accounts, against the form that
// heads their sum rows, and against a small firm's figures worked out by hand.

namespace tavelorn {
namespace {

/// What a statement's run sums per account: debits and credits before the period and within it.
struct Amounts {
    Decimal imd, idal, md, dal;
};
using Ledger = std::map<QString, Amounts>;
using Cells = std::map<std::pair<int, int>, Decimal>;

/// The statement run over the definitions, as the generator will do it: the links, then the sum rows by
/// level, rounded after the sums when the statement says so. Only whole rounding places are known here.
class StatementRun {
public:
    explicit StatementRun(const QString& code) : code_(code) {
        Cursor statements = openTable(ucvyka::table, "vykaz");
        EXPECT_TRUE(statements.seek(code)) << code.toStdString();
        statement_ = statements.record();
    }

    int rows() const { return statement_[ucvyka::maxr]; }
    int columns() const { return statement_[ucvyka::maxs]; }

    /// The cells that the links fill, before any sum row.
    Cells linked(const Ledger& ledger) const {
        Cells cells;
        for (const Record& link : openTable(ucvypo::table, "vykaz").startingWith(code_)) {
            const Decimal amount = amountOf(link, ledger);
            const int treatment = link[ucvypo::typzprac];
            const bool takes = treatment == 2 || treatment == 3   ? amount > 0
                               : treatment == 5 || treatment == 6 ? amount < 0
                                                                  : true;
            if (takes && !amount.isZero())
                cells[{link[ucvypo::radek], link[ucvypo::sloupec]}] +=
                    treatment == 3 || treatment == 4 || treatment == 6 ? -amount : amount;
        }
        return cells;
    }

    /// The whole statement, in its rounding unit.
    Cells run(const Ledger& ledger) const {
        Cells cells = linked(ledger);
        const bool roundAfterSums = statement_[ucvyka::zaokrpo];
        if (!roundAfterSums)
            cells = rounded(cells);
        addSums(cells);
        return roundAfterSums ? rounded(cells) : cells;
    }

private:
    Decimal amountOf(const Record& link, const Ledger& ledger) const {
        Amounts sum;
        const QString prefix = link[ucvypo::ucetno].trimmed();
        for (const auto& [account, amounts] : ledger)
            if (account.startsWith(prefix))
                sum = {sum.imd + amounts.imd, sum.idal + amounts.idal, sum.md + amounts.md,
                       sum.dal + amounts.dal};
        const int period = link[ucvypo::typsouctu];
        const auto pick = [period](Decimal before, Decimal within) {
            return period == 1 ? before : period == 2 ? within : before + within;
        };
        switch (int(link[ucvypo::typcastky])) {
        case 1: return pick(sum.imd, sum.md);
        case 2: return pick(sum.idal, sum.dal);
        default: return pick(sum.imd - sum.idal, sum.md - sum.dal);
        }
    }

    void addSums(Cells& cells) const {
        for (const Record& sum : openTable(ucvysu::table, "vyur").startingWith(code_)) {
            const int target = sum[ucvysu::sumsl];
            for (int column = target == 0 ? 1 : target; column <= (target == 0 ? columns() : target);
                 ++column) {
                const int source = sum[ucvysu::sloupec] == 0 ? column : int(sum[ucvysu::sloupec]);
                const Decimal part = cells[{sum[ucvysu::radek], source}];
                cells[{sum[ucvysu::sumrad], column}] += sum[ucvysu::typzprac] == 1 ? part : -part;
            }
        }
    }

    Cells rounded(Cells cells) const {
        const int places = statement_[ucvyka::zaokr].toInt();
        EXPECT_EQ(Decimal(places), statement_[ucvyka::zaokr]) << "whole places only";
        EXPECT_EQ(statement_[ucvyka::zaokrtyp], "R");
        const Decimal unit = power(10, -places);
        for (auto& [cell, amount] : cells)
            amount = (amount / unit).rounded(0);
        return cells;
    }

    QString code_;
    Record statement_;
};

/// The rows of the form as the head of the file of its sum rows lists them: number and mark.
std::map<int, QString> formOf(const QString& file) {
    QFile data(sourceFolder() + "/data/template/ucvysu/" + file);
    EXPECT_TRUE(data.open(QIODevice::ReadOnly)) << file.toStdString();
    static const QRegularExpression row(R"(^#\s+(\d+)  (\S*)\s)");
    std::map<int, QString> form;
    for (const QString& line : QString::fromUtf8(data.readAll()).split('\n'))
        if (const auto match = row.match(line); match.hasMatch())
            form[match.captured(1).toInt()] = match.captured(2);
    return form;
}

/// Where a row of the balance sheet adds up: the mark without its last part, the two kinds of outside
/// sources into "B.+C.", and the two sides into their totals.
QString parentMark(const QString& mark) {
    if (mark.isEmpty())
        return "-";
    if (mark == "B.+C.")
        return "";
    QStringList parts = mark.split('.', Qt::SkipEmptyParts);
    parts.removeLast();
    return parts.isEmpty() ? "" : parts.join('.') + '.';
}

struct StatementDefinitions : testing::Test {
    TestFirm firm;

    /// The accounts of the chart that can hold an amount, with their kind.
    std::map<QString, QString> postedAccounts() {
        std::map<QString, QString> accounts;
        for (const Record& account : openTable(uctype::table, "ucetno").all())
            if (account[uctype::ucettyp] != "*")
                accounts[account[uctype::ucetno]] = account[uctype::ucettyp];
        return accounts;
    }
};

TEST_F(StatementDefinitions, EveryAccountOfTheBalanceSheetIsShownOnceForEachSideOfItsBalance) {
    const StatementRun balanceSheet("ROZVAHA");
    // Gross and adjustment, net, and the previous period's net: each a full view of the firm.
    const std::vector<std::vector<int>> views{{1, 2, 5}, {3, 5}, {4, 6}};
    for (const auto& [account, kind] : postedAccounts()) {
        if (account == "701" || account == "702")
            continue; // they open and close the books and balance in themselves
        for (const Decimal side : {1000_d, -1000_d}) {
            const Amounts amounts = side > 0 ? Amounts{side, 0, side, 0} : Amounts{0, -side, 0, -side};
            const Cells cells = balanceSheet.linked({{account, amounts}});
            for (const auto& view : views) {
                int shown = 0;
                for (const auto& [cell, amount] : cells)
                    shown += std::ranges::count(view, cell.second);
                EXPECT_EQ(shown, 1) << account.toStdString() << " " << side.toString().toStdString()
                                    << " in column " << view.front();
            }
        }
    }
}

TEST_F(StatementDefinitions, EveryCostAndRevenueAccountIsInTheProfitAndLossStatementOnce) {
    const StatementRun profitAndLoss("VZZ");
    for (const auto& [account, kind] : postedAccounts()) {
        const Cells cells = profitAndLoss.linked({{account, {0, 0, 1000, 0}}});
        const bool isResult = kind == "N" || kind == "V";
        EXPECT_EQ(cells.size(), isResult ? 1u : 0u) << account.toStdString();
        if (isResult && !cells.empty()) {
            EXPECT_EQ(cells.begin()->second, kind == "N" ? 1000 : -1000) << account.toStdString();
        }
    }
}

TEST_F(StatementDefinitions, EveryRowOfTheBalanceSheetAddsUpTheRowsBelowItInTheForm) {
    const std::map<int, QString> form = formOf("balance_sheet.toml");
    const StatementRun balanceSheet("ROZVAHA");
    ASSERT_EQ(int(form.size()), balanceSheet.rows());
    // The rows of one side, so that "C." of the assets is not taken for "C." of the liabilities.
    const auto rowOf = [&](const QString& mark, int member) {
        const int first = member <= 77 ? 1 : 78;
        const int last = member <= 77 ? 77 : 142;
        for (int row = first; row <= last; ++row)
            if (form.at(row) == mark)
                return row;
        return 0;
    };
    std::map<int, std::multiset<int>> expected, found;
    for (const auto& [row, mark] : form) {
        const QString parent = row > 77 && (mark == "B." || mark == "C.") ? "B.+C." : parentMark(mark);
        if (parent != "-")
            expected[rowOf(parent, row)].insert(row);
    }
    for (const Record& sum : openTable(ucvysu::table, "vyur").startingWith("ROZVAHA")) {
        EXPECT_EQ(sum[ucvysu::typzprac], 1);
        EXPECT_EQ(sum[ucvysu::sloupec] + sum[ucvysu::sumsl], 0) << "every column into the same one";
        found[sum[ucvysu::sumrad]].insert(sum[ucvysu::radek]);
    }
    EXPECT_EQ(found, expected);

    // The links fill only rows that nothing adds into, or their amounts would be counted twice.
    for (const Record& link : openTable(ucvypo::table, "vykaz").startingWith("ROZVAHA"))
        EXPECT_FALSE(expected.contains(link[ucvypo::radek])) << link[ucvypo::radek];
}

TEST_F(StatementDefinitions, EveryItemOfTheProfitAndLossStatementAddsIntoItsHeading) {
    const std::map<int, QString> form = formOf("profit_and_loss.toml");
    ASSERT_EQ(int(form.size()), StatementRun("VZZ").rows());
    std::set<std::pair<int, int>> sums;
    for (const Record& sum : openTable(ucvysu::table, "vyur").startingWith("VZZ"))
        if (sum[ucvysu::typzprac] == 1)
            sums.insert({sum[ucvysu::radek], sum[ucvysu::sumrad]});
    for (const auto& [row, mark] : form) {
        const QString heading = parentMark(mark);
        if (heading.isEmpty() || heading == "-" || mark.startsWith('*'))
            continue;
        const auto above =
            std::ranges::find_if(form, [&](const auto& entry) { return entry.second == heading; });
        ASSERT_NE(above, form.end()) << mark.toStdString();
        EXPECT_TRUE(sums.contains({row, above->first})) << mark.toStdString();
    }
}

/// A firm's books, from the lines that a posting writes: before 2026 and within it.
class Books {
public:
    Books& before(const QString& debit, const QString& credit, Decimal amount) {
        ledger_[debit].imd += amount;
        ledger_[credit].idal += amount;
        return *this;
    }
    Books& within(const QString& debit, const QString& credit, Decimal amount) {
        ledger_[debit].md += amount;
        ledger_[credit].dal += amount;
        return *this;
    }
    const Ledger& ledger() const { return ledger_; }

private:
    Ledger ledger_;
};

Books smallTrader() {
    Books books;
    books
        .before("221", "411", 200000) // the capital paid in
        .before("132", "321", 150000)
        .before("343", "321", 31500)
        .before("311", "604", 120000)
        .before("311", "343", 25200)
        .before("504", "132", 80000)
        .before("321", "221", 100000);
    books
        .within("022", "321", 500000) // a lorry
        .within("343", "321", 105000)
        .within("551", "082", 50000)
        .within("311", "604", 300000)
        .within("311", "343", 63000)
        .within("504", "132", 60000)
        .within("558", "391", 14520) // a tenth of the old receivables
        .within("221", "231", 400000)
        .within("321", "221", 481500)
        .within("521", "331", 40000)
        .within("524", "336", 13600)
        .within("562", "221", 2500);
    return books;
}

TEST_F(StatementDefinitions, ASmallTradersBalanceSheetBalancesInThousands) {
    const Cells sheet = StatementRun("ROZVAHA").run(smallTrader().ledger());
    const auto cell = [&](int row, int column) {
        return sheet.contains({row, column}) ? sheet.at({row, column}) : 0;
    };
    // Assets: bank 16 000, lorry 500 000 less 50 000, goods 10 000, receivables 508 200 less 14 520, VAT 48
    // 300.
    EXPECT_EQ(cell(1, 1), 1083) << "1 082 500";
    EXPECT_EQ(cell(1, 2), 65) << "64 520";
    EXPECT_EQ(cell(1, 3), 1018) << "1 017 980";
    EXPECT_EQ(cell(18, 3), 450);
    EXPECT_EQ(cell(58, 3), 494) << "493 680";
    EXPECT_EQ(cell(64, 3), 48) << "VAT to be refunded";
    EXPECT_EQ(cell(137, 5), 0) << "VAT owed";
    EXPECT_EQ(cell(136, 5), 14) << "13 600 of insurance owed";
    // Liabilities: capital 200 000, suppliers 205 000, loan 400 000, wages 40 000, insurance 13 600, and the
    // result not yet closed: 40 000 of last year and 119 380 of this one.
    EXPECT_EQ(cell(98, 5), 159);
    EXPECT_EQ(cell(78, 5), cell(1, 3)) << "assets and liabilities agree";
    EXPECT_EQ(cell(100, 5), 659) << "658 600 owed";

    // Last year: bank 100 000, goods 70 000, receivables 145 200, VAT 6 300 against capital 200 000,
    // suppliers 81 500 and a profit of 40 000.
    EXPECT_EQ(cell(1, 4), 322) << "321 500";
    EXPECT_EQ(cell(78, 6), cell(1, 4));
    EXPECT_EQ(cell(98, 6), 40);
}

TEST_F(StatementDefinitions, ASmallTradersProfitIsThePeriodsRevenueLessItsCosts) {
    const Cells statement = StatementRun("VZZ").run(smallTrader().ledger());
    const auto cell = [&](int row) { return statement.contains({row, 1}) ? statement.at({row, 1}) : 0; };
    EXPECT_EQ(cell(2), 300) << "goods sold";
    EXPECT_EQ(cell(3), 60) << "their cost";
    EXPECT_EQ(cell(9), 54) << "53 600 of wages and insurance";
    EXPECT_EQ(cell(14), 65) << "64 520 of depreciation and adjustment";
    EXPECT_EQ(cell(30), 122) << "operating result 121 880";
    EXPECT_EQ(cell(48), -3) << "interest 2 500";
    EXPECT_EQ(cell(49), 119);
    EXPECT_EQ(cell(55), 119) << "119 380, the part of this period in the balance sheet";
    EXPECT_EQ(cell(56), 300) << "net turnover";
}

} // namespace
} // namespace tavelorn
