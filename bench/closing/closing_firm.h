#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace tavelorn {
class Bookkeeper;
class Database;
} // namespace tavelorn

namespace tavelorn::bench {

/// How large a firm is, by the rows that its closing carries.
struct Scale {
    int items = 0;
    int partners = 0; ///< each with one open issued invoice
    int layers = 0;   ///< open FIFO layers
    int lines = 0;    ///< journal lines of the year, the invoices' among them
    int orders = 0;   ///< open received orders of one line each

    Scale dividedBy(int parts) const;
    int rows() const { return items + partners + layers + lines + orders; }
};

/// Fills the logged-in test firm to the scale: a document of each kind is written through the real routines,
/// and its rows are then copied straight into the store under new keys, so that a million rows take
/// seconds. The locations are counted in the stock-taking, the administrator works alone, and the closing
/// checklist ticks everything. Gives the rows of the open orders: their headers, lines, texts and states.
int fillFirm(Database& firm, Bookkeeper& books, const Scale& scale);

/// What one step of the closing took.
struct StepFigures {
    QString routine; ///< with "_again" for a step run a second time
    int rows = 0;    ///< the rows of the firm that the step carries
    double seconds = 0;
    std::int64_t roundTrips = 0; ///< with the firm on a database server
    double megabytes = 0;        ///< the most memory that the step held beyond what the process held before
};

/// Closes the year of the filled firm into `nextFolder` by the steps of the closing window, in its order and
/// with its arguments, each timed. The stock carry-over is run twice, as after a closing that broke off or
/// that the user runs again: the second run finds the opening stock of the first. A step that fails throws.
std::vector<StepFigures> closeTheYear(Database& firm, const Scale& scale, int orderRows,
                                      const QString& nextFolder);

} // namespace tavelorn::bench
