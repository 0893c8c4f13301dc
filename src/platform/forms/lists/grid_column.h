#pragma once

#include "platform/forms/controls/fields.h"
#include "platform/forms/lists/shown_row.h"
#include "platform/formula/formula.h"

namespace tavelorn {

enum class SortMark { None, Ascending, Descending };

/// One column of a grid; column() makes it. Where nothing is said, the type and the field of its value decide
/// the format, the alignment and the width.
class GridColumn {
public:
    using Compute = std::function<Value(const Record&)>;
    using Colorer = std::function<std::optional<Color>(const Record&)>;

    /// A formula that is just a field, with or without the grid's alias, can be edited.
    GridColumn(QString caption, Formula formula);
    GridColumn(QString caption, Compute compute);

    /// A field's column is named after it.
    GridColumn& named(const QString& name) { return name_ = name.toLower(), *this; }
    GridColumn& caption(const QString& text) { return caption_ = text, *this; }
    /// Of the header, in place of its caption.
    GridColumn& toolTip(const QString& text) { return toolTip_ = text, *this; }
    /// A display mask (formula/mask.h).
    GridColumn& mask(const QString& mask) { return mask_ = mask, *this; }
    GridColumn& align(Alignment alignment) { return alignment_ = alignment, *this; }
    GridColumn& width(int characters) { return width_ = characters, *this; }
    /// Overrules width(). Dragging the edge of the header sets both.
    GridColumn& pixels(int width) { return pixels_ = width, *this; }
    /// Takes the room that the other columns leave.
    GridColumn& stretched() { return stretched_ = true, *this; }
    /// Of its text, in place of the row's.
    GridColumn& color(Colorer colorer) { return colorer_ = std::move(colorer), *this; }

    /// Its cells are edited in a box that suits the field.
    GridColumn& editable() { return editable_ = true, *this; }
    /// Its cells are edited in this one control, which the grid names, binds to the current row and takes
    /// through the focus protocol cell by cell:
    ///     column("Množství", skuchb::mnoz).editable(make<TextBox>().valid([this] { return inStock(); }))
    GridColumn& editable(Control& cell);
    /// The rows that pass the test are edited in this control instead.
    GridColumn& editableWhere(std::function<bool(const Record&)> test, Control& cell);
    /// What its cells show in place of the field, while they are not being edited.
    GridColumn& shownAs(Compute compute) { return compute_ = std::move(compute), *this; }

    const QString& name() const { return name_; }
    const QString& caption() const { return caption_; }
    const QString& toolTip() const { return toolTip_.isEmpty() ? caption_ : toolTip_; }
    const QString& mask() const { return mask_; }
    int width() const { return width_; }
    /// 0 until it is set or dragged.
    int pixels() const { return pixels_; }
    bool isStretched() const { return stretched_; }
    SortMark sortMark() const { return sortMark_; }
    /// Empty for a column that a lambda computes.
    const Formula& formula() const { return formula_; }
    /// The control that edits its cells, or null.
    Control* cell() const { return cell_.get(); }

private:
    friend class Grid;

    /// The field that it shows as it stands, of this row or of a related one; or null.
    const FieldDefinition* fieldIn(const Cursor& row) const;
    Value valueAt(const Cursor& row) const;
    /// Never throws: a failure is what the cell then shows.
    ShownCell shownAt(const Cursor& row) const;

    QString name_;
    QString caption_;
    QString toolTip_;
    QString mask_;
    Formula formula_;
    QString fieldAlias_;
    QString field_;
    Compute compute_;
    Colorer colorer_;
    std::optional<Alignment> alignment_;
    int width_ = 0;
    int pixels_ = 0;
    bool stretched_ = false;
    bool editable_ = false;
    SortMark sortMark_ = SortMark::None;
    std::shared_ptr<Control> cell_;
    std::vector<std::pair<std::function<bool(const Record&)>, std::shared_ptr<Control>>> otherCells_;
};

GridColumn column(const QString& caption, FieldHandle field);
GridColumn column(const QString& caption, const Formula& formula, const QString& mask = {});
GridColumn column(const QString& caption, GridColumn::Compute compute, const QString& mask = {});

} // namespace tavelorn
