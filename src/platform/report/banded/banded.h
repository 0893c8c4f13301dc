#pragma once

#include "platform/formula/formula.h"
#include "platform/report/layout.h"

#include <functional>

namespace tavelorn::report {

/// Which rows of the selected alias a banded writer walks: a scope clause of the formula language.
struct DataScope {
    /// From the current row on, rather than from the top (REST, and WHILE, which implies it).
    bool fromCurrent = false;
    /// Rows for which it does not hold are passed over (FOR).
    Formula condition;
    /// The walk ends at the first row for which it does not hold, and stays there (WHILE).
    Formula whileHolds;

    /// "", "FOR cond", "REST", "REST WHILE cond FOR cond", "WHILE cond"; any other text is a FOR condition.
    /// Throws FormulaError.
    static DataScope parse(const QString& clause);
};

struct BandedOptions {
    DataScope scope;
    /// HTML: values bare and no markup of the writer's own around the rows of the bands.
    bool plain = false;
    /// RTF: after every tenth row of the scope, with the rows done and the rows in it.
    std::function<void(int done, int total)> progress;
};

/// The output file could not be made: it is open elsewhere or read-only. Nothing was written or moved.
class OutputNotCreated : public Error {
public:
    explicit OutputNotCreated(const QString& path);
    QString path;
};

/// Writes a report layout over the rows of the selected alias as one HTML page in code page 1250, without
/// the report writer and without pages: each band is made once into lines of 1200 layout units, which are
/// then filled for every row. Values are escaped, unless `plain`, where they carry markup of their own. The
/// alias ends where the walk ended: after the scope, or on the first row that left a WHILE. Throws
/// OutputNotCreated before it moves anything, and LayoutError for a formula that fails.
void writeBandedHtml(const Layout& layout, const QString& path, const BandedOptions& options = {});

/// The same as an RTF document for a word processor: the page header and footer become the document's,
/// texts stand on tab stops, lines and boxes are drawing objects, and a group whose header asks for it
/// ends with a page break. Text is escaped, in code page 1250.
void writeBandedRtf(const Layout& layout, const QString& path, const BandedOptions& options = {});

} // namespace tavelorn::report
