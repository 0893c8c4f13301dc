#pragma once

#include "platform/formula/variables.h"
#include "platform/report/banded/band_walk.h"
#include "platform/tables/work_areas.h"

namespace tavelorn::report::banded {

/// What the record loop hands the writer to put into its file.
class Sink {
public:
    virtual ~Sink() = default;
    /// The rows of a group's header or footer, or of the detail, filled on the current data row.
    virtual void rows(const BandTemplate& band) = 0;
    /// A group has ended and its footer is written.
    virtual void groupEnded(const Group& group) { (void)group; }
    /// After the scan, on the last row of the scope, when it had rows and the layout has groups.
    virtual void closingFooters() = 0;
};

struct LoopRules {
    /// A later row writes the detail only when its first line is not empty.
    bool detailNeedsFirstLine = false;
    std::function<void(int done, int total)> progress;
};

/// Walks the rows of the scope in the selected alias's order: totals, variables, group footers and headers
/// and the detail, as the layout's groups change. The alias ends where the walk ended; the place of the last
/// row of the scope is given back, none when it had no rows.
std::optional<RelatedPlace> recordLoop(Compiled& layout, const Dialect& dialect, const DataScope& scope,
                                       Sink& sink, const LoopRules& rules);

/// What the report writer's page variables are in a file without pages: its one page.
std::vector<Variable> pageVariables();

/// Runs `work` with the selected alias on the last row of the scope, when there was one, and puts it back
/// where the walk ended: the bands after the data show that row, as the report writer shows them.
void onLastRow(const std::optional<RelatedPlace>& last, const std::function<void()>& work);

/// Throws LayoutError when no alias is selected.
void requireData(const QString& layout);

/// The beginning that every writer of a layout shares: the data is selected, the file can be made (it is
/// emptied, or OutputNotCreated is thrown before anything moves), and the layout's report variables are lent
/// to its formulas for as long as the run lives, started as `startVariables` says.
class Run {
public:
    Run(const Layout& layout, const QString& path, bool variablesAtTag);

    Compiled compiled;

private:
    static std::vector<Variable> lentOf(Compiled& compiled);
    Scope variables_;
};

/// Puts the selected alias on its first row when it stands at either end, as a walk begins.
void standOnARow();

} // namespace tavelorn::report::banded
