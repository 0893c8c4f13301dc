#pragma once

#include "platform/formula/formula.h"
#include "platform/report/layout.h"
#include "platform/report/pages.h"

namespace tavelorn::report {

/// A layout that cannot be printed: its file, and the formula or row that failed.
class LayoutError : public Error {
public:
    LayoutError(const QString& layout, const QString& formula, const QString& reason);

    QString layout;
    QString formula;
    QString reason;
};

struct RunOptions {
    /// Rows of the selected alias for which it does not hold are left out, as with FOR.
    Formula condition;
};

/// Prints the layout over the rows of the selected alias, in its order and filter, each row repeated for
/// every combination of rows of its one-to-many relations, and adds the pages to the document. Page numbers
/// go on from the pages already there, so that the layouts of a job make one document.
///
/// Every formula is evaluated once where the layout meets it, in order: on-entry formulas, print-when
/// conditions, fields, groups and variables have side effects, and none is run again to measure or repaint.
/// A field that names `_PAGETOTAL` waits until the last page is known. The alias ends where it was left:
/// at its end. Throws LayoutError.
void render(const Layout& layout, Document& into, const RunOptions& options = {});

/// `STRANKUJ`: the band being printed ends its page, and the next band begins a new one. Outside a print it
/// does nothing.
void ejectPage();

/// The sheet that the layout prints on, by the paper and orientation of its settings row.
QSize sheetSize(const Layout& layout);

/// The same for the layout of a file.
Document renderFile(const QString& path, const RunOptions& options = {});

} // namespace tavelorn::report
