/*
 * A column takes its value from a callback or a formula, and the callback wins when it has both.
 * The constructor reads the parsed formula once to see whether it is a plain field, and on that
 * depend the column's name, its format and whether a grid can edit it. shownAt() combines the
 * value, the field and the colour for display and turns exceptions into a failed cell, while
 * valueAt() lets them through.
 */
#include "platform/forms/lists/grid_column.h"

#include "platform/formula/syntax.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {

GridColumn::GridColumn(QString caption, Formula formula)
    : caption_(std::move(caption)), formula_(std::move(formula)) {
    if (formula_.isEmpty())
        return;
    const Syntax& syntax = formula_.syntax();
    // A formula "nazev" sets only the field, and "sklad.nazev" sets the alias as well. Anything
    // else, such as "a + b", leaves both empty, and the column has no name until named() gives it
    // one.
    if (syntax.kind == Syntax::Kind::Member && syntax.operands[0].kind == Syntax::Kind::Name)
        fieldAlias_ = syntax.operands[0].name;
    if (syntax.kind == Syntax::Kind::Name || !fieldAlias_.isEmpty())
        field_ = syntax.name;
    name_ = field_.toLower();
}

GridColumn::GridColumn(QString caption, Compute compute)
    : caption_(std::move(caption)), compute_(std::move(compute)) {}

GridColumn& GridColumn::editable(Control& cell) {
    cell_ = cell.shared_from_this();
    return editable();
}

GridColumn& GridColumn::editableWhere(std::function<bool(const Record&)> test, Control& cell) {
    otherCells_.emplace_back(std::move(test), cell.shared_from_this());
    return editable();
}

const FieldDefinition* GridColumn::fieldIn(const Cursor& row) const {
    // With an alias the field is sought in that work area, not in the given row.
    const Cursor* owner = fieldAlias_.isEmpty() ? &row : workAreas::find(fieldAlias_);
    return owner && !field_.isEmpty() ? owner->record().find(field_) : nullptr;
}

Value GridColumn::valueAt(const Cursor& row) const {
    return compute_ ? compute_(Record(row.record())) : row.evaluate(formula_);
}

ShownCell GridColumn::shownAt(const Cursor& row) const {
    try {
        const Value value = valueAt(row);
        ShownCell cell = ShownCell::of(value, mask_, fieldIn(row));
        cell.alignment = alignment_.value_or(cell.alignment);
        // The colorer runs inside the try, so when it throws, the whole cell shows the failure
        // instead of its value.
        if (colorer_)
            cell.color = colorer_(row.record());
        return cell;
    } catch (const std::exception& failure) {
        return ShownCell::failed(QString::fromUtf8(failure.what()));
    }
}

GridColumn column(const QString& caption, FieldHandle field) {
    return {caption, Formula(field.name())};
}

GridColumn column(const QString& caption, const Formula& formula, const QString& mask) {
    return GridColumn(caption, formula).mask(mask);
}

GridColumn column(const QString& caption, GridColumn::Compute compute, const QString& mask) {
    return GridColumn(caption, std::move(compute)).mask(mask);
}

} // namespace tavelorn
