#include "reports/statements/rounding_correction.h"

#include "handles/ucvysu.h"
#include "reports/statements/statement_cells.h"

#include <algorithm>

namespace tavelorn {
namespace {

constexpr int totalsAfterRounding = 999;

struct Part {
    int row;
    int sign;
};

/// The parts of one total row and the signed sum of their rounded cells per column.
struct TotalGroup {
    int total = 0;
    std::vector<Decimal> sums;
    std::vector<Part> parts;
};

void addToGroup(TotalGroup& group, const StatementCells& cells, const Record& row) {
    const int sign = row[ucvysu::typzprac] == 1 ? 1 : -1;
    const int target = row[ucvysu::sumsl];
    for (int column = target == 0 ? 1 : target; column <= (target == 0 ? cells.columns() : target);
         ++column) {
        const int source = row[ucvysu::sloupec] == 0 ? column : int(row[ucvysu::sloupec]);
        group.sums[std::size_t(column - 1)] += sign * cells.at(row[ucvysu::radek], source);
    }
    const int part = row[ucvysu::radek];
    if (!row[ucvysu::bezkor] &&
        std::ranges::none_of(group.parts, [part](const Part& listed) { return listed.row == part; }))
        group.parts.push_back({part, sign});
}

/// At most one unit moves per part; among parts of equal residue the one listed first moves.
void balanceGroup(const TotalGroup& group, StatementCells& rounded, const StatementCells& exact,
                  Decimal scale) {
    for (int column = 1; column <= rounded.columns(); ++column) {
        const Decimal sum = group.sums[std::size_t(column - 1)];
        const Decimal total = rounded.at(group.total, column);
        if (sum == total)
            continue;
        const bool over = sum > total;
        const int units = (over ? sum - total : total - sum).rounded(0, Rounding::Down).toInt();
        // How far each part's share in the sum was rounded the wrong way: for a part that is subtracted,
        // rounding its cell down raised the sum. Unsigned, a subtracted part rounded up would rank with
        // an empty one, and the unit would go to a row without any amount.
        std::vector<std::pair<Decimal, Part>> residues;
        for (const Part& part : group.parts) {
            const Decimal up =
                part.sign * (rounded.at(part.row, column) - exact.at(part.row, column) * scale);
            residues.push_back({over ? up : -up, part});
        }
        std::ranges::stable_sort(residues, [](const auto& a, const auto& b) { return a.first > b.first; });
        for (int moved = 0; moved < std::min(units, int(residues.size())); ++moved) {
            const Part& part = residues[std::size_t(moved)].second;
            rounded.at(part.row, column) += over ? -part.sign : part.sign;
        }
    }
}

} // namespace

void correctRounding(StatementCells& rounded, const StatementCells& exact, Decimal scale,
                     const std::vector<Record>& totals) {
    TotalGroup group;
    for (const Record& row : totals) {
        if (row[ucvysu::uroven] == totalsAfterRounding)
            continue;
        if (row[ucvysu::sumrad] != group.total) {
            if (group.total != 0)
                balanceGroup(group, rounded, exact, scale);
            group = {.total = row[ucvysu::sumrad],
                     .sums = std::vector<Decimal>(std::size_t(rounded.columns()), Decimal(0)),
                     .parts = {}};
        }
        addToGroup(group, rounded, row);
    }
    if (group.total != 0)
        balanceGroup(group, rounded, exact, scale);
}

} // namespace tavelorn
