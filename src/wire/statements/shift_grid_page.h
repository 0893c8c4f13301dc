#pragma once

#include "platform/forms/lists/grid_column.h"
#include "platform/tables/cursor.h"
#include "platform/values/decimal.h"
#include "wire/pricing/piece_rate.h"
#include "wire/statements/operation_order.h"
#include "wire/statements/shift_lines.h"
#include "wire/statements/statement_page.h"

#include <optional>

namespace tavelorn {

/// A page of twenty grid lines of one shift (the extruder and the mesh plants): each filled line becomes a
/// statement row of `vykazy` with a production order of its own, and the shift's hours go on the row of the
/// first line saved. A reopened shift shows its saved lines; a loaded line rewrites its own row and keeps its
/// order, rewritten or opened for editing, and a line without an order gets one. Nothing of a save is written
/// while one of its lines cannot be taken as it stands.
class ShiftGridPage : public StatementPage {
public:
    static constexpr int lineCount = 20;

    /// `fields` are the page's own of a line; their defaults make a new line.
    ShiftGridPage(qvt02& window, std::vector<FieldDefinition> fields);

    Layout layout() override;
    void load(const Record& row) override;
    bool save() override;
    bool browses() const override { return false; }
    bool cancelsLines() const override { return true; }
    void cancelLine() override;

protected:
    /// The last statement of a shift names the input's serial text, as the single plant's does.
    QString materialField() const override { return "ISCISLO"; }
    virtual std::vector<GridColumn> columns() = 0;
    /// Whether the save takes the line: it has what its code and its issue are made of.
    virtual bool counts(const Record& line) const = 0;
    /// Tells why a counted line cannot be saved, naming its number; false when it can.
    virtual bool refuses(const Record& line, int number) const = 0;
    /// The piece-rate price question of the save for a line with a quantity.
    virtual PieceRateArguments rateArguments(const Record& line) const = 0;
    /// The output's card when it has none and the user wants one.
    virtual void offerCard(const Record& line) const = 0;
    /// The fields of the line's statement row beside the header's and the hours; `kept` for a line that has
    /// its order already.
    virtual Changes rowFields(const Record& line, bool kept) const = 0;
    virtual OperationOrder orderOf(const Record& line) const = 0;
    /// A saved statement row as a line of the grid.
    virtual Changes lineOf(const Record& row) const = 0;
    /// Whether the hours are emptied after a save.
    virtual bool clearsHours() const { return false; }
    /// The user has left a line for another.
    virtual void lineLeft(const Record& /*line*/) {}
    /// Whether a saved line's order is rewritten from the line; else the save opens it as it stands in its
    /// own window, in editing, for the user to go on with.
    virtual bool rewritesOrder() const { return false; }

    /// The grid's current line.
    Cursor& lines() { return lines_; }
    const Record& line() const { return lines_.record(); }
    /// The machine of a line, else the header's.
    QString machineOf(const Record& line) const;

private:
    Layout hours();
    void followLine();
    std::optional<Decimal> wageSumOf(const std::vector<Record>& lines, QString& why) const;
    /// Saves one line; false when its order's checks refused it.
    bool saveLine(const Record& line, RecordNumber at, bool carriesHours);
    /// Saves a line that has its order already.
    bool saveKept(const Record& line, int id, const Changes& fields);
    void blankLines();

    Cursor lines_;
    Decimal mu_, mc_, pu_, pc_;
    /// The line that was current before, to tell its wage when the user leaves it; 0 for none.
    RecordNumber remembered_ = 0;
    bool quiet_ = false;
};

} // namespace tavelorn
