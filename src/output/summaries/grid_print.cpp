/*
 * Prints the grid of a window by building a report layout from a template at the moment of the
 * click. The click handler collects the grid's columns, placeColumns gives them their positions,
 * and gridLayout rewrites the template's first heading and field and adds a pair for each further
 * column. The layout is then rendered over the grid's rows into a document, which goes to an
 * optional preview and to the printer. Placing must come before the layout is made, since the
 * layout copies the positions.
 */
#include "output/summaries/grid_print.h"

#include "core/context/session.h"
#include "core/open_tables.h"
#include "output/generator/report_generator.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/forms/window.h"
#include "platform/formula/formula.h"
#include "platform/formula/variables.h"
#include "platform/report/preview.h"
#include "platform/report/printer.h"
#include "platform/report/run.h"
#include "platform/tables/work_areas.h"
#include "platform/values/array.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {
namespace {

const Decimal printableWidth = 76250;
const Decimal columnGap = 300;
constexpr int defaultGridWidth = 10;
const QString numberPicture = "\"99 999 999.99\"";
// What an added object takes over from the template's first one: its vertical place, height,
// colours and font. The horizontal place and width come from the column instead.
const QStringList copiedLooks{"vpos",      "height",   "penred",   "pengreen",  "penblue", "fillred",
                              "fillgreen", "fillblue", "fontface", "fontstyle", "fontsize"};

// Apostrophes are removed because they delimit the literal and would end it early: d'Or becomes
// 'dOr'.
QString quoted(const QString& text) {
    return "'" + QString(text).remove(u'\'') + "'";
}

// Gives the first row whose expression matches, regardless of case and outer blanks, or null. The
// pointer leads into layout.rows, so it holds only until a row is added there.
report::LayoutRow* rowWith(report::Layout& layout, const QString& expression) {
    for (report::LayoutRow& row : layout.rows) {
        if (row.text("expr").trimmed().compare(expression, Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}

/// The values of every heading and field that the print adds beside the template's first one.
report::LayoutRow addedRow(const report::LayoutRow& look, const PrintedColumn& column,
                           const QString& expression) {
    report::LayoutRow row(report::ObjectKind::Field);
    for (const QString& field : copiedLooks)
        row.set(field, look.value(field));
    row.set("platform", "WINDOWS")
        .set("uniqueid", DocName().left(10))
        .set("timestamp", Decimal(999999999))
        .set("objcode", Decimal(0))
        .set("float", true)
        .set("stretch", true)
        .set("mode", Decimal(1))
        .set("norepeat", false)
        .set("spacing", Decimal(2))
        .set("offset", Decimal(column.numeric ? 1 : 0))
        .set("totaltype", Decimal(0))
        .set("resettotal", Decimal(1))
        .set("supalways", true)
        .set("supovflow", true)
        .set("suprpcol", Decimal(3))
        .set("supgroup", Decimal(0))
        .set("supvalchng", false)
        .set("expr", expression)
        .set("hpos", column.left)
        .set("width", column.width);
    return row;
}

// Only these four settings change; everything else on the first heading and field stays as the
// template has it.
void placeFirst(report::LayoutRow& row, const PrintedColumn& column, const QString& expression) {
    row.set("expr", expression)
        .set("hpos", Decimal(0))
        .set("width", column.width)
        .set("offset", Decimal(column.numeric ? 1 : 0));
}

} // namespace

// Grid widths 10 and 30 make a total of 40. The second column then starts at 76250 / 40 * 10 =
// 19062.5, the first is 19062.5 - 300 = 18762.5 wide, and the second takes the remaining 57187.5.
void placeColumns(std::vector<PrintedColumn>& columns) {
    Decimal total = 0;
    // A column counts for at least 1, so the total cannot be zero where the loop below divides by
    // it.
    for (const PrintedColumn& column : columns)
        total += std::max(column.gridWidth, 1);
    Decimal left = 0;
    for (PrintedColumn& column : columns) {
        column.left = left;
        left += printableWidth / total * std::max(column.gridWidth, 1);
    }
    // Widths need a second pass, because each is reckoned from the start of the next column. The
    // last has no gap behind it and reaches the right edge.
    for (std::size_t index = 0; index < columns.size(); ++index) {
        columns[index].width = index + 1 < columns.size()
                                   ? columns[index + 1].left - columns[index].left - columnGap
                                   : printableWidth - columns[index].left;
    }
}

report::Layout gridLayout(report::Layout layout, const QString& title,
                          const std::vector<PrintedColumn>& columns) {
    // With no columns the template comes back unchanged, its title included.
    if (columns.empty())
        return layout;
    // The title is optional in the template, unlike the first heading and field, whose absence is
    // an error.
    if (report::LayoutRow* row = rowWith(layout, "'Zobrtisk'"))
        row->set("expr", quoted(title));
    report::LayoutRow* heading = rowWith(layout, "'Nadpis1'");
    report::LayoutRow* field = rowWith(layout, "sloupec1");
    if (!heading || !field)
        throw Error(layout.name + ": šabloně tisku mřížky chybí záhlaví 'Nadpis1' nebo pole sloupec1.");
    placeFirst(*heading, columns[0], quoted(columns[0].heading));
    placeFirst(*field, columns[0], columns[0].expression);
    field->set("fillchar", columns[0].numeric ? "N" : "C");
    // Copies are needed, since adding rows below may move the vector's contents and leave both
    // pointers dangling.
    const report::LayoutRow headingLook = *heading, fieldLook = *field;
    for (std::size_t index = 1; index < columns.size(); ++index) {
        const PrintedColumn& column = columns[index];
        layout.rows.push_back(addedRow(headingLook, column, quoted(column.heading)).set("fillchar", "C"));
        layout.rows.push_back(addedRow(fieldLook, column, column.expression)
                                  .set("fillchar", column.numeric ? "N" : "C")
                                  .set("picture", column.numeric ? numberPicture : QString()));
    }
    return layout;
}

// The button

buttisksl::buttisksl() {
    named("buttisksl").icon("document-print").toolTip("Tisk mřížky");
}

// In a set whose main window is a gensest, the grid "souhrn" comes before "zobraz"; in other sets
// it is "polozky". Gives null when the window has no such grid, and the click then does nothing.
Grid* buttisksl::printedGrid() const {
    Window& shown = window();
    if (dynamic_cast<gensest*>(&shown.mainOfSet())) {
        if (auto* summary = shown.find<Grid>("souhrn"))
            return summary;
        return shown.find<Grid>("zobraz");
    }
    return shown.find<Grid>("polozky");
}

void buttisksl::onClick() {
    Grid* grid = printedGrid();
    if (!grid)
        return;
    // A maingrid is asked for the alias of its rows; another grid gives its plain alias.
    auto* rows = dynamic_cast<maingrid*>(grid);
    oblalias_ = rows ? rows->rowsAlias() : grid->alias();
    if (oblalias_.isEmpty())
        return;
    const Selection data(oblalias_);
    std::vector<PrintedColumn> columns;
    for (int position = 0; position < grid->columnCount(); ++position) {
        const GridColumn& column = grid->columnAt(position);
        // A column without a formula has nothing to print and takes no share of the width.
        if (column.formula().isEmpty())
            continue;
        // The type is found by evaluating the formula once, before the rows are walked, and
        // decides the alignment offset, fill character and picture of the whole column.
        const bool numeric = Formula(column.formula().text()).evaluate().is(ValueType::Number);
        columns.push_back({.heading = column.caption(),
                           .gridWidth = column.width() > 0 ? column.width() : defaultGridWidth,
                           .expression = column.formula().text(),
                           .numeric = numeric});
    }
    placeColumns(columns);
    const report::Layout layout = gridLayout(report::readLayout(asFolder(session().gpathw) + "ZOBRTISK.FRX"),
                                             window().caption(), columns);
    // The variable _vyber, ten empty texts, is there while the report is rendered.
    const Scope lent{{"_vyber", Value(Array(std::vector<Value>(10, Value(QString()))))}};
    const Answer answer = prompter().ask({.text = "Tisknout bez náhledu?",
                                          .title = "Dotaz",
                                          .icon = MessageIcon::Question,
                                          .buttons = {Answer::Yes, Answer::No, Answer::Cancel}});
    // Cancel ends here, before anything is rendered or the cursor is moved.
    if (answer == Answer::Cancel)
        return;
    report::Document document;
    {
        Cursor& source = workAreas::get(oblalias_);
        // Rendering starts from the first row and moves the grid's own cursor, so the user's
        // record is noted and found again before any window opens.
        const RecordNumber current = source.recordNumber();
        source.top();
        report::render(layout, document);
        source.goTo(current);
    }
    // No shows the preview first, and the printing below follows once it is closed; Yes goes
    // straight to it.
    if (answer == Answer::No) {
        if (auto shown = Window::create<report::Preview>(document, "Ukázka před tiskem"))
            shown->showModal();
    }
    report::printAfterDialog(document);
}

} // namespace tavelorn
