#pragma once

#include "platform/tables/work_areas.h"
#include "ui/windows/mainform.h"
#include "vending/statements/statement_lines.h"

namespace tavelorn {

class Grid;

/// The route statements of the vending machines (`vykaz`, "Správa výkazů"): for a statement number, the goods
/// taken from the store to the route and, for each machine visited, its counter, takings and what was filled
/// into it. Closing the window, or turning to another statement, saves the lines that were changed.
class vykaz : public mainform {
public:
    vykaz();

    /// Adds a machine's line, or a line of the current machine's components.
    void addMachine();
    void addComponents();

private:
    Layout layout() override;
    bool init() override;
    bool canClose() override;

    std::vector<GridColumn> columns();
    Grid& lineGrid();
    /// Saves what was changed; false when the user would rather stay with lines that were not saved.
    bool saveChanges();
    bool turnTo();
    void load(const QString& statement);
    void addLine(const QString& kind, const Changes& fields);
    void takeRouteLocation();
    void takeSourceLocation();
    int nextPosition();

    StatementUnits units_;
    Cursor lines_ = makeStatementLines();
    Alias alias_{"VYKAZ", lines_};
    Record cursordata_;
    QString statement_;
    QString cislo_;
    Date datum_;
    QString zlokace_;
    QString lokace_;
};

} // namespace tavelorn
