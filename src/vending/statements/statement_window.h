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
    /// The menu opens the statements under one public name, so that a second choice brings them forward;
    /// the launcher keeps that name.
    explicit vykaz(const QString& publicName = {});

    /// Adds a line of goods loaded into the car, of a machine filled from it, of the current machine's
    /// components, or of goods that the car brings back to the store.
    void addLoading();
    void addMachine();
    void addComponents();
    void addGoodsBack();

private:
    Layout layout() override;
    bool init() override;
    bool canClose() override;

    std::vector<GridColumn> columns();
    Grid& lineGrid();
    /// Saves what was changed; false when the user would rather stay with lines that were not saved.
    bool saveChanges();
    void leaveLine();
    bool turnTo();
    void load(int statement);
    void startNew();
    /// Whether a line or a saved document has the number.
    bool isUsed(const QString& doklad);
    /// The first number of a loading (or of goods brought back) that the statement has free; empty when none.
    QString nextTransfer(bool back);
    /// The next sequence of a machine's or components line; empty when the statement has none left.
    QString nextSequenced(const QString& kind);
    /// False, with the reason told, when there is no route location, no statement number or no line number
    /// left of the kind. A new statement takes its number here.
    bool addLine(const std::function<QString()>& number, const Changes& fields, const QString& firstCell);
    /// Prints the statement's loading.
    void print();
    void takeRouteLocation();
    void takeSourceLocation();

    StatementUnits units_;
    Cursor lines_ = makeStatementLines();
    Alias alias_{"VYKAZ", lines_};
    Record cursordata_;
    int statement_ = 0;
    /// The statement number as typed: 0 to 99999, 0 for none yet.
    int number_ = 0;
    Date datum_;
    QString zlokace_;
    QString lokace_;
    /// The line that the grid stood on last; leaving it saves the statement's changed lines.
    RecordNumber left_ = 0;
    /// Until the statement number has been left once, the places and the date cannot be chosen.
    bool numberLeft_ = false;
    /// Whether the car and the date may be chosen: a new statement's may, a saved one's are its documents'.
    bool routeOpen_ = false;
    bool dateOpen_ = false;
    bool loading_ = false;
    bool saving_ = false;
};

} // namespace tavelorn
